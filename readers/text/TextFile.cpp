#include "TextFile.h"

#include "FileIO.h"
#include "TextCodec.h"
#include "TextLines.h"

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
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

} // namespace clientlist
