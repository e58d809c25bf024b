// The small text functions every reader shares. All work on UTF-8 bytes: the
// characters they look at (codes up to 32, a to z) are single bytes in UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace clientlist {

// Drops leading and trailing characters of code 32 or less.
std::string_view Trim(std::string_view text);

// Changes only the letters a to z.
std::string UpperCase(std::string_view text);
void UpperCaseInPlace(std::string& text);

// Equality ignoring the case of A to Z only.
bool SameText(std::string_view a, std::string_view b);

// The value of a hexadecimal digit (either case), or -1 for any other character.
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace clientlist
