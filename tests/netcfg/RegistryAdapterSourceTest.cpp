/*
 * Tests the registry-backed adapter source and the host-default probe against a MemoryRegistry
 * that Host fills. Each Adapter describes one card. Host writes its class key, TCP/IP interface
 * values, connection key, Enum friendly name and ARP answer, and RegistryAdapterSource reads them
 * from there. The tests cover which adapter the probe takes, how its DNS text is shaped, the
 * fields an adapter reports, and that wrongly typed values do not escape as errors. They also
 * check how MultiSzToStrings splits a REG_MULTI_SZ buffer.
 */
#include "RegistryAdapterSource.h"
#include "MemoryRegistry.h"
#include "NetCfg.h"

#include <gtest/gtest.h>
#include <optional>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// The paths mix letter case freely, because MemoryRegistry upper-cases every path and name before
// a lookup.
const std::string kClass = "System\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}";
const std::string kTcpip = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";
const std::string kNetwork = "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";

// The defaults describe one adapter the probe takes as it stands, as the "one adapter" case shows.
struct Adapter {
    std::string lowerRange = "ethernet";
    std::vector<std::string> ips = {"192.168.0.10"};
    std::vector<std::string> masks = {"255.255.255.0"};
    // Calling reset leaves DefaultGateway out of the registry entirely. An empty vector instead
    // writes a list holding one empty string.
    std::optional<std::vector<std::string>> gateways = std::vector<std::string>{"192.168.0.1"};
    std::string nameServer = "192.168.0.53";
    bool hasDhcp = true;
    bool arpAnswers = true;
};

// Builds the registry keys of the adapters, numbered 0000, 0001, ... in that order.
struct Host {
    MemoryRegistry registry;
    MemoryArp arp;

    explicit Host(const std::vector<Adapter>& adapters) {
        registry.AddKey(kClass);
        int n = 0;
        for (const Adapter& a : adapters) {
            char sub[16];
            // Subkeys are named 0000, 0001 and so on, in the order of the adapters given.
            std::snprintf(sub, sizeof sub, "%04d", n);
            const std::string id = "{GUID-" + std::to_string(n) + "}";
            registry.Set(kClass + "\\" + sub + "\\Ndi\\Interfaces", "LowerRange", a.lowerRange);
            registry.Set(kClass + "\\" + sub, "DriverDesc", "Adapter " + std::to_string(n));
            registry.Set(kClass + "\\" + sub, "NetCfgInstanceId", id);
            // An empty list is stored as {""}. EncodeMultiSz of {} would give an empty buffer,
            // which ReadMultiString rejects as "no data".
            registry.Set(kTcpip + id, "IPAddress", MultiSz{a.ips.empty() ? std::vector<std::string>{""} : a.ips});
            registry.Set(kTcpip + id, "SubnetMask", MultiSz{a.masks.empty() ? std::vector<std::string>{""} : a.masks});
            if (a.gateways)
                registry.Set(kTcpip + id, "DefaultGateway",
                             MultiSz{a.gateways->empty() ? std::vector<std::string>{""} : *a.gateways});
            registry.Set(kTcpip + id, "NameServer", a.nameServer);
            // Without hasDhcp the value is absent, not written as zero.
            if (a.hasDhcp) registry.Set(kTcpip + id, "EnableDHCP", uint32_t{1});
            // The connection's PnpInstanceID names the Enum key below, which holds the friendly
            // name.
            registry.Set(kNetwork + id + "\\Connection", "Name", "Local Area Connection " + std::to_string(n));
            registry.Set(kNetwork + id + "\\Connection", "PnpInstanceID", "PCI\\DEV_" + std::to_string(n));
            registry.Set("SYSTEM\\CurrentControlSet\\Enum\\PCI\\DEV_" + std::to_string(n), "FriendlyName",
                         "Friendly " + std::to_string(n));
            // Only the first address gets an ARP answer. Its bytes are 00 1A 2B 3C 4D and then
            // 0x50+n, so adapter 0 reads as 001A2B3C4D50. The length 5 is needed because the
            // literal begins with a NUL.
            if (a.arpAnswers && !a.ips.empty())
                arp.table[a.ips.front()] = std::string("\x00\x1A\x2B\x3C\x4D", 5) + static_cast<char>(0x50 + n);
            ++n;
        }
    }

    HostNetworkDefaults Probe() {
        RegistryAdapterSource source(registry, arp);
        return ProbeHostNetworkDefaults(source);
    }
};

} // namespace

TEST(RegistryProbe, SelectionRule) {
    struct Case {
        const char* name;
        std::vector<Adapter> adapters;
        std::string gateway, mask, dns;
    };
    Adapter plain;
    Adapter noIp = plain;
    noIp.ips = {};
    Adapter arpFails = plain;
    arpFails.ips = {"192.168.5.5"};
    arpFails.arpAnswers = false;
    Adapter third = plain;
    third.ips = {"10.3.3.3"};
    third.gateways = std::vector<std::string>{"10.3.3.1"};
    third.masks = {"255.0.0.0"};
    third.nameServer = "10.3.3.53";
    Adapter upper = third;
    upper.lowerRange = "Ethernet";
    Adapter twoMedia = plain;
    twoMedia.lowerRange = "ethernet,wlan";
    Adapter noDhcp = plain;
    noDhcp.hasDhcp = false;
    Adapter noGatewayValue = plain;
    noGatewayValue.gateways.reset();
    Adapter noMask = third;
    noMask.masks = {};
    Adapter noServers = plain;
    noServers.nameServer = "";
    Adapter withServers = third;
    auto dnsOf = [&](const std::string& nameServer) {
        Adapter a = plain;
        a.nameServer = nameServer;
        return std::vector<Adapter>{a};
    };
    for (const Case& c : std::vector<Case>{
             {"no adapters", {}, "", "255.255.255.0", ""},
             {"one adapter", {plain}, "192.168.0.1", "255.255.255.0", "192.168.0.53"},
             {"Ethernet in capitals matches", {upper}, "10.3.3.1", "255.0.0.0", "10.3.3.53"},
             {"two media do not match", {twoMedia}, "", "255.255.255.0", ""},
             {"no IP and failed ARP are skipped", {noIp, arpFails, third}, "10.3.3.1", "255.0.0.0", "10.3.3.53"},
             {"missing EnableDHCP leaves the adapter out", {noDhcp, third}, "10.3.3.1", "255.0.0.0", "10.3.3.53"},
             {"missing DefaultGateway leaves the adapter out",
              {noGatewayValue, third},
              "10.3.3.1",
              "255.0.0.0",
              "10.3.3.53"},
             {"empty mask list keeps the default", {noMask}, "10.3.3.1", "255.255.255.0", "10.3.3.53"},
             {"chosen adapter without servers ends the walk",
              {noServers, withServers},
              "192.168.0.1",
              "255.255.255.0",
              ""},
             {"three servers: first two", dnsOf("10.0.0.1,10.0.0.2,10.0.0.3"), "192.168.0.1", "255.255.255.0",
              "10.0.0.1,10.0.0.2"},
             {"blank is no separator", dnsOf("10.0.0.1 10.0.0.2"), "192.168.0.1", "255.255.255.0", "10.0.0.1 10.0.0.2"},
             {"blank after the comma stays", dnsOf("10.0.0.1, 10.0.0.2"), "192.168.0.1", "255.255.255.0",
              "10.0.0.1, 10.0.0.2"},
             {"trailing comma gives an empty second", dnsOf("10.0.0.1,"), "192.168.0.1", "255.255.255.0", "10.0.0.1,"},
         }) {
        // Each case builds its own Host, so no registry keys or ARP log carry over.
        Host host(c.adapters);
        HostNetworkDefaults d = host.Probe();
        EXPECT_EQ(d.gateway, c.gateway) << c.name;
        EXPECT_EQ(d.subnetMask, c.mask) << c.name;
        EXPECT_EQ(d.dns, c.dns) << c.name;
    }
}

// With two addresses, only the first is sent to ARP, yet IPAddress reports both. The MAC comes
// back as twelve upper-case hex digits with no separators.
TEST(RegistryProbe, FirstAddressOfAMultiStringIsAskedAndAdapterFieldsAreRead) {
    Adapter a;
    a.ips = {"192.168.0.10", "10.1.1.1"};
    Host host({a});
    RegistryAdapterSource source(host.registry, host.arp);
    TNetCfgList list;
    list.Refresh(source);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(host.arp.asked, std::vector<std::string>{"192.168.0.10"});
    const TNetCfg& adapter = list.Item(0);
    EXPECT_EQ(adapter.MACAddress(), "001A2B3C4D50");
    EXPECT_EQ(adapter.IPAddress(), (std::vector<std::string>{"192.168.0.10", "10.1.1.1"}));
    EXPECT_EQ(adapter.DriverDesc(), "Adapter 0");
    EXPECT_EQ(adapter.FriendlyName(), "Friendly 0");
    EXPECT_EQ(adapter.ConnectionName(), "Local Area Connection 0");
    EXPECT_EQ(adapter.PnpInstanceID(), "PCI\\DEV_0");
    EXPECT_TRUE(adapter.EnableDHCP());
    // An index past the end throws std::out_of_range.
    EXPECT_THROW(list.Item(1), std::out_of_range);
}

TEST(RegistryProbe, WrongValueTypesNeverEscape) {
    Host host({Adapter{}, Adapter{}});
    // The first adapter's name server is an integer, the second's friendly name too.
    host.registry.Set(kTcpip + "{GUID-0}", "NameServer", uint32_t{7});
    host.registry.Set("SYSTEM\\CurrentControlSet\\Enum\\PCI\\DEV_1", "FriendlyName", uint32_t{7});
    RegistryAdapterSource source(host.registry, host.arp);
    TNetCfgList list;
    list.Refresh(source);
    // Adapter 0, with its integer NameServer, is left out of the list. Adapter 1 stays, and its
    // integer FriendlyName gives way to DriverDesc.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0).FriendlyName(), "Adapter 1"); // falls back to DriverDesc
}

// Each pair of bytes is one UTF-16 LE unit, so "a\0b\0" decodes to "ab".
TEST(MultiSzToStrings, StopsAtTheEmptyStringAndTheBufferEnd) {
    struct Case {
        std::string buffer;
        std::vector<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{
             {EncodeMultiSz({"a", "bc"}), {"a", "bc"}},
             {EncodeMultiSz({"a", "", "b"}), {"a"}}, // the first empty string ends it
             {std::string("a\0b\0", 4), {"ab"}},     // no terminator at all
             {std::string("a\0b\0\0", 5), {"ab"}},   // odd trailing byte ignored
             {std::string(" \0x\0\0\0", 6), {" x"}}, // kept without trimming
             {"", {}},
         }) {
        // The list starts as {"stale"}, so each case also checks that the result replaces the
        // list's contents instead of appending to them.
        std::vector<std::string> list = {"stale"};
        MultiSzToStrings(c.buffer, list);
        EXPECT_EQ(list, c.expected);
    }
}
