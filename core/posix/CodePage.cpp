// Code pages through iconv, and 936 (GBK as Windows reads and writes it) through its tables
// (Cp936Table.h). Without a setting the ANSI code page is 936.
#include "CodePage.h"

#include "Cp936Table.h"
#include "TextCodec.h"

#include <cerrno>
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

} // namespace

unsigned SystemAnsiCodePage() { return kCodePageGbk; }

bool CodePageIsAvailable(unsigned codePage) {
    return codePage == kCodePageGbk || Converter("UTF-8", CodePageName(codePage).c_str()).valid();
}

std::string DecodeCodePage(std::string_view bytes, unsigned codePage) {
    if (codePage != kCodePageGbk) return Convert(bytes, "UTF-8", CodePageName(codePage).c_str(), false);
    std::string out;
    DecodeCp936(bytes, out);
    return out;
}

std::string EncodeCodePage(std::string_view utf8, unsigned codePage) {
    if (codePage != kCodePageGbk) return Convert(utf8, CodePageName(codePage).c_str(), "UTF-8", true);
    std::string out;
    EncodeCp936(utf8, out);
    return out;
}

} // namespace clientlist
