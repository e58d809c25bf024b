// How the profile functions read the pieces of one INI line: the blanks they drop, where a
// NUL ends a name or a value, and what becomes of a value (quotes, the 2047-unit cut).
#pragma once

#include <string>
#include <string_view>

namespace clientlist {

// Space, tab, VT, FF and SUB (old DOS editors end files with it) are blanks around names,
// keys and values; other control characters are kept.
constexpr bool IsIniBlank(char c) { return c == ' ' || c == '\t' || c == '\x0B' || c == '\x0C' || c == '\x1A'; }

std::string_view TrimIniBlanks(std::string_view text);

// The text up to its first NUL: the profile functions read the file's text as strings.
std::string_view UpToNul(std::string_view text);

// A value as a lookup returns it: blanks dropped, cut at a NUL, one pair of enclosing double
// or single quotes removed, then cut to 2047 UTF-16 units. A cut through a surrogate pair
// keeps the pair's first half, which no text can hold alone: it becomes "?" (built in scratch).
std::string_view IniValue(std::string_view raw, std::string& scratch);

// One line of a file as the facility sees it: a section header, a key with its value, or
// nothing (a blank line, a comment, a line without "=").
struct IniLine {
    enum class Kind { Ignored, Header, Key } kind = Kind::Ignored;
    std::string_view name;  // a header's section name (empty: a section nobody can name), or a key
    std::string_view value; // a key's value
};
IniLine ParseIniLine(std::string_view raw, std::string& scratch);

} // namespace clientlist
