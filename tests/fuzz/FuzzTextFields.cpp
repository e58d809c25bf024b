// The text-file facility with field splitting: the first byte picks the encoding rule.
#include "DelimitedText.h"
#include "TextFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The lowest bit of the first byte chooses the decoding rule, and the remaining bytes are the
    // text.
    const auto encoding =
        (data[0] & 1) ? clientlist::TextFileEncoding::Utf8 : clientlist::TextFileEncoding::ByteOrderMarkOrAnsi;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // Every decoded line is split on each of the four delimiters. A thrown error is swallowed, so
    // only a crash ends the run.
    for (std::string_view line : clientlist::DecodeTextLines(bytes, encoding)) {
        for (char delimiter : {',', '|', '\t', ' '}) {
            try {
                (void)clientlist::SplitDelimited(line, delimiter);
            } catch (const std::exception&) {
            }
        }
    }
    return 0;
}
