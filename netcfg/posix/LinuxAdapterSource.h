// The Linux way to find adapters: the kernel's view of its network interfaces (/sys, /proc,
// getifaddrs) and the resolver configuration. Wired Ethernet interfaces only, in
// interface-index order. The root directory can be moved for tests.
#pragma once

#include "NetCfg.h"

#include <functional>
#include <string>
#include <vector>

namespace clientlist {

struct InterfaceAddress {
    std::string interfaceName;
    std::string address; // dotted IPv4
    std::string mask;    // dotted IPv4
};

// The host's IPv4 addresses from getifaddrs, in the kernel's order.
std::vector<InterfaceAddress> KernelIPv4Addresses();

// IPv4 name servers of a resolv.conf text, in file order.
std::vector<std::string> ResolvConfNameServers(const std::string& text);

class LinuxAdapterSource : public AdapterSource {
  public:
    explicit LinuxAdapterSource(std::string root = "/",
                                std::function<std::vector<InterfaceAddress>()> addresses = KernelIPv4Addresses)
        : root_(std::move(root)), addresses_(std::move(addresses)) {}

    void LoadAdapters(TNetCfgList& list) override;

    // The name servers the machine really uses: the upstream servers of systemd-resolved
    // when it runs, else those of /etc/resolv.conf.
    std::vector<std::string> NameServers() const;

  private:
    std::string Path(const std::string& relative) const;

    std::string root_;
    std::function<std::vector<InterfaceAddress>()> addresses_;
};

} // namespace clientlist
