#include "TextFile.h"

#include "FileIO.h"
#include "TextCodec.h"

namespace clientlist {

std::vector<std::string> ReadTextLines(const std::string& path, TextFileEncoding encoding) {
    return DecodeTextLines(ReadWholeFile(path), encoding);
}

std::vector<std::string> DecodeTextLines(const std::string& bytes, TextFileEncoding encoding) {
    std::string_view view(bytes);
    std::string text;
    if (encoding == TextFileEncoding::Utf8) {
        if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
        text = DecodeText(view, TextEncoding::Utf8, InvalidBytes::Replace);
    } else {
        size_t bom = 0;
        TextEncoding detected = DetectByteOrderMark(view, bom);
        text = DecodeText(view.substr(bom), detected, InvalidBytes::Replace);
    }
    if (size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);

    std::vector<std::string> lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text, start, i - start);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.emplace_back(text, start, n - start);
    return lines;
}

} // namespace clientlist
