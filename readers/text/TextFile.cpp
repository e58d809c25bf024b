#include "TextFile.h"

#include "FileIO.h"
#include "TextCodec.h"
#include "TextLines.h"

namespace clientlist {

TextLines::TextLines(std::string text) : text_(std::move(text)) {
    if (size_t nul = text_.find('\0'); nul != std::string::npos) text_.resize(nul);
    ForEachLine(std::string_view(text_), [&](std::string_view line) {
        lines_.emplace_back(static_cast<size_t>(line.data() - text_.data()), line.size());
    });
}

TextLines ReadTextLines(const std::string& path, TextFileEncoding encoding) {
    return DecodeTextLines(ReadWholeFile(path), encoding);
}

TextLines DecodeTextLines(std::string_view bytes, TextFileEncoding encoding) {
    if (encoding == TextFileEncoding::Utf8) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return TextLines(DecodeText(bytes, TextEncoding::Utf8, InvalidBytes::Replace));
    }
    size_t bom = 0;
    TextEncoding detected = DetectByteOrderMark(bytes, bom);
    return TextLines(DecodeText(bytes.substr(bom), detected, InvalidBytes::Replace));
}

} // namespace clientlist
