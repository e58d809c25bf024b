/*
 * Lists the wired Ethernet interfaces the kernel reports under /sys/class/net and turns each into
 * a TNetCfg, in interface-index order. The interface names come from the directory listing.
 * Addresses come from the injected addresses_ function, default gateways from /proc/net/route, and
 * name servers from the resolver files. All of these are read once and shared by every adapter.
 * Every path goes through Path, so a test can point root_ at a fake tree.
 */
#include "LinuxAdapterSource.h"

#include "IPv4.h"
#include "TextUtil.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/stat.h>

namespace clientlist {

namespace {

// The type file holds the link type as a decimal number followed by a newline, such as "1\n",
// which atoi reads as 1.
constexpr int kArphrdEther = 1; // link type of Ethernet in /sys/class/net/*/type
// Flags bit of a /proc/net/route line that marks a route through a gateway.
constexpr unsigned kRtfGateway = 0x2;

// On an open failure, content keeps its old value and the result is false. Otherwise the whole
// file replaces content.
bool ReadSmallFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    return !in.bad();
}

// Follows symlinks, so a link to a missing target counts as absent.
bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// An unreadable directory yields an empty list. Names come in readdir order, which is why
// LoadAdapters sorts them afterwards.
std::vector<std::string> ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// "00:1a:2b:3c:4d:5e" -> "001A2B3C4D5E"; anything unreadable or all zeros -> "000000000000".
std::string MacFromSysfs(const std::string& text) {
    // Trim drops the trailing newline that sysfs writes. Colons are skipped, so
    // "00:1a:2b:3c:4d:5e\n" gives "001a2b3c4d5e", which becomes "001A2B3C4D5E".
    std::string digits;
    for (char c : Trim(text)) {
        if (c == ':') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return "000000000000";
        digits += c;
    }
    if (digits.size() != 12) return "000000000000";
    return UpperCase(digits);
}

// inet_pton returns 1 only for a complete dotted IPv4 address, so IPv6 entries such as "::1" are
// rejected.
bool IsIPv4(const std::string& text) {
    in_addr parsed{};
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

// The index is the interface's ifindex and serves only as the sort key.
struct InterfaceInfo {
    std::string name;
    long index = 0;
};

} // namespace

// getifaddrs failure gives an empty list. Alias entries such as "eth0:1" keep their own names. An
// entry without a netmask gets an empty mask, because the buffer starts zeroed. The list must be
// freed after the copies are made.
std::vector<InterfaceAddress> KernelIPv4Addresses() {
    std::vector<InterfaceAddress> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return result;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !entry->ifa_name) continue;
        char address[INET_ADDRSTRLEN] = {};
        char mask[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr, address, sizeof address);
        if (entry->ifa_netmask)
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(entry->ifa_netmask)->sin_addr, mask, sizeof mask);
        result.push_back({entry->ifa_name, address, mask});
    }
    freeifaddrs(list);
    return result;
}

// Only the first two words of a line count. Comment lines and lines of fewer than two words are
// skipped. Non-IPv4 servers are dropped.
std::vector<std::string> ResolvConfNameServers(const std::string& text) {
    std::vector<std::string> servers;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword, address;
        if (!(words >> keyword >> address) || keyword != "nameserver") continue;
        if (IsIPv4(address)) servers.push_back(address);
    }
    return servers;
}

// A root of "/" or "" leaves the path as it is. A root of "/tmp/r/" drops its trailing slash,
// giving "/tmp/r/sys/class/net".
std::string LinuxAdapterSource::Path(const std::string& relative) const {
    if (root_.empty() || root_ == "/") return relative;
    return (root_.back() == '/' ? root_.substr(0, root_.size() - 1) : root_) + relative;
}

// The first file is used only if it names at least one IPv4 server; otherwise /etc/resolv.conf is
// read. When both are missing, the result is empty.
std::vector<std::string> LinuxAdapterSource::NameServers() const {
    std::string text;
    if (ReadSmallFile(Path("/run/systemd/resolve/resolv.conf"), text)) {
        std::vector<std::string> upstream = ResolvConfNameServers(text);
        if (!upstream.empty()) return upstream;
    }
    if (!ReadSmallFile(Path("/etc/resolv.conf"), text)) return {};
    return ResolvConfNameServers(text);
}

// Interfaces whose type or ifindex cannot be read are skipped, as are non-Ethernet ones. Those
// with a wireless or phy80211 entry are skipped too.
void LinuxAdapterSource::LoadAdapters(TNetCfgList& list) {
    const std::string netDir = Path("/sys/class/net");
    std::vector<InterfaceInfo> wired;
    for (const std::string& name : ListDirectory(netDir)) {
        const std::string dir = netDir + "/" + name;
        std::string type, index;
        if (!ReadSmallFile(dir + "/type", type) || !ReadSmallFile(dir + "/ifindex", index)) continue;
        if (std::atoi(type.c_str()) != kArphrdEther) continue;
        if (Exists(dir + "/wireless") || Exists(dir + "/phy80211")) continue;
        wired.push_back({name, std::atol(index.c_str())});
    }
    // Ties on index fall back to the name, so the order does not depend on readdir.
    std::sort(wired.begin(), wired.end(), [](const InterfaceInfo& a, const InterfaceInfo& b) {
        return a.index != b.index ? a.index < b.index : a.name < b.name;
    });
    // With no wired interface, the address, resolver and route reads are skipped entirely.
    if (wired.empty()) return;

    const std::vector<InterfaceAddress> addresses = addresses_();
    const std::vector<std::string> nameServers = NameServers();
    std::string routes;
    // If the route table cannot be read, routes stays empty, and no adapter gets a gateway.
    ReadSmallFile(Path("/proc/net/route"), routes);

    for (const InterfaceInfo& info : wired) {
        auto adapter = std::make_unique<TNetCfg>();
        const std::string dir = netDir + "/" + info.name;
        adapter->SetNetCfgInstanceId(info.name);
        adapter->SetConnectionName(info.name);
        adapter->SetFriendlyName(info.name);
        std::string driver;
        char target[512];
        // readlink does not add a terminator, so exactly n bytes are taken. If there is no slash,
        // rfind gives npos, and npos + 1 is 0, so the whole target is kept. A link ending
        // "/drivers/e1000e" gives "e1000e".
        ssize_t n = readlink((dir + "/device/driver").c_str(), target, sizeof target - 1);
        if (n > 0) {
            driver.assign(target, static_cast<size_t>(n));
            driver = driver.substr(driver.rfind('/') + 1);
        }
        adapter->SetDriverDesc(driver);
        std::string operstate;
        adapter->SetActiveService(ReadSmallFile(dir + "/operstate", operstate) && Trim(operstate) == "up");

        for (const InterfaceAddress& a : addresses) {
            // The rfind call tests for a prefix, so "eth0" takes "eth0" and "eth0:1" but not
            // "eth01".
            if (a.interfaceName != info.name && a.interfaceName.rfind(info.name + ":", 0) != 0) continue;
            adapter->IPAddress().push_back(a.address);
            adapter->SubnetMask().push_back(a.mask);
        }

        // Default routes of this interface: destination and mask 0, gateway flag set. The
        // gateway is the address in network byte order written as a host-order hex number.
        std::istringstream routeLines(routes);
        std::string line;
        // The first line holds the column titles.
        std::getline(routeLines, line); // header
        while (std::getline(routeLines, line)) {
            std::istringstream fields(line);
            std::string iface, destination, gateway, flags, refCnt, use, metric, mask;
            // Lines with fewer than eight fields are ignored.
            if (!(fields >> iface >> destination >> gateway >> flags >> refCnt >> use >> metric >> mask)) continue;
            if (iface != info.name || destination != "00000000" || mask != "00000000") continue;
            unsigned long flagBits = std::strtoul(flags.c_str(), nullptr, 16);
            if (!(flagBits & kRtfGateway)) continue;
            // The hex text is parsed as it stands, and the byte order is left to NetIntToIPv4.
            uint32_t value = static_cast<uint32_t>(std::strtoul(gateway.c_str(), nullptr, 16));
            adapter->DefaultGateway().push_back(NetIntToIPv4(value));
        }

        adapter->NameServer() = nameServers;

        // The Linux counterpart of asking ARP for the adapter's own address: the
        // interface's hardware address, known only once it has an address.
        if (!adapter->IPAddress().empty()) {
            std::string address;
            // If the address file cannot be read, the zero MAC is used.
            adapter->SetMACAddress(ReadSmallFile(dir + "/address", address) ? MacFromSysfs(address) : "000000000000");
        }
        // The list takes ownership of the adapter.
        list.Append(std::move(adapter));
    }
}

// Uses the real root and the kernel's address list.
HostNetworkDefaults ProbeHostNetworkDefaults() {
    LinuxAdapterSource source;
    return ProbeHostNetworkDefaults(source);
}

} // namespace clientlist
