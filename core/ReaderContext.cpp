/*
 * Opens each reader's writer, records which list was saved and counts every message a reader
 * shows, so the driver can check both after the run.
 */
#include "ReaderContext.h"

namespace clientlist {

ClientListWriter ReaderContext::BeginConversion(const std::string& path, bool clear) {
    ClientListWriter writer;
    // When clear is set, only the earlier list's encoding is loaded; when merging, its sections
    // are kept as well.
    writer.Open(path,
                clear ? ClientListWriter::LoadMode::EncodingOnly : ClientListWriter::LoadMode::SectionsAndEncoding,
                outputFolder_);
    return writer;
}

void ReaderContext::Save(ClientListWriter& writer) {
    writer.Save();
    // This is set only after Save returns, so a Save that throws leaves Saved() false.
    savedList_ = writer.OutputPath();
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
