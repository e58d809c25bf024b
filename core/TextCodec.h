// Byte <-> UTF-8 conversion for every file the tool reads or writes.
// Inside the program all text is UTF-8; files come as UTF-8, UTF-16 LE/BE or the
// Windows ANSI code page (CodePage.h).
#pragma once

#include "CodePage.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace clientlist {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

struct TextDecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The byte-order mark the encoding starts with, if any ("" for ANSI).
std::string_view ByteOrderMark(TextEncoding encoding);

// Looks at the first bytes: EF BB BF, FF FE, FE FF; anything else is ANSI.
// bomLength receives the number of bytes to skip.
TextEncoding DetectByteOrderMark(std::string_view bytes, size_t& bomLength);

enum class InvalidBytes { Fail, Replace };

// Decodes bytes (without BOM) to UTF-8. UTF-8 and UTF-16 input that is not valid raises
// TextDecodeError, or with Replace becomes "?"; ANSI bytes that form no character always
// become "?" as the Windows conversion does.
std::string DecodeText(std::string_view bytes, TextEncoding encoding, InvalidBytes invalid = InvalidBytes::Fail);

// Encodes UTF-8 text (without BOM). Characters the ANSI code page cannot hold become "?".
// Whether every byte is below 0x80.
bool IsAscii(std::string_view bytes);

std::string EncodeText(std::string_view utf8, TextEncoding encoding);
// Whether EncodeText would give the text back unchanged (UTF-8, or ASCII in the ANSI code page).
bool EncodesAsItself(std::string_view utf8, TextEncoding encoding);

// The code point of the well-formed UTF-8 sequence at the start of bytes, and its length;
// length 0 when no well-formed sequence starts there.
uint32_t DecodeUtf8At(std::string_view bytes, size_t& length);

// The bytes one "?" stands for at the start of invalid UTF-8: the lead byte and the
// continuation bytes that follow it within its sequence. A byte that cannot continue a
// sequence (a line break, say) is never swallowed.
size_t InvalidUtf8Length(const char* bytes, size_t available);

// Appends the character as UTF-8.
void AppendUtf8(std::string& out, char32_t character);

// Number of UTF-16 code units the UTF-8 text occupies (how the original counts characters).
size_t Utf16Length(std::string_view utf8);

// The longest prefix of the UTF-8 text that holds at most maxUnits UTF-16 code units.
std::string_view Utf16Prefix(std::string_view utf8, size_t maxUnits);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

} // namespace clientlist
