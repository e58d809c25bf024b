// The ANSI code page through iconv: GBK unless CLIENTLIST_CODEPAGE names an encoding iconv knows.
// GBK is read and written as Windows' code page 936 (Cp936Extras.h).
#include "CodePage.h"

#include "Cp936Extras.h"
#include "TextCodec.h"
#include "TextUtil.h"

#include <cerrno>
#include <cstdlib>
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

bool IconvKnows(const std::string& name) { return Converter("UTF-8", name.c_str()).valid(); }

// Runs iconv over the whole input; what cannot be converted becomes "?": one per byte the
// source code page does not know, one per UTF-16 unit of a character the target lacks, one
// per stretch of invalid UTF-8 (InvalidUtf8Length).
std::string Convert(std::string_view input, const char* to, const char* from, bool sourceIsUtf8) {
    Converter cd(to, from);
    if (!cd.valid()) return std::string(input.size(), '?');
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
        const size_t skip = sourceIsUtf8 ? InvalidUtf8Length(in, inLeft) : 1;
        in += skip;
        inLeft -= skip;
        if (out.size() - used < 8) out.resize(out.size() * 2);
        out[used++] = '?';
        if (skip == 4) out[used++] = '?'; // a character beyond the BMP is two UTF-16 units, as on Windows
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr); // reset shift state
    }
    char* dst = out.data() + used;
    size_t dstLeft = out.size() - used;
    iconv(cd.get(), nullptr, nullptr, &dst, &dstLeft); // flush a pending shift sequence
    out.resize(out.size() - dstLeft);
    return out;
}

// Whether the ANSI code page is GBK under one of its names; decided once.
bool AnsiIsCp936() {
    static const bool cp936 = [] {
        const std::string name = UpperCase(AnsiCodePageName());
        return name == "GBK" || name == "CP936" || name == "WINDOWS-936" || name == "MS936";
    }();
    return cp936;
}

// GBK through iconv, and the pairs and byte only Windows' code page 936 has through the
// extras table. The input is walked as iconv walks it (a lead byte takes the next byte when
// that can end a pair), so the pieces handed to iconv always end between characters.
std::string DecodeCp936(std::string_view bytes) {
    std::string out;
    size_t start = 0, i = 0;
    auto flush = [&](size_t end) { out += Convert(bytes.substr(start, end - start), "UTF-8", "GBK", false); };
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const unsigned char next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (c == 0xFF) {
            flush(i);
            AppendUtf8(out, kCp936ByteFF);
            start = ++i;
        } else if (c >= 0x81 && c <= 0xFE && next >= 0x40 && next != 0x7F && next != 0xFF) {
            if (const auto extra = Cp936ExtraCharacter(static_cast<uint16_t>(c << 8 | next))) {
                flush(i);
                AppendUtf8(out, *extra);
                start = i += 2;
            } else {
                i += 2;
            }
        } else {
            ++i;
        }
    }
    flush(bytes.size());
    return out;
}

std::string EncodeCp936(std::string_view utf8) {
    std::string out;
    size_t start = 0, i = 0;
    while (i < utf8.size()) {
        size_t length;
        const uint32_t character = DecodeUtf8At(utf8.substr(i), length);
        if (length == 0) { // invalid: iconv's pass makes it "?"
            i += InvalidUtf8Length(utf8.data() + i, utf8.size() - i);
            continue;
        }
        if (const auto extra = Cp936ExtraBytes(character)) {
            out += Convert(utf8.substr(start, i - start), "GBK", "UTF-8", true);
            if (*extra > 0xFF) out += static_cast<char>(*extra >> 8);
            out += static_cast<char>(*extra & 0xFF);
            start = i + length;
        }
        i += length;
    }
    out += Convert(utf8.substr(start), "GBK", "UTF-8", true);
    return out;
}

} // namespace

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
        const std::string name = UpperCase(AnsiCodePageName());
        return name == "UTF-8" || name == "UTF8" || name == "CP65001";
    }();
    return isUtf8;
}

std::string DecodeAnsi(std::string_view bytes) {
    if (AnsiIsCp936()) return DecodeCp936(bytes);
    return Convert(bytes, "UTF-8", AnsiCodePageName().c_str(), false);
}

std::string EncodeAnsi(std::string_view utf8) {
    if (AnsiIsCp936()) return EncodeCp936(utf8);
    return Convert(utf8, AnsiCodePageName().c_str(), "UTF-8", true);
}

std::string DecodeGbk(std::string_view bytes) { return DecodeCp936(bytes); }

} // namespace clientlist
