// The Windows way to find adapters: walk the network adapter class key of the registry,
// keep the "ethernet" ones, read their TCP/IP settings, and ask ARP for the MAC address
// of each adapter's first address. Written against small interfaces so that it runs on
// any platform against a registry the caller provides.
#pragma once

#include "NetCfg.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace clientlist {

// A value of the wrong type, or an absent value where one is required.
struct RegistryReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RegistryKey {
  public:
    virtual ~RegistryKey() = default;
    virtual std::vector<std::string> SubkeyNames() const = 0;
    // Absent value or no data: "". Not a string or expandable string: RegistryReadError.
    virtual std::string ReadString(const std::string& name) const = 0;
    // Raw UTF-16 LE bytes of a multi-string. Absent, empty, or of string/integer type: RegistryReadError.
    virtual std::string ReadMultiString(const std::string& name) const = 0;
    // Absent or of another type: RegistryReadError.
    virtual uint32_t ReadInteger(const std::string& name) const = 0;
};

class Registry {
  public:
    virtual ~Registry() = default;
    // Opens a key under HKEY_LOCAL_MACHINE read-only; nullptr when it cannot be opened.
    virtual std::unique_ptr<RegistryKey> OpenReadOnly(const std::string& path) const = 0;
};

class ArpResolver {
  public:
    virtual ~ArpResolver() = default;
    // The MAC address of an IPv4 address (as inet_addr gives it); false when the lookup fails.
    virtual bool SendArp(uint32_t destination, uint8_t (&mac)[6]) const = 0;
};

// Clears the list, then appends each NUL-terminated UTF-16 LE string of the buffer, stopping
// at the first empty one and never reading past the end of the buffer.
void MultiSzToStrings(std::string_view buffer, std::vector<std::string>& list);

class RegistryAdapterSource : public AdapterSource {
  public:
    RegistryAdapterSource(const Registry& registry, const ArpResolver& arp) : registry_(registry), arp_(arp) {}

    // TNetCfgList.Refresh's walk over the adapter class key.
    void LoadAdapters(TNetCfgList& list) override;

    // Fills one adapter from its class key path; read failures propagate.
    void LoadFromRegistry(TNetCfg& adapter, const std::string& regPath) const;
    void ReadTcpipParameters(TNetCfg& adapter, const std::string& path) const;
    void ReadConnection(TNetCfg& adapter, const std::string& path) const;
    void ReadDeviceInfo(TNetCfg& adapter, const std::string& path) const;
    std::string GetMacAddressByIP(const std::string& ip) const;

  private:
    const Registry& registry_;
    const ArpResolver& arp_;
};

} // namespace clientlist
