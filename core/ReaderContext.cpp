#include "ReaderContext.h"

namespace clientlist {

ClientListWriter ReaderContext::BeginConversion(const std::string& path, bool clear) {
    FDataBase = path;
    ClientListWriter writer;
    writer.Open(FDataBase,
                clear ? ClientListWriter::LoadMode::EncodingOnly : ClientListWriter::LoadMode::SectionsAndEncoding);
    return writer;
}

void ReaderContext::Save(ClientListWriter& writer) {
    writer.Save();
    saved_ = true;
}

void ReaderContext::ShowReaderError(const std::string& prefix, const std::string& detail) {
    ++readerMessages_;
    ui_.ShowMessage(prefix + detail);
}

void ReaderContext::ShowReaderMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
    ++readerMessages_;
    ui_.ShowMessageBox(text, caption, icon);
}

} // namespace clientlist
