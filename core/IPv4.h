// 32-bit integers to dotted IPv4 text, in the two byte orders sources use, and back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clientlist {

// Most significant byte first: 0xC0A80165 -> "192.168.1.101".
std::string IntToIPv4(uint32_t value);

// Least significant byte first (an address stored in network byte order and read on a
// little-endian machine): 0xC0A80165 -> "101.1.168.192".
std::string NetIntToIPv4(uint32_t value);

// Four decimal parts of one to three digits, each at most 255, and nothing else, as a number
// (most significant byte first); nullopt for any other text.
std::optional<uint32_t> ParseDottedIPv4(std::string_view text);

} // namespace clientlist
