/*
 * Runs LinuxAdapterSource against a fake root directory that holds /sys/class/net entries, a
 * routing table and resolver files, with interface addresses supplied by a lambda instead of the
 * machine. TNetCfgList::Refresh turns the source into an ordered adapter list. SelectHostDefaults
 * or ProbeHostNetworkDefaults then reduce that list to one gateway, one mask and one DNS string.
 * The tests cover which interfaces are kept and in what order, the fallbacks when files are
 * missing or malformed, and one check on the real machine.
 */
#include "LinuxAdapterSource.h"
#include "NetCfg.h"
#include "TestSupport.h"

#include <arpa/inet.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// A fake root with /sys/class/net entries, a routing table and resolver files.
struct FakeRoot {
    TempDir dir;

    // Creates one interface's directory with the files the source reads. operstate is always "up".
    // wireless adds an empty wireless subdirectory, and the first test shows that this alone is
    // enough to leave the interface out.
    void Interface(const std::string& name, int index, int type, const std::string& mac, bool wireless = false) {
        const std::string base = dir / ("sys/class/net/" + name);
        std::filesystem::create_directories(base);
        WriteFile(base + "/ifindex", std::to_string(index) + "\n");
        WriteFile(base + "/type", std::to_string(type) + "\n");
        WriteFile(base + "/address", mac + "\n");
        WriteFile(base + "/operstate", "up\n");
        if (wireless) std::filesystem::create_directories(base + "/wireless");
    }
    void File(const std::string& relative, const std::string& content) {
        std::filesystem::create_directories(std::filesystem::path(dir / relative).parent_path());
        WriteFile(dir / relative, content);
    }
};

// Three rows in the routing table's tab-separated layout after its header line: two for eth1 and
// one for eth0. The first test expects exactly one gateway per interface, so only one of eth1's
// two rows yields a gateway.
const char* kRoutes = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                      "eth1\t00000000\t0103030A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                      "eth1\t0003030A\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                      "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";

} // namespace

TEST(LinuxProbe, WiredInterfacesInIndexOrderWithAddressesRoutesAndServers) {
    FakeRoot root;
    // lo, whose type differs from the rest, and wlan0, marked wireless, are the entries the list
    // must leave out. The other three must come out as eth0, eth1, dummy0, following ifindex 3, 4,
    // 5, even though eth1 is created before eth0.
    root.Interface("lo", 1, 772, "00:00:00:00:00:00");
    root.Interface("wlan0", 2, 1, "aa:aa:aa:aa:aa:aa", true);
    root.Interface("eth1", 4, 1, "00:1a:2b:3c:4d:5f");
    root.Interface("eth0", 3, 1, "00:1a:2b:3c:4d:5e");
    root.Interface("dummy0", 5, 1, "00:00:00:00:00:00");
    root.File("proc/net/route", kRoutes);
    // The stub resolver file lists only a local address, and the systemd upstream file below
    // supplies the servers. Its comment line and the IPv6 entry fe80::1 do not appear in the
    // expected NameServer list.
    root.File("etc/resolv.conf", "nameserver 127.0.0.53\noptions edns0\n");
    root.File("run/systemd/resolve/resolv.conf", "# upstream\nnameserver 10.0.0.53\nnameserver fe80::1\n"
                                                 "nameserver 10.0.0.54\nnameserver 10.0.0.55\n");
    // The lambda replaces the machine's address query. wlan0 is given an address and still drops
    // out, so leaving it out does not depend on it lacking one.
    LinuxAdapterSource source(root.dir.path(), [] {
        return std::vector<InterfaceAddress>{{"eth1", "10.3.3.3", "255.255.255.0"},
                                             {"wlan0", "192.168.9.9", "255.255.255.0"},
                                             {"dummy0", "172.16.0.1", "255.255.0.0"},
                                             {"eth0", "192.168.0.10", "255.255.0.0"}};
    });
    TNetCfgList list;
    list.Refresh(source);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(0).NetCfgInstanceId(), "eth0");
    EXPECT_EQ(list.Item(0).MACAddress(), "001A2B3C4D5E");
    EXPECT_EQ(list.Item(0).DefaultGateway(), std::vector<std::string>{"192.168.0.1"});
    EXPECT_EQ(list.Item(1).NetCfgInstanceId(), "eth1");
    EXPECT_EQ(list.Item(1).DefaultGateway(), std::vector<std::string>{"10.3.3.1"});
    // dummy0 has no route, still counts as an adapter, and its MAC is reported as twelve uppercase
    // hex digits without separators.
    EXPECT_EQ(list.Item(2).MACAddress(), "000000000000");
    EXPECT_EQ(list.Item(0).NameServer(), (std::vector<std::string>{"10.0.0.53", "10.0.0.54", "10.0.0.55"}));

    // The host defaults take the gateway and mask of eth0, the first adapter in the list, and only
    // the first two of its three name servers, joined by a comma.
    HostNetworkDefaults host = SelectHostDefaults(list);
    EXPECT_EQ(host.gateway, "192.168.0.1");
    EXPECT_EQ(host.subnetMask, "255.255.0.0");
    EXPECT_EQ(host.dns, "10.0.0.53,10.0.0.54");
}

TEST(LinuxProbe, InterfaceWithoutAddressIsSkippedAndPlainResolvConfServes) {
    FakeRoot root;
    root.Interface("eth0", 2, 1, "00:1a:2b:3c:4d:5e");
    root.Interface("eth1", 3, 1, "00:1a:2b:3c:4d:5f");
    root.File("etc/resolv.conf", "nameserver 8.8.8.8\n");
    LinuxAdapterSource source(root.dir.path(), [] {
        return std::vector<InterfaceAddress>{{"eth1", "10.1.1.1", "255.0.0.0"}};
    });
    // eth0 gets no address from the lambda, so the mask comes from eth1. With no systemd resolver
    // file present, etc/resolv.conf is read directly.
    HostNetworkDefaults host = ProbeHostNetworkDefaults(source);
    EXPECT_EQ(host.gateway, ""); // no routing table at all
    EXPECT_EQ(host.subnetMask, "255.0.0.0");
    EXPECT_EQ(host.dns, "8.8.8.8");
}

// Every input is broken: eth0's type is not a number, broken has no type file, resolv.conf is a
// directory, and no address is returned. The probe still answers, with an empty gateway, empty DNS
// and the mask 255.255.255.0.
TEST(LinuxProbe, MissingOrBrokenFilesFallBackToTheDefaults) {
    FakeRoot root;
    root.File("sys/class/net/eth0/type", "not a number");
    root.File("sys/class/net/broken/ifindex", "7");                    // no type file
    std::filesystem::create_directories(root.dir / "etc/resolv.conf"); // a directory, unreadable as a file
    LinuxAdapterSource source(root.dir.path(), [] { return std::vector<InterfaceAddress>{}; });
    HostNetworkDefaults host = ProbeHostNetworkDefaults(source);
    EXPECT_EQ(host.gateway, "");
    EXPECT_EQ(host.subnetMask, "255.255.255.0");
    EXPECT_EQ(host.dns, "");

    // A root that does not exist gives the same mask; this constructor is called without an
    // address function.
    LinuxAdapterSource nothing("/nonexistent-root-for-test");
    EXPECT_EQ(ProbeHostNetworkDefaults(nothing).subnetMask, "255.255.255.0");
}

TEST(LinuxProbe, RealMachineAnswersWithADottedMask) {
    // Uses the default source on the real host. Whatever it finds or falls back to, inet_pton must
    // accept the mask as a dotted IPv4 address.
    HostNetworkDefaults host = ProbeHostNetworkDefaults();
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, host.subnetMask.c_str(), &parsed), 1) << host.subnetMask;
}
