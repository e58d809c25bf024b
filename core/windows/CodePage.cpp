// The ANSI code page on Windows: the system's own (GetACP), unless CLIENTLIST_CODEPAGE names
// another as a number ("936", "CP936") or a common name ("GBK", "BIG5", "UTF-8" ...). The
// conversions are the system's: MultiByteToWideChar and WideCharToMultiByte.
#include "CodePage.h"
#include "TextUtil.h"
#include "WideText.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace clientlist {

using windows::Narrow;
using windows::Wide;

namespace {

UINT CodePageFromName(std::string_view given) {
    const std::string name = UpperCase(given);
    struct Known {
        const char* name;
        UINT codePage;
    };
    static const Known known[] = {{"GBK", 936},           {"GB2312", 936},     {"CP936", 936},   {"GB18030", 54936},
                                  {"BIG5", 950},          {"SHIFT_JIS", 932},  {"SJIS", 932},    {"EUC-KR", 949},
                                  {"UTF-8", CP_UTF8},     {"UTF8", CP_UTF8},   {"LATIN1", 1252}, {"ISO-8859-1", 28591},
                                  {"WINDOWS-1252", 1252}, {"WINDOWS-936", 936}};
    for (const Known& k : known)
        if (name == k.name) return k.codePage;
    std::string digits = name;
    if (digits.rfind("CP", 0) == 0) digits = digits.substr(2);
    else if (digits.rfind("WINDOWS-", 0) == 0) digits = digits.substr(8);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 5) return 0;
    const UINT number = static_cast<UINT>(std::stoul(digits));
    return IsValidCodePage(number) ? number : 0;
}

UINT AnsiCodePage() {
    // Looked up once: the environment does not change while the program runs.
    static const UINT codePage = [] {
        const wchar_t* configured = _wgetenv(L"CLIENTLIST_CODEPAGE");
        if (configured && *configured) {
            if (const UINT named = CodePageFromName(Narrow(configured))) return named;
        }
        return GetACP();
    }();
    return codePage;
}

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

// The system's conversion, with one rule made explicit for double-byte code pages: a lead
// byte not followed by a byte that can end its pair is one "?", and the byte after it is
// read as what it is (so a line break after a stray lead byte stays a line break).
std::string Decode(std::string_view bytes, UINT codePage) {
    CPINFO info{};
    if (!GetCPInfo(codePage, &info) || info.MaxCharSize != 2) return Convert(bytes, codePage);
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

std::string AnsiCodePageName() { return "CP" + std::to_string(AnsiCodePage()); }

bool AnsiCodePageIsUtf8() { return AnsiCodePage() == CP_UTF8; }

std::string DecodeAnsi(std::string_view bytes) { return Decode(bytes, AnsiCodePage()); }

std::string EncodeAnsi(std::string_view utf8) {
    const std::wstring wide = Wide(utf8);
    if (wide.empty()) return {};
    const int units = static_cast<int>(wide.size());
    // No "best fit": a character the code page lacks is "?", not a look-alike.
    const DWORD flags = AnsiCodePage() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = WideCharToMultiByte(AnsiCodePage(), flags, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(AnsiCodePage(), flags, wide.data(), units, out.data(), size, nullptr, nullptr);
    return out;
}

std::string DecodeGbk(std::string_view bytes) { return Decode(bytes, 936); }

} // namespace clientlist
