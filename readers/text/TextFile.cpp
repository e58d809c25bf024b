#include "TextFile.h"

#include "FileIO.h"
#include "Messages.h"
#include "TextCodec.h"
#include "TextLines.h"

#include <algorithm>
#include <stdexcept>

namespace clientlist {

TextLines::TextLines(std::string text) : text_(std::move(text)) {
    if (text_.size() >= UINT32_MAX) throw std::length_error(Say<Msg::TextFileTooLarge>());
    size_t count = 0;
    ForEachLine(std::string_view(text_), [&](std::string_view) { ++count; });
    lines_.reserve(count); // no doubling: a large list's positions are allocated once
    ForEachLine(std::string_view(text_), [&](std::string_view line) {
        lines_.emplace_back(static_cast<uint32_t>(line.data() - text_.data()), static_cast<uint32_t>(line.size()));
    });
}

std::string DecodeTextFile(std::string bytes, TextFileEncoding encoding) {
    size_t mark = 0;
    TextEncoding detected = TextEncoding::Utf8;
    if (encoding == TextFileEncoding::Utf8) mark = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    else detected = DetectByteOrderMark(bytes, mark);
    const std::string_view body = std::string_view(bytes).substr(mark);
    // Text that is already what decoding would give (valid UTF-8, or plain ASCII in the ANSI
    // code page) is used as it was read, without a second copy of a large file.
    const bool ascii = IsAscii(body);
    std::string text;
    if ((detected == TextEncoding::Utf8 && IsValidUtf8(body)) || (detected == TextEncoding::Ansi && ascii)) {
        bytes.erase(0, mark);
        text = std::move(bytes);
    } else {
        text = DecodeText(body, detected, InvalidBytes::Replace);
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
    return TextLines(DecodeTextFile(std::string(bytes), encoding));
}

} // namespace clientlist
