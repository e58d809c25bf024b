#include "IntegerText.h"

#include "TextUtil.h"

namespace clientlist {

namespace {

// Parses into a magnitude with a sign. Decimal magnitudes must fit the signed range
// (one more for a negative value); hexadecimal ones may use every bit of the width and
// wrap into the negative range, as the original conversion does.
template <typename Signed, typename Unsigned>
std::optional<Signed> ParseSigned(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size()) return std::nullopt;

    constexpr Unsigned kAllBits = static_cast<Unsigned>(~Unsigned{0});
    constexpr Unsigned kSignedMax = kAllBits >> 1;
    Unsigned magnitude = 0;
    for (; i < text.size(); ++i) {
        if (hex) {
            int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            if (magnitude > (kAllBits >> 4)) return std::nullopt;
            magnitude = static_cast<Unsigned>(magnitude << 4 | static_cast<Unsigned>(d));
        } else {
            char c = text[i];
            if (c < '0' || c > '9') return std::nullopt;
            Unsigned d = static_cast<Unsigned>(c - '0');
            if (magnitude > (kAllBits - d) / 10) return std::nullopt;
            magnitude = magnitude * 10 + d;
            if (magnitude > kSignedMax + (negative ? 1 : 0)) return std::nullopt;
        }
    }
    Unsigned bits = negative ? static_cast<Unsigned>(Unsigned{0} - magnitude) : magnitude;
    return static_cast<Signed>(bits);
}

} // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseSigned<int32_t, uint32_t>(text); }

std::optional<int64_t> ParseInt64(std::string_view text) { return ParseSigned<int64_t, uint64_t>(text); }

} // namespace clientlist
