/*
 * Formats 32-bit addresses as dotted text in either byte order and parses dotted text back;
 * JoinOctets masks each shifted value to its low byte, so callers pass plain shifts.
 */
#include "IPv4.h"

namespace clientlist {

namespace {
std::string JoinOctets(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth) {
    return std::to_string(first & 0xFF) + '.' + std::to_string(second & 0xFF) + '.' + std::to_string(third & 0xFF) +
           '.' + std::to_string(fourth & 0xFF);
}
} // namespace

std::string IntToIPv4(uint32_t value) { return JoinOctets(value >> 24, value >> 16, value >> 8, value); }

std::string NetIntToIPv4(uint32_t value) { return JoinOctets(value, value >> 8, value >> 16, value >> 24); }

std::optional<uint32_t> ParseDottedIPv4(std::string_view text) {
    uint32_t address = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (text.empty() || text.front() != '.') return std::nullopt;
            text.remove_prefix(1);
        }
        size_t digits = 0;
        uint32_t value = 0;
        // Reading up to four digits lets a fourth digit be seen and rejected, as in "0001"; "010"
        // has three digits and is taken as 10.
        while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9')
            value = value * 10 + static_cast<uint32_t>(text[digits++] - '0');
        if (digits == 0 || digits > 3 || value > 255) return std::nullopt;
        text.remove_prefix(digits);
        address = address << 8 | value;
    }
    if (!text.empty()) return std::nullopt;
    return address;
}

} // namespace clientlist
