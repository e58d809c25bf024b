/*
 * Reads Ethernet adapters from the registry and ARP through the registry_ and arp_ members.
 * LoadAdapters keeps each subkey of the adapter class key whose Ndi\Interfaces LowerRange matches
 * "ethernet". LoadFromRegistry then follows the instance id to the TCP/IP and connection keys, the
 * connection's PnpInstanceID to the device key, and the first IP address to an ARP lookup for the
 * MAC. A key that cannot be opened leaves its fields unset.
 */
#include "RegistryAdapterSource.h"

#include "TextCodec.h"
#include "TextUtil.h"

#include "InetAddress.h" // inet_addr, as on every platform

#include <cstdio>

namespace clientlist {

namespace {

const std::string kAdapterClassKey =
    "System\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}";
const std::string kAdapterClassKeyPrefix = kAdapterClassKey + "\\";
const std::string kInterfacesSuffix = "\\Ndi\\Interfaces";
const std::string kTcpipInterfacePrefix = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";
const std::string kConnectionPrefix =
    "SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
const std::string kConnectionSuffix = "\\Connection";
const std::string kDevicePrefix = "SYSTEM\\CurrentControlSet\\Enum\\";
const std::string kDeviceControlSuffix = "\\Control";
const std::string kMediumFilter = "ethernet";
const std::string kFailedMac = "000000000000";

} // namespace

// Reads registry multi-string data as UTF-16LE. Each string ends at a zero unit and an empty
// string ends the list, so units 'a',0,'b','c',0,0 give {"a", "bc"}. The list is cleared first,
// and a string that does not decode becomes "?".
void MultiSzToStrings(std::string_view buffer, std::vector<std::string>& list) {
    list.clear();
    const size_t units = buffer.size() / 2; // a trailing odd byte is no whole character
    size_t start = 0;
    while (start < units) {
        size_t end = start;
        while (end < units && (buffer[2 * end] != 0 || buffer[2 * end + 1] != 0)) ++end;
        if (end == start) break; // the empty string that ends the value
        try {
            list.push_back(DecodeText(buffer.substr(2 * start, 2 * (end - start)), TextEncoding::Utf16LE));
        } catch (const TextDecodeError&) {
            list.push_back("?");
        }
        start = end + 1;
    }
}

void RegistryAdapterSource::LoadAdapters(TNetCfgList& list) {
    std::unique_ptr<RegistryKey> classKey = registry_.OpenReadOnly(kAdapterClassKey);
    if (!classKey) return;
    std::vector<std::string> names = classKey->SubkeyNames();
    classKey.reset();

    for (const std::string& name : names) {
        std::unique_ptr<RegistryKey> interfaces =
            registry_.OpenReadOnly(kAdapterClassKeyPrefix + name + kInterfacesSuffix);
        if (!interfaces) continue;
        try {
            // Append comes last, so an adapter whose reading throws part-way is never added.
            if (!SameText(interfaces->ReadString("LowerRange"), kMediumFilter)) continue;
            auto adapter = std::make_unique<TNetCfg>();
            LoadFromRegistry(*adapter, kAdapterClassKeyPrefix + name);
            list.Append(std::move(adapter));
        } catch (const std::exception&) {
            // This adapter is left out; the walk goes on.
        }
    }
}

void RegistryAdapterSource::LoadFromRegistry(TNetCfg& adapter, const std::string& regPath) const {
    std::unique_ptr<RegistryKey> key = registry_.OpenReadOnly(regPath);
    if (!key) return;
    adapter.SetDriverDesc(key->ReadString("DriverDesc"));
    adapter.SetNetCfgInstanceId(key->ReadString("NetCfgInstanceId"));
    // The order matters: NetCfgInstanceId must be read before the next two keys are named, and
    // ReadConnection sets the PnpInstanceID that ReadDeviceInfo's path needs.
    ReadTcpipParameters(adapter, kTcpipInterfacePrefix + adapter.NetCfgInstanceId());
    ReadConnection(adapter, kConnectionPrefix + adapter.NetCfgInstanceId() + kConnectionSuffix);
    ReadDeviceInfo(adapter, kDevicePrefix + adapter.PnpInstanceID());
    // Without an IP address no ARP lookup is made and the MAC stays empty, which the host
    // selection skips.
    if (!adapter.IPAddress().empty()) adapter.SetMACAddress(GetMacAddressByIP(adapter.IPAddress().front()));
}

void RegistryAdapterSource::ReadTcpipParameters(TNetCfg& adapter, const std::string& path) const {
    std::unique_ptr<RegistryKey> key = registry_.OpenReadOnly(path);
    if (!key) return;
    MultiSzToStrings(key->ReadMultiString("IPAddress"), adapter.IPAddress());
    MultiSzToStrings(key->ReadMultiString("SubnetMask"), adapter.SubnetMask());
    MultiSzToStrings(key->ReadMultiString("DefaultGateway"), adapter.DefaultGateway());
    adapter.NameServer() = SplitNameServers(key->ReadString("NameServer"));
    adapter.SetEnableDHCP(key->ReadInteger("EnableDHCP") != 0);
}

void RegistryAdapterSource::ReadConnection(TNetCfg& adapter, const std::string& path) const {
    std::unique_ptr<RegistryKey> key = registry_.OpenReadOnly(path);
    if (!key) return;
    adapter.SetConnectionName(key->ReadString("Name"));
    adapter.SetPnpInstanceID(key->ReadString("PnpInstanceID"));
}

void RegistryAdapterSource::ReadDeviceInfo(TNetCfg& adapter, const std::string& path) const {
    std::unique_ptr<RegistryKey> key = registry_.OpenReadOnly(path);
    if (!key) return;
    std::string friendly;
    try {
        friendly = key->ReadString("FriendlyName");
    } catch (const RegistryReadError&) {
        friendly.clear();
    }
    // A missing or empty FriendlyName falls back to DriverDesc, which is why DriverDesc is read
    // first.
    adapter.SetFriendlyName(friendly.empty() ? adapter.DriverDesc() : friendly);
    std::unique_ptr<RegistryKey> control = registry_.OpenReadOnly(path + kDeviceControlSuffix);
    // Any non-empty ActiveService value marks the adapter active; without a Control key the flag
    // keeps its default.
    if (control) adapter.SetActiveService(!control->ReadString("ActiveService").empty());
}

std::string RegistryAdapterSource::GetMacAddressByIP(const std::string& ip) const {
    // inet_addr needs narrow bytes, so the text is converted to the ANSI code page first.
    uint32_t destination = inet_addr(EncodeText(ip, TextEncoding::Ansi).c_str());
    uint8_t mac[6] = {};
    if (!arp_.SendArp(destination, mac)) return kFailedMac;
    char text[13];
    // Each byte prints as two upper-case hex digits, so 12 digits plus the terminator fill text
    // exactly; bytes 00 1A 2B 3C 4D 5E give "001A2B3C4D5E".
    std::snprintf(text, sizeof text, "%2.2X%2.2X%2.2X%2.2X%2.2X%2.2X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

} // namespace clientlist
