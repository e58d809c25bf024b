// Paths for the W file functions at any length (Windows only). Without the "\\?\" form
// those functions stop at 260 characters (MAX_PATH) unless the machine has long paths
// switched on, which café servers rarely do.
#pragma once

#include <string>
#include <string_view>

namespace clientlist::windows {

// The absolute "\\?\" form of a UTF-8 path: "\\?\C:\dir\file", or "\\?\UNC\server\share\file"
// for a share. Relative paths are resolved against the current directory and "/" becomes "\"
// first (GetFullPathNameW), as the system would do itself; a path already in "\\?\" or
// "\\.\" form stays as it is.
std::wstring ApiPath(std::string_view utf8);

// The path without its "\\?\" or "\\?\UNC\" prefix ("\\server\share\..." for the latter).
std::wstring WithoutExtendedPrefix(std::wstring_view path);

} // namespace clientlist::windows
