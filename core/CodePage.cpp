/*
 * Turns code page names into numbers and picks the ANSI code page once, from CLIENTLIST_CODEPAGE
 * when it names a code page the platform converts, otherwise from the system. It also names code
 * pages and wraps the platform's conversions for the ANSI code page and for 936.
 */
#include "CodePage.h"

#include "TextUtil.h"

#include <cstdlib>

namespace clientlist {

unsigned CodePageFromName(std::string_view given) {
    const std::string name = UpperCase(given);
    struct Known {
        const char* name;
        unsigned codePage;
    };
    // Names are compared after upper-casing, so "gb2312" and "Gb2312" both give 936.
    static const Known known[] = {
        {"GBK", 936},       {"GB2312", 936}, {"CP936", 936},     {"WINDOWS-936", 936},  {"MS936", 936},
        {"GB18030", 54936}, {"BIG5", 950},   {"SHIFT_JIS", 932}, {"SJIS", 932},         {"EUC-KR", 949},
        {"UTF-8", 65001},   {"UTF8", 65001}, {"LATIN1", 1252},   {"ISO-8859-1", 28591}, {"WINDOWS-1252", 1252},
    };
    for (const Known& k : known)
        if (name == k.name) return k.codePage;
    // The fallback strips one prefix and accepts only 1 to 5 digits. "cp1251" gives 1251 and
    // "windows-950" gives 950, while a bare "CP", "CP9x" or a six-digit number gives 0.
    std::string_view digits = name;
    if (digits.starts_with("CP")) digits.remove_prefix(2);
    else if (digits.starts_with("WINDOWS-")) digits.remove_prefix(8);
    // The five-digit cap keeps the value within what stoul returns without throwing.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return static_cast<unsigned>(std::stoul(std::string(digits)));
}

unsigned AnsiCodePage() {
    // Looked up once: the environment does not change while the program runs.
    static const unsigned codePage = [] {
        const char* configured = std::getenv("CLIENTLIST_CODEPAGE");
        if (configured && *configured) {
            const unsigned named = CodePageFromName(configured);
            // A name that maps to 0, or a code page the platform cannot convert, falls back to the
            // system's code page.
            if (named != 0 && CodePageIsAvailable(named)) return named;
        }
        return SystemAnsiCodePage();
    }();
    return codePage;
}

std::string CodePageName(unsigned codePage) {
    switch (codePage) {
    case kCodePageUtf8: return "UTF-8";
    case 54936: return "GB18030";
    case 28591: return "ISO-8859-1";
    // Other numbers get a "CP" prefix, so 936 becomes "CP936".
    default: return "CP" + std::to_string(codePage);
    }
}

std::string AnsiCodePageName() { return CodePageName(AnsiCodePage()); }

bool AnsiCodePageIsUtf8() { return AnsiCodePage() == kCodePageUtf8; }

std::string DecodeAnsi(std::string_view bytes) { return DecodeCodePage(bytes, AnsiCodePage()); }

std::string EncodeAnsi(std::string_view utf8) { return EncodeCodePage(utf8, AnsiCodePage()); }

std::string DecodeGbk(std::string_view bytes) { return DecodeCodePage(bytes, kCodePageGbk); }

} // namespace clientlist
