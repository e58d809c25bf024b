#include "TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iconv.h>

namespace clientlist {

namespace {

// RAII holder of one iconv conversion descriptor.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

bool IconvKnows(const std::string& name) {
    Converter probe("UTF-8", name.c_str());
    return probe.valid();
}

// Length in bytes of the UTF-8 sequence starting with lead byte c (1 for a stray byte).
size_t Utf8SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 1;
}

// The bytes one "?" stands for at the start of invalid UTF-8: the lead byte and the
// continuation bytes that follow it within its sequence. A byte that cannot continue a
// sequence (a line break, say) is never swallowed.
size_t InvalidUtf8Length(const char* bytes, size_t available) {
    const size_t length = std::min(Utf8SequenceLength(static_cast<unsigned char>(bytes[0])), available);
    size_t taken = 1;
    while (taken < length && (static_cast<unsigned char>(bytes[taken]) & 0xC0) == 0x80) ++taken;
    return taken;
}

enum class OnInvalid { Fail, Question };


// Runs iconv over the whole input. Invalid or unconvertible input either fails or is
// replaced by one "?" per skipped unit (skipUnit bytes for a stray source byte, or one
// whole UTF-8 character when the source is UTF-8).
std::string Convert(std::string_view input, const char* to, const char* from, OnInvalid onInvalid,
                    bool sourceIsUtf8, size_t skipUnit = 1) {
    Converter cd(to, from);
    if (!cd.valid()) throw TextDecodeError(std::string("unknown text encoding: ") + from);
    std::string out;
    out.resize(input.size() + input.size() / 2 + 16);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    size_t used = 0;
    while (inLeft > 0) {
        char* dst = out.data() + used;
        size_t dstLeft = out.size() - used;
        size_t rc = iconv(cd.get(), &in, &inLeft, &dst, &dstLeft);
        used = out.size() - dstLeft;
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ (not valid / not representable) or EINVAL (cut-off sequence at the end).
        if (onInvalid == OnInvalid::Fail) throw TextDecodeError("the text is not valid in its encoding");
        size_t skip = sourceIsUtf8 ? InvalidUtf8Length(in, inLeft) : std::min(skipUnit, inLeft);
        in += skip;
        inLeft -= skip;
        if (out.size() - used < 8) out.resize(out.size() * 2);
        out[used++] = '?';
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr); // reset shift state
    }
    // Flush any pending shift sequence.
    char* dst = out.data() + used;
    size_t dstLeft = out.size() - used;
    iconv(cd.get(), nullptr, nullptr, &dst, &dstLeft);
    used = out.size() - dstLeft;
    out.resize(used);
    return out;
}

} // namespace

bool IsAscii(std::string_view bytes) {
    // Eight bytes at a time: lists are large and nearly always ASCII.
    uint64_t seen = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < bytes.size(); ++i) seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080ull) == 0;
}

std::string AnsiCodePageName() {
    // Looked up once: the environment does not change while the program runs.
    static const std::string name = [] {
        const char* configured = std::getenv("CLIENTLIST_CODEPAGE");
        if (configured && *configured && IconvKnows(configured)) return std::string(configured);
        return std::string("GBK");
    }();
    return name;
}

bool AnsiCodePageIsUtf8() {
    static const bool isUtf8 = [] {
        std::string upper;
        for (char c : AnsiCodePageName()) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return upper == "UTF-8" || upper == "UTF8" || upper == "CP65001";
    }();
    return isUtf8;
}

std::string_view ByteOrderMark(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return "\xEF\xBB\xBF";
    case TextEncoding::Utf16LE: return "\xFF\xFE";
    case TextEncoding::Utf16BE: return "\xFE\xFF";
    case TextEncoding::Ansi: break;
    }
    return "";
}

TextEncoding DetectByteOrderMark(std::string_view bytes, size_t& bomLength) {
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
    bomLength = 0;
    return TextEncoding::Ansi;
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(bytes[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string DecodeText(std::string_view bytes, TextEncoding encoding, InvalidBytes invalid) {
    const bool replace = invalid == InvalidBytes::Replace;
    const OnInvalid onInvalid = replace ? OnInvalid::Question : OnInvalid::Fail;
    switch (encoding) {
    case TextEncoding::Utf8:
        if (IsValidUtf8(bytes)) return std::string(bytes);
        if (!replace) throw TextDecodeError("the text is not valid UTF-8");
        return Convert(bytes, "UTF-8", "UTF-8", OnInvalid::Question, true);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const char* name = encoding == TextEncoding::Utf16LE ? "UTF-16LE" : "UTF-16BE";
        if (bytes.size() % 2 == 0) return Convert(bytes, "UTF-8", name, onInvalid, false, 2);
        if (!replace) throw TextDecodeError("the UTF-16 text has an odd number of bytes");
        return Convert(bytes.substr(0, bytes.size() - 1), "UTF-8", name, onInvalid, false, 2) + "?";
    }
    case TextEncoding::Ansi:
        if (IsAscii(bytes)) return std::string(bytes);
        if (AnsiCodePageIsUtf8()) return Convert(bytes, "UTF-8", "UTF-8", OnInvalid::Question, true);
        return Convert(bytes, "UTF-8", AnsiCodePageName().c_str(), OnInvalid::Question, false);
    }
    return {};
}

std::string DecodeNamed(std::string_view bytes, const std::string& encodingName) {
    return Convert(bytes, "UTF-8", encodingName.c_str(), OnInvalid::Fail, false);
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding) {
    if (EncodesAsItself(utf8, encoding)) return std::string(utf8);
    switch (encoding) {
    case TextEncoding::Utf8: break; // given back above
    case TextEncoding::Utf16LE: return Convert(utf8, "UTF-16LE", "UTF-8", OnInvalid::Question, true);
    case TextEncoding::Utf16BE: return Convert(utf8, "UTF-16BE", "UTF-8", OnInvalid::Question, true);
    case TextEncoding::Ansi: return Convert(utf8, AnsiCodePageName().c_str(), "UTF-8", OnInvalid::Question, true);
    }
    return {};
}

bool EncodesAsItself(std::string_view utf8, TextEncoding encoding) {
    // Every ANSI code page in use keeps ASCII as it is; most lists are pure ASCII.
    return encoding == TextEncoding::Utf8 || (encoding == TextEncoding::Ansi && (AnsiCodePageIsUtf8() || IsAscii(utf8)));
}

size_t Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;     // continuation byte
        units += (c >= 0xF0) ? 2 : 1;         // 4-byte sequences are surrogate pairs
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, size_t maxUnits) {
    size_t units = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t need = c >= 0xF0 ? 2 : 1;
        if (units + need > maxUnits) break;
        units += need;
        i += Utf8SequenceLength(c);
    }
    return utf8.substr(0, std::min(i, utf8.size()));
}

} // namespace clientlist
