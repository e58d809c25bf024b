// Code page 936 as Windows reads and writes it, through tables: the system's GBK (iconv) with
// the pairs and the byte only Windows has (Cp936Extras.h) laid over it. The decoding table is
// made once, row by row, the first time it is needed; the encoding table a block of 256
// characters at a time, as characters of that block turn up. ASCII never reaches a table.
#pragma once

#include <string>
#include <string_view>

namespace clientlist {

// Appends the UTF-8 of code page 936 bytes. A lead byte without a byte that can end its pair,
// and a byte that starts no character, become "?" each; the byte after such a lead byte is
// read as what it is.
void DecodeCp936(std::string_view bytes, std::string& out);

// Appends the code page 936 bytes of UTF-8 text. A character the code page lacks becomes "?"
// (two for a character beyond U+FFFF, as Windows counts them), a stretch of invalid UTF-8 one
// "?" (see InvalidUtf8Length).
void EncodeCp936(std::string_view utf8, std::string& out);

} // namespace clientlist
