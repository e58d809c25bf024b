#include "IniLineRules.h"

#include "TextCodec.h"

namespace clientlist {

namespace {

constexpr size_t kMaxValueLength = 2047; // in UTF-16 units, as the profile functions count

} // namespace

std::string_view TrimIniBlanks(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsIniBlank(text[begin])) ++begin;
    while (end > begin && IsIniBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string_view IniValue(std::string_view raw, std::string& scratch) {
    std::string_view value = TrimIniBlanks(UpToNul(TrimIniBlanks(raw)));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const std::string_view kept = Utf16Prefix(value, kMaxValueLength);
    if (kept.size() == value.size() || Utf16Length(kept) == kMaxValueLength) return kept;
    // The cut falls inside a surrogate pair: its first half stays, as "?".
    scratch.assign(kept);
    scratch += '?';
    return scratch;
}

} // namespace clientlist
