#include "TextFile.h"

#include "FileIO.h"
#include "TextCodec.h"
#include "TextLines.h"

#include <stdexcept>

namespace clientlist {

TextLines::TextLines(std::string text) : text_(std::move(text)) {
    if (text_.size() >= UINT32_MAX) throw std::length_error("the text file is too large");
    size_t count = 0;
    ForEachLine(std::string_view(text_), [&](std::string_view) { ++count; });
    lines_.reserve(count); // no doubling: a large list's positions are allocated once
    ForEachLine(std::string_view(text_), [&](std::string_view line) {
        lines_.emplace_back(static_cast<uint32_t>(line.data() - text_.data()), static_cast<uint32_t>(line.size()));
    });
}

std::string DecodeTextFile(std::string_view bytes, TextFileEncoding encoding) {
    std::string text;
    if (encoding == TextFileEncoding::Utf8) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        text = DecodeText(bytes, TextEncoding::Utf8, InvalidBytes::Replace);
    } else {
        size_t bom = 0;
        TextEncoding detected = DetectByteOrderMark(bytes, bom);
        text = DecodeText(bytes.substr(bom), detected, InvalidBytes::Replace);
    }
    if (size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

std::string ReadText(const std::string& path, TextFileEncoding encoding) {
    return DecodeTextFile(ReadWholeFile(path), encoding);
}

TextLines ReadTextLines(const std::string& path, TextFileEncoding encoding) {
    return TextLines(ReadText(path, encoding));
}

TextLines DecodeTextLines(std::string_view bytes, TextFileEncoding encoding) {
    return TextLines(DecodeTextFile(bytes, encoding));
}

} // namespace clientlist
