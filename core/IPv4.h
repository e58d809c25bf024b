// 32-bit integers to dotted IPv4 text, in the two byte orders sources use.
#pragma once

#include <cstdint>
#include <string>

namespace clientlist {

// Most significant byte first: 0xC0A80165 -> "192.168.1.101".
std::string IntToIPv4(uint32_t value);

// Least significant byte first (an address stored in network byte order and read on a
// little-endian machine): 0xC0A80165 -> "101.1.168.192".
std::string NetIntToIPv4(uint32_t value);

} // namespace clientlist
