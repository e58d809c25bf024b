// MAC address text: any accepted notation to six upper-case groups.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace clientlist {

using MacBytes = std::array<uint8_t, 6>;

// Twelve hex digits with no separator, or with exactly five "-" or exactly five ":"
// anywhere among them; 12 to 17 characters; nothing else allowed.
bool ParseMac(std::string_view text, MacBytes& bytes);

// Six groups of two upper-case hex digits joined by the separator.
std::string FormatMac(const MacBytes& bytes, char separator);

// FormatMac of the parsed bytes, or the all-zero address for a text that is no MAC.
std::string NormalizeMac(std::string_view text, char separator);

// The all-zero MAC text readers compare against ("00-00-00-00-00-00").
inline constexpr std::string_view kZeroMac = "00-00-00-00-00-00";

} // namespace clientlist
