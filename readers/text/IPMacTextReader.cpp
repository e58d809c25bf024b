// "IP MAC" lists: one workstation per line, an IPv4 address and a MAC address separated by
// a blank in either order, no names (they are generated from the line number).
#include "DebugOutput.h"
#include "ErrorPolicy.h"
#include "Readers.h"
#include "TextFile.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

// "ZQ-%.3d": the line number with at least three digits.
std::string GeneratedName(size_t n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return "ZQ-" + digits;
}

} // namespace

void LoadIPMacTxt(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path, /*clear=*/false);
    const TextLines lines = ReadTextLines(path, TextFileEncoding::Utf8);
    KeepOnError(context, writer, kFileErrorPrefix, [&] {
        for (size_t n = 1; n <= lines.size(); ++n) {
            const std::string_view line = lines[n - 1];
            const size_t blank = line.find(' ');
            const std::string first(blank == std::string_view::npos ? std::string_view() : line.substr(0, blank));
            const std::string rest(Trim(blank == std::string_view::npos ? line : line.substr(blank + 1)));
            const std::string name = GeneratedName(n);
            // Only the second field is examined: with a "." it is the address.
            const bool restIsAddress = rest.find('.') != std::string::npos;
            std::string mac = UpperCase(restIsAddress ? first : rest);
            for (char& c : mac)
                if (c == ':') c = '-';
            writer.WriteRecord(context.WithHostValues(std::move(mac), restIsAddress ? rest : first, name));
        }
    });
}

} // namespace clientlist
