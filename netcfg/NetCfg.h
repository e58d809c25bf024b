// The host's wired network adapters, and the gateway, mask and DNS servers taken from the
// first usable one for sources that lack them.
#pragma once

#include "HostNetworkDefaults.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace clientlist {

// One adapter as the probe sees it.
class TNetCfg {
  public:
    const std::string& DriverDesc() const { return FDriverDesc; }
    void SetDriverDesc(std::string v) { FDriverDesc = std::move(v); }
    const std::string& NetCfgInstanceId() const { return FNetCfgInstanceId; }
    void SetNetCfgInstanceId(std::string v) { FNetCfgInstanceId = std::move(v); }
    bool ActiveService() const { return FActiveService; }
    void SetActiveService(bool v) { FActiveService = v; }
    const std::string& ConnectionName() const { return FConnectionName; }
    void SetConnectionName(std::string v) { FConnectionName = std::move(v); }
    const std::string& FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(std::string v) { FFriendlyName = std::move(v); }
    bool EnableDHCP() const { return FEnableDHCP; }
    void SetEnableDHCP(bool v) { FEnableDHCP = v; }
    // 12 upper-case hex digits, "000000000000" when the lookup failed, or empty without an address.
    const std::string& MACAddress() const { return FMACAddress; }
    void SetMACAddress(std::string v) { FMACAddress = std::move(v); }
    const std::string& PnpInstanceID() const { return FPnpInstanceID; }
    void SetPnpInstanceID(std::string v) { FPnpInstanceID = std::move(v); }

    // The four lists belong to the adapter; callers fill them through these references.
    std::vector<std::string>& DefaultGateway() { return FDefaultGateway; }
    std::vector<std::string>& NameServer() { return FNameServer; }
    std::vector<std::string>& IPAddress() { return FIPAddress; }
    std::vector<std::string>& SubnetMask() { return FSubnetMask; }
    const std::vector<std::string>& DefaultGateway() const { return FDefaultGateway; }
    const std::vector<std::string>& NameServer() const { return FNameServer; }
    const std::vector<std::string>& IPAddress() const { return FIPAddress; }
    const std::vector<std::string>& SubnetMask() const { return FSubnetMask; }

  private:
    std::string FDriverDesc;
    std::string FNetCfgInstanceId;
    bool FActiveService = false;
    std::string FConnectionName;
    std::vector<std::string> FDefaultGateway;
    std::string FFriendlyName;
    std::vector<std::string> FNameServer;
    bool FEnableDHCP = false;
    std::string FMACAddress;
    std::vector<std::string> FIPAddress;
    std::vector<std::string> FSubnetMask;
    std::string FPnpInstanceID;
};

class TNetCfgList;

// Where adapters come from: the Windows registry, or the Linux kernel's interfaces.
class AdapterSource {
  public:
    virtual ~AdapterSource() = default;
    // Appends the host's wired Ethernet adapters in a stable order. An adapter that cannot be
    // read is left out; nothing is raised.
    virtual void LoadAdapters(TNetCfgList& list) = 0;
};

class TNetCfgList {
  public:
    int Count() const { return static_cast<int>(FItem.size()); }
    // 0-based; an index outside the list raises std::out_of_range.
    TNetCfg& Item(int index) { return *FItem.at(static_cast<size_t>(index)); }
    const TNetCfg& Item(int index) const { return *FItem.at(static_cast<size_t>(index)); }

    // Empties the list and fills it again from the source.
    void Refresh(AdapterSource& source);
    void Append(std::unique_ptr<TNetCfg> adapter) { FItem.push_back(std::move(adapter)); }
    void Clear() { FItem.clear(); }

  private:
    std::vector<std::unique_ptr<TNetCfg>> FItem;
};

// "NameServer" text split at commas (quoted entries kept whole); an empty text gives none.
std::vector<std::string> SplitNameServers(std::string_view text);

// The selection rule: the first adapter with a MAC address that is neither empty nor
// "000000000000" is chosen and no later one is looked at; its first mask, first gateway and
// first one or two name servers (joined by ",") replace the defaults where present.
HostNetworkDefaults SelectHostDefaults(const TNetCfgList& adapters);

// Refreshes from the source and selects; every failure is swallowed and leaves the defaults.
HostNetworkDefaults ProbeHostNetworkDefaults(AdapterSource& source);

// The same with this platform's own source (the registry on Windows, the kernel on Linux).
HostNetworkDefaults ProbeHostNetworkDefaults();

} // namespace clientlist
