// UTF-8 text of the program to the UTF-16 text of the Windows API and back (Windows only).
#pragma once

#include <string>
#include <string_view>

namespace clientlist::windows {

std::wstring Wide(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The system's text for an error code (GetLastError), as UTF-8 without the line break.
std::string SystemMessage(unsigned long error);

} // namespace clientlist::windows
