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
    if (value.size() <= kMaxValueLength) return value; // no character takes fewer bytes than units
    const std::string_view kept = Utf16Prefix(value, kMaxValueLength);
    if (kept.size() == value.size() || Utf16Length(kept) == kMaxValueLength) return kept;
    // The cut falls inside a surrogate pair: its first half stays, as "?".
    scratch.assign(kept);
    scratch += '?';
    return scratch;
}

IniLine ParseIniLine(std::string_view raw, std::string& scratch) {
    const std::string_view line = TrimIniBlanks(raw);
    if (line.empty() || line.front() == ';') return {};
    if (line.front() == '[') {
        // The name runs to the last "]"; a line with none is no header.
        const size_t close = line.rfind(']');
        if (close != std::string_view::npos)
            return {IniLine::Kind::Header, TrimIniBlanks(UpToNul(line.substr(1, close - 1))), {}};
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {}; // no "=": no key
    const std::string_view key = TrimIniBlanks(UpToNul(line.substr(0, eq)));
    return {IniLine::Kind::Key, key, IniValue(line.substr(eq + 1), scratch)};
}

} // namespace clientlist
