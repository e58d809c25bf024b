// The "ANSI" code page: the one Windows programs use for text files without a byte-order
// mark. On Windows it is the system's own (GetACP); elsewhere GBK, the code page of the
// Chinese Windows the source products run on. CLIENTLIST_CODEPAGE overrides it on both.
// The conversions are the platform's (posix/CodePage.cpp with iconv, windows/CodePage.cpp
// with MultiByteToWideChar); everything else about text is in TextCodec.
#pragma once

#include <string>
#include <string_view>

namespace clientlist {

// The code page's name as the platform knows it ("GBK", "CP936", "CP1252" ...).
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

} // namespace clientlist
