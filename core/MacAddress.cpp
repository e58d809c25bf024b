#include "MacAddress.h"

#include "TextUtil.h"

namespace clientlist {

bool ParseMac(std::string_view text, MacBytes& bytes) {
    // Every accepted character is ASCII, so a byte count equals the character count
    // for any text that can pass; a longer UTF-8 text fails either way.
    if (text.size() < 12 || text.size() > 17) return false;
    MacBytes parsed{};
    int digits = 0, dashes = 0, colons = 0;
    for (char c : text) {
        int value = HexDigit(c);
        if (value >= 0) {
            if (digits < 12) {
                uint8_t& b = parsed[digits / 2];
                b = static_cast<uint8_t>(digits % 2 == 0 ? value << 4 : b | value);
            }
            ++digits;
        } else if (c == '-') {
            ++dashes;
        } else if (c == ':') {
            ++colons;
        } else {
            return false;
        }
    }
    if (digits != 12) return false;
    bool separatorsOk = (dashes == 0 && colons == 0) || (dashes == 5 && colons == 0) || (colons == 5 && dashes == 0);
    if (!separatorsOk) return false;
    bytes = parsed;
    return true;
}

std::string FormatMac(const MacBytes& bytes, char separator) {
    static const char kHex[] = "0123456789ABCDEF";
    char text[17]; // made whole, then copied once: called for every record
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i) text[3 * i - 1] = separator;
        text[3 * i] = kHex[bytes[i] >> 4];
        text[3 * i + 1] = kHex[bytes[i] & 0x0F];
    }
    return std::string(text, sizeof text);
}

std::string NormalizeMac(std::string_view text, char separator) {
    MacBytes bytes{};
    if (!ParseMac(text, bytes)) bytes = MacBytes{};
    return FormatMac(bytes, separator);
}

} // namespace clientlist
