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

} // namespace clientlist
