// The "ANSI" code page: the one Windows programs use for text files without a byte-order
// mark. On Windows it is the system's own (GetACP); elsewhere 936 (GBK as Windows reads it),
// the code page of the Chinese Windows the source products run on. CLIENTLIST_CODEPAGE names
// another, read here once into a code page number that both platforms take alike: "GB2312"
// is 936 everywhere, as the products' platform reads it.
//
// The conversions are the platform's (posix/CodePage.cpp with a table for 936 and iconv for
// the rest, windows/CodePage.cpp with MultiByteToWideChar); everything else about text is in
// TextCodec.
#pragma once

#include <string>
#include <string_view>

namespace clientlist {

constexpr unsigned kCodePageGbk = 936;
constexpr unsigned kCodePageUtf8 = 65001;

// The code page a setting names: a number ("936"), "CP" or "WINDOWS-" and a number, or a
// common name ("GBK", "GB2312", "BIG5", "UTF-8" ...), letter case aside; 0 for anything else.
unsigned CodePageFromName(std::string_view name);

// The code page number: CLIENTLIST_CODEPAGE's when it names one the platform converts,
// else the system's. Read once.
unsigned AnsiCodePage();

// Its name ("CP936", "UTF-8", "GB18030" ...), as iconv knows it too.
std::string CodePageName(unsigned codePage);
std::string AnsiCodePageName();

// True when the ANSI code page is UTF-8 itself (then a UTF-8 BOM is written for it).
bool AnsiCodePageIsUtf8();

// ANSI bytes to UTF-8; bytes that form no character become "?".
std::string DecodeAnsi(std::string_view bytes);

// UTF-8 to ANSI bytes; characters the code page lacks become "?".
std::string EncodeAnsi(std::string_view utf8);

// Code page 936 (GBK) to UTF-8 whatever the ANSI code page is, for XML files that declare
// GBK or GB2312; bytes that form no character become "?".
std::string DecodeGbk(std::string_view bytes);

// The platform's half: the system's own code page, whether it converts a code page, and the
// conversions in a given code page (as DecodeAnsi and EncodeAnsi describe them).
unsigned SystemAnsiCodePage();
bool CodePageIsAvailable(unsigned codePage);
std::string DecodeCodePage(std::string_view bytes, unsigned codePage);
std::string EncodeCodePage(std::string_view utf8, unsigned codePage);

} // namespace clientlist
