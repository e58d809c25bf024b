/*
 * Turns UTF-8 paths into absolute wide paths in the "\\?\" form and takes that prefix off again.
 * FullPath resolves against the current directory, and ApiPath adds the plain or UNC prefix.
 */
#include "LongPath.h"

#include "WideText.h"

#include <windows.h>

namespace clientlist::windows {

namespace {

constexpr std::wstring_view kExtended = LR"(\\?\)";
constexpr std::wstring_view kExtendedShare = LR"(\\?\UNC\)";
constexpr std::wstring_view kDevice = LR"(\\.\)";

// A buffer that is too small makes GetFullPathNameW return the size it needs, terminator included.
// Success returns a length below that size. Three tries allow for a current directory that changes
// between calls; an empty result means failure.
std::wstring FullPath(const std::wstring& path) {
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    for (int attempt = 0; size != 0 && attempt < 3; ++attempt) {
        std::wstring full(size, L'\0');
        const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
        if (length < size) {
            full.resize(length);
            return full;
        }
        size = length; // the current directory changed in between
    }
    return {};
}

} // namespace

std::wstring ApiPath(std::string_view utf8) {
    const std::wstring path = Wide(utf8);
    if (path.empty() || path.starts_with(kExtended) || path.starts_with(kDevice)) return path;
    const std::wstring full = FullPath(path);
    // A path that cannot be resolved is returned unconverted.
    if (full.empty() || full.starts_with(kExtended) || full.starts_with(kDevice)) return full.empty() ? path : full;
    // "\\server\share\f" becomes "\\?\UNC\server\share\f": the two leading backslashes are
    // replaced.
    if (full.starts_with(LR"(\\)")) return std::wstring(kExtendedShare) + full.substr(2);
    return std::wstring(kExtended) + full;
}

std::wstring WithoutExtendedPrefix(std::wstring_view path) {
    if (path.starts_with(kExtendedShare)) return LR"(\\)" + std::wstring(path.substr(kExtendedShare.size()));
    if (path.starts_with(kExtended)) return std::wstring(path.substr(kExtended.size()));
    return std::wstring(path);
}

} // namespace clientlist::windows
