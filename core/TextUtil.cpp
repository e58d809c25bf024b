/*
 * Trims, upper-cases and compares text byte by byte by ASCII rules only. UpperCase copies its
 * input and hands the copy to UpperCaseInPlace, so both give the same result.
 */
#include "TextUtil.h"

namespace clientlist {

namespace {
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }
// The unsigned cast keeps UTF-8 bytes, 0x80 and up, from counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
} // namespace

std::string_view Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    UpperCaseInPlace(out);
    return out;
}

void UpperCaseInPlace(std::string& text) {
    for (char& c : text) c = AsciiUpper(c);
}

bool SameText(std::string_view a, std::string_view b) {
    // Different lengths fail at once; otherwise each pair of bytes is compared after a to z are
    // folded.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

} // namespace clientlist
