// Code pages on Windows: the system's own conversions, MultiByteToWideChar and
// WideCharToMultiByte. Without a setting the ANSI code page is the system's (GetACP).
#include "CodePage.h"
#include "WideText.h"

#include <windows.h>

#include <string>

namespace clientlist {

using windows::Narrow;
using windows::Wide;

namespace {

std::string Convert(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), units);
    return Narrow(wide);
}

// A byte that can follow a lead byte in the double-byte code pages: never a control
// character, a blank, a digit or most punctuation.
bool CanBeTrailByte(unsigned char c) { return c >= 0x40 && c != 0x7F && c != 0xFF; }

// Whether the code page has characters of two bytes; asked of the system once per code page.
bool IsDoubleByte(UINT codePage) {
    thread_local UINT known = 0;
    thread_local bool doubleByte = false;
    if (codePage != known) {
        CPINFO info{};
        doubleByte = GetCPInfo(codePage, &info) && info.MaxCharSize == 2;
        known = codePage;
    }
    return doubleByte;
}

// The system's conversion, with one rule made explicit for double-byte code pages: a lead
// byte not followed by a byte that can end its pair is one "?", and the byte after it is
// read as what it is (so a line break after a stray lead byte stays a line break).
std::string Decode(std::string_view bytes, UINT codePage) {
    if (!IsDoubleByte(codePage)) return Convert(bytes, codePage);
    std::string out;
    size_t start = 0, i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80 || !IsDBCSLeadByteEx(codePage, c)) {
            ++i;
        } else if (i + 1 < bytes.size() && CanBeTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            i += 2;
        } else {
            out += Convert(bytes.substr(start, i - start), codePage);
            out += '?';
            start = ++i;
        }
    }
    return out + Convert(bytes.substr(start), codePage);
}

} // namespace

unsigned SystemAnsiCodePage() { return GetACP(); }

bool CodePageIsAvailable(unsigned codePage) { return IsValidCodePage(codePage); }

std::string DecodeCodePage(std::string_view bytes, unsigned codePage) { return Decode(bytes, codePage); }

std::string EncodeCodePage(std::string_view utf8, unsigned codePage) {
    const std::wstring wide = Wide(utf8);
    if (wide.empty()) return {};
    const int units = static_cast<int>(wide.size());
    // No "best fit": a character the code page lacks is "?", not a look-alike.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = WideCharToMultiByte(codePage, flags, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), units, out.data(), size, nullptr, nullptr);
    return out;
}

} // namespace clientlist
