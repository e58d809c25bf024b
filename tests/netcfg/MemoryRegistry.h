// A registry the tests fill: keys by path (letter case ignored, as the registry does),
// each with typed values, and an ARP table.
#pragma once

#include "RegistryAdapterSource.h"

#include <map>
#include <variant>

namespace clientlist::test {

struct MultiSz {
    std::vector<std::string> entries; // encoded with the terminating empty string
};
struct RawBinary {
    std::string bytes; // a value of a type the probe does not expect
};
using RegistryValue = std::variant<std::string, MultiSz, uint32_t, RawBinary>;

class MemoryRegistry : public Registry {
  public:
    // Creates the key (and remembers its parent's subkey order).
    void AddKey(const std::string& path);
    void Set(const std::string& path, const std::string& name, RegistryValue value);
    std::unique_ptr<RegistryKey> OpenReadOnly(const std::string& path) const override;

    struct Key {
        std::vector<std::string> subkeys;
        std::map<std::string, RegistryValue> values; // name upper-cased
    };

  private:
    std::map<std::string, Key> keys_; // path upper-cased
};

class MemoryArp : public ArpResolver {
  public:
    std::map<std::string, std::string> table; // dotted address -> six bytes
    bool SendArp(uint32_t destination, uint8_t (&mac)[6]) const override;
    mutable std::vector<std::string> asked;
};

// Encodes entries as a REG_MULTI_SZ buffer (UTF-16 LE, each NUL-terminated, then one more NUL).
std::string EncodeMultiSz(const std::vector<std::string>& entries);

} // namespace clientlist::test
