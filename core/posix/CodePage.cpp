// The ANSI code page through iconv: GBK unless CLIENTLIST_CODEPAGE names an encoding iconv knows.
// GBK is read and written as Windows' code page 936 (Cp936Extras.h).
#include "CodePage.h"

#include "Cp936Extras.h"
#include "TextCodec.h"

#include <algorithm>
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
// source code page does not know, one per UTF-16 unit of a character the target lacks.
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
        size_t skip = 1;
        if (sourceIsUtf8) {
            const unsigned char lead = static_cast<unsigned char>(*in);
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            skip = std::min(skip, inLeft);
        }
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

bool IsCp936Name(const std::string& name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return upper == "GBK" || upper == "CP936" || upper == "WINDOWS-936" || upper == "MS936";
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
        // Only three-byte sequences from EE 80 80 (U+E000) on can be one of the extras.
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xEE || c == 0xEF) {
            if (i + 2 < utf8.size()) {
                const char32_t character = (char32_t(c & 0x0F) << 12) |
                                           (char32_t(static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
                                           (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
                if (const auto extra = Cp936ExtraBytes(character)) {
                    out += Convert(utf8.substr(start, i - start), "GBK", "UTF-8", true);
                    if (*extra > 0xFF) out += static_cast<char>(*extra >> 8);
                    out += static_cast<char>(*extra & 0xFF);
                    start = i += 3;
                    continue;
                }
            }
        }
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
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
        std::string upper;
        for (char c : AnsiCodePageName()) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        return upper == "UTF-8" || upper == "UTF8" || upper == "CP65001";
    }();
    return isUtf8;
}

std::string DecodeAnsi(std::string_view bytes) {
    if (IsCp936Name(AnsiCodePageName())) return DecodeCp936(bytes);
    return Convert(bytes, "UTF-8", AnsiCodePageName().c_str(), false);
}

std::string EncodeAnsi(std::string_view utf8) {
    if (IsCp936Name(AnsiCodePageName())) return EncodeCp936(utf8);
    return Convert(utf8, AnsiCodePageName().c_str(), "UTF-8", true);
}

std::string DecodeGbk(std::string_view bytes) { return DecodeCp936(bytes); }

} // namespace clientlist
