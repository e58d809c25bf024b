// A path as operators paste it into the path box: Explorer's "Copy as path" wraps it in double
// quotes, and copies from mails or lists bring blanks and line breaks along.
#pragma once

#include <string>
#include <string_view>

namespace clientlist {

// The path inside: blanks, tabs and line breaks around the text dropped, then one pair of
// double quotes around the whole of it (no Windows file name can hold '"'). What lies
// between the quotes is taken as it is, and so is any other text.
std::string PathFromPastedText(std::string_view text);

} // namespace clientlist
