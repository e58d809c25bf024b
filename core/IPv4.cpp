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

} // namespace clientlist
