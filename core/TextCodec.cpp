/*
 * Converts between file bytes and the UTF-8 used inside the program. DecodeUtf8At is the one UTF-8
 * checker: IsValidUtf8, RepairUtf8 and EncodeUtf16 step through text with it, and when it fails,
 * InvalidUtf8Length decides how many bytes one "?" replaces. DecodeText and EncodeText choose the
 * path by encoding, while byte-order marks are found and supplied separately. ANSI text goes to
 * the code page functions unless it is ASCII or the code page is UTF-8. Utf16Length and
 * Utf16Prefix measure text in UTF-16 units without decoding it.
 */
#include "TextCodec.h"

#include "Messages.h"

#include <algorithm>
#include <cstring>

namespace clientlist {

namespace {

// Length in bytes of the UTF-8 sequence starting with lead byte c (1 for a stray byte).
size_t Utf8SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

} // namespace

size_t InvalidUtf8Length(const char* bytes, size_t available) {
    // Capping at available keeps the scan inside the input. For E4 B8 0A the sequence length is 3,
    // B8 continues it and 0A does not, so 2 is returned and the line feed stays.
    const size_t length = std::min(Utf8SequenceLength(static_cast<unsigned char>(bytes[0])), available);
    size_t taken = 1;
    while (taken < length && (static_cast<unsigned char>(bytes[taken]) & 0xC0) == 0x80) ++taken;
    return taken;
}

uint32_t DecodeUtf8At(std::string_view bytes, size_t& length) {
    const unsigned char c = static_cast<unsigned char>(bytes[0]);
    // Every failure return below leaves length at 0, which is how callers tell a bad sequence from
    // a NUL byte, whose code point is also 0.
    length = 0;
    if (c < 0x80) {
        length = 1;
        return c;
    }
    size_t need;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
        need = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        need = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        need = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input fails here, before any byte past the end is read.
    if (need > bytes.size()) return 0;
    for (size_t k = 1; k < need; ++k) {
        const unsigned char cc = static_cast<unsigned char>(bytes[k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Rejects overlong forms (C0 80 gives 0 with need 2), values above 0x10FFFF (F4 90 80 80 gives
    // 0x110000, and the leads F5 to F7 land here too) and surrogates.
    if ((need == 2 && cp < 0x80) || (need == 3 && cp < 0x800) || (need == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    length = need;
    return cp;
}

namespace {

// Valid UTF-8 as it is; each invalid stretch becomes one "?" (see InvalidUtf8Length).
std::string RepairUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t length;
        // The code point is not needed here; only the length decides between copying and
        // replacing.
        DecodeUtf8At(bytes.substr(i), length);
        if (length > 0) {
            out.append(bytes.data() + i, length);
            i += length;
        } else {
            out += '?';
            // InvalidUtf8Length always advances at least one byte, so the loop ends on any input.
            i += InvalidUtf8Length(bytes.data() + i, bytes.size() - i);
        }
    }
    return out;
}

// UTF-16 (an even number of bytes) to UTF-8. A lone surrogate fails, or becomes "?".
std::string DecodeUtf16(std::string_view bytes, bool bigEndian, bool replace) {
    auto unitAt = [&](size_t i) {
        const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<uint32_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const uint32_t unit = unitAt(i);
        // The test i + 3 < size makes sure a whole second unit follows. D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const uint32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // Together with the loop's own step, this skips both units of the pair.
                i += 2;
                continue;
            }
        }
        // A low surrogate alone, or a high one without its low one, ends here; the unit after an
        // unmatched high surrogate is then read on its own.
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (!replace) throw TextDecodeError(Say<Msg::TextNotValidUtf16>());
            out += '?';
            continue;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

// UTF-8 to UTF-16; invalid UTF-8 becomes "?" as in RepairUtf8.
std::string EncodeUtf16(std::string_view utf8, bool bigEndian) {
    std::string out;
    out.reserve(utf8.size() * 2);
    auto put = [&](uint32_t unit) {
        // Each unit is written as two bytes: high first for big-endian, low first otherwise.
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    size_t i = 0;
    while (i < utf8.size()) {
        size_t length;
        const uint32_t cp = DecodeUtf8At(utf8.substr(i), length);
        if (length == 0) {
            put('?');
            i += InvalidUtf8Length(utf8.data() + i, utf8.size() - i);
            continue;
        }
        i += length;
        // 0x1F600 becomes 0xD800 + (0xF600 >> 10) = D83D and 0xDC00 + (0xF600 & 0x3FF) = DE00.
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

} // namespace

// Picks the form by the code point's range alone; 0x4E2D, for one, gives E4 B8 AD.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsAscii(std::string_view bytes) {
    // Eight bytes at a time: lists are large and nearly always ASCII.
    uint64_t seen = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // memcpy lets the eight bytes be read at any alignment.
        std::memcpy(&word, bytes.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < bytes.size(); ++i) seen |= static_cast<unsigned char>(bytes[i]);
    // Every byte was ORed in, so the mask finds a set high bit whatever the word's byte order.
    return (seen & 0x8080808080808080ull) == 0;
}

std::string_view ByteOrderMark(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return "\xEF\xBB\xBF";
    case TextEncoding::Utf16LE: return "\xFF\xFE";
    case TextEncoding::Utf16BE: return "\xFE\xFF";
    case TextEncoding::Ansi: break;
    }
    // ANSI, and any value outside the enumerators, gets the empty view.
    return "";
}

TextEncoding DetectByteOrderMark(std::string_view bytes, size_t& bomLength) {
    // substr gives a shorter view for short input, so a two-byte input simply fails the three-byte
    // comparison.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bomLength = 3;
        return TextEncoding::Utf8;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        bomLength = 2;
        return TextEncoding::Utf16LE;
    }
    if (bytes.substr(0, 2) == "\xFE\xFF") {
        bomLength = 2;
        return TextEncoding::Utf16BE;
    }
    // bomLength is set on every path, so callers can always skip that many bytes.
    bomLength = 0;
    return TextEncoding::Ansi;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        // ASCII bytes are stepped over without a call; an empty input counts as valid.
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        DecodeUtf8At(bytes.substr(i), length);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding, InvalidBytes invalid) {
    const bool replace = invalid == InvalidBytes::Replace;
    switch (encoding) {
    case TextEncoding::Utf8:
        // Valid input is copied unchanged, without a pass through RepairUtf8.
        if (IsValidUtf8(bytes)) return std::string(bytes);
        if (!replace) throw TextDecodeError(Say<Msg::TextNotValidUtf8>());
        return RepairUtf8(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool bigEndian = encoding == TextEncoding::Utf16BE;
        if (bytes.size() % 2 == 0) return DecodeUtf16(bytes, bigEndian, replace);
        if (!replace) throw TextDecodeError(Say<Msg::Utf16OddLength>());
        // The odd trailing byte is left out of decoding and stands as one "?" at the end; replace
        // is already true on this path.
        return DecodeUtf16(bytes.substr(0, bytes.size() - 1), bigEndian, true) + "?";
    }
    case TextEncoding::Ansi:
        // The invalid setting plays no part for ANSI. ASCII input is copied without conversion.
        if (IsAscii(bytes)) return std::string(bytes);
        if (AnsiCodePageIsUtf8()) return RepairUtf8(bytes);
        return DecodeAnsi(bytes);
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding) {
    // UTF-8 text, and ANSI text that is ASCII or meets a UTF-8 code page, returns here, so the
    // switch handles only real conversions.
    if (EncodesAsItself(utf8, encoding)) return std::string(utf8);
    switch (encoding) {
    case TextEncoding::Utf8: break; // given back above
    case TextEncoding::Utf16LE: return EncodeUtf16(utf8, false);
    case TextEncoding::Utf16BE: return EncodeUtf16(utf8, true);
    case TextEncoding::Ansi: return EncodeAnsi(utf8);
    }
    return {};
}

bool EncodesAsItself(std::string_view utf8, TextEncoding encoding) {
    // Every ANSI code page in use keeps ASCII as it is; most lists are pure ASCII.
    return encoding == TextEncoding::Utf8 ||
           (encoding == TextEncoding::Ansi && (AnsiCodePageIsUtf8() || IsAscii(utf8)));
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (unsigned char c : utf8) {
        // For "a中😀" (61, E4 B8 AD, F0 9F 98 80) the count is 1 + 1 + 2 = 4.
        if ((c & 0xC0) == 0x80) continue; // continuation byte
        units += (c >= 0xF0) ? 2 : 1;     // 4-byte sequences are surrogate pairs
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, size_t maxUnits) {
    size_t units = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t need = c >= 0xF0 ? 2 : 1;
        // A character that would pass maxUnits is left out whole, so a surrogate pair is never
        // split: for "a😀" and 2 units, 1 + 2 > 2, and the prefix is "a".
        if (units + need > maxUnits) break;
        units += need;
        i += Utf8SequenceLength(c);
    }
    // A truncated last sequence can step i past the end, so i is capped at the text's size.
    return utf8.substr(0, std::min(i, utf8.size()));
}

} // namespace clientlist
