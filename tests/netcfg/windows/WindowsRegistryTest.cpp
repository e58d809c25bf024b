// The probe on the machine's own registry. The test writes an adapter's keys under
// HKEY_LOCAL_MACHINE, so it runs only under Wine, whose registry is a scratch copy; ARP is a
// fake (Wine does not answer it), as the registry walk is what is checked here.
#include "WindowsRegistry.h"
#include "../MemoryRegistry.h"
#include "NetCfg.h"
#include "RegistryAdapterSource.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Registry paths the adapter walk reads: the network adapter class key, the per-interface TCP/IP
// parameters and the network connection entries. kId is the adapter GUID that ties them together,
// and 0977 is the class subkey the test occupies.
const std::wstring kClass = L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}";
const std::wstring kTcpip = L"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";
const std::wstring kNetwork = L"SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
const std::wstring kId = L"{C11E7715-0000-4000-8000-000000000001}";
const std::wstring kClassEntry = kClass + L"\\0977";

// Wine's ntdll exports wine_get_version and Windows does not, so finding that export tells the
// test it may write HKEY_LOCAL_MACHINE.
bool UnderWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

void SetValue(const std::wstring& key, const wchar_t* name, DWORD type, const std::wstring& data) {
    HKEY handle = nullptr;
    // ASSERT_EQ inside a void helper returns only from the helper, so the calling test goes on
    // after a failed create.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr), 0);
    const DWORD size = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(RegSetValueExW(handle, name, 0, type, reinterpret_cast<const BYTE*>(data.c_str()), size), 0);
    RegCloseKey(handle);
}

void SetDword(const std::wstring& key, const wchar_t* name, DWORD value) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr), 0);
    EXPECT_EQ(RegSetValueExW(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value), 0);
    RegCloseKey(handle);
}

// REG_MULTI_SZ data: each entry NUL-terminated, then one more NUL (the string's own).
std::wstring MultiSz(std::initializer_list<const wchar_t*> entries) {
    std::wstring data;
    // Appending L'\0' to a std::wstring keeps it, because the length is tracked separately; the
    // list's final NUL comes from c_str() when SetValue writes size + 1 characters.
    for (const wchar_t* entry : entries) data += std::wstring(entry) + L'\0';
    return data;
}

// Writes one adapter's keys on construction and removes them on destruction, so the scratch
// registry is cleared even when an assertion ends the test early.
class AdapterKeys {
  public:
    AdapterKeys() {
        // The class entry carries an Ndi\Interfaces LowerRange, a description and the
        // NetCfgInstanceId that links it to the TCP/IP and connection keys under kId.
        SetValue(kClassEntry + L"\\Ndi\\Interfaces", L"LowerRange", REG_SZ, L"ethernet");
        SetValue(kClassEntry, L"DriverDesc", REG_SZ, L"Test Ethernet Adapter");
        SetValue(kClassEntry, L"NetCfgInstanceId", REG_SZ, kId);
        // Two addresses and two masks are stored in parallel order. The expectations check that
        // both lists keep that order and that the host mask takes the first one, 255.255.255.128.
        SetValue(kTcpip + kId, L"IPAddress", REG_MULTI_SZ, MultiSz({L"192.0.2.10", L"192.0.2.11"}));
        SetValue(kTcpip + kId, L"SubnetMask", REG_MULTI_SZ, MultiSz({L"255.255.255.128", L"255.255.255.0"}));
        SetValue(kTcpip + kId, L"DefaultGateway", REG_MULTI_SZ, MultiSz({L"192.0.2.1"}));
        SetValue(kTcpip + kId, L"NameServer", REG_SZ, L"192.0.2.53,192.0.2.54,192.0.2.55");
        // EnableDHCP is a DWORD 0 and must read back as false.
        SetDword(kTcpip + kId, L"EnableDHCP", 0);
        // A non-ASCII connection name checks that wide registry text comes back as the same UTF-8
        // string.
        SetValue(kNetwork + kId + L"\\Connection", L"Name", REG_SZ, L"本地连接 网卡二");
        // PnpInstanceID names the Enum key written next, which is where the adapter's FriendlyName
        // is found.
        SetValue(kNetwork + kId + L"\\Connection", L"PnpInstanceID", REG_SZ, L"PCI\\CLIENTLIST_TEST_0977");
        SetValue(L"SYSTEM\\CurrentControlSet\\Enum\\PCI\\CLIENTLIST_TEST_0977", L"FriendlyName", REG_SZ, L"测试网卡");
    }
    ~AdapterKeys() {
        // Each of the four keys gets RegDeleteTreeW and then RegDeleteKeyW, joined by the comma
        // operator, with both results ignored.
        for (const std::wstring& key : {kClassEntry, kTcpip + kId, kNetwork + kId,
                                        std::wstring(L"SYSTEM\\CurrentControlSet\\Enum\\PCI\\CLIENTLIST_TEST_0977")})
            RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str()), RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
    }
};

} // namespace

TEST(WindowsRegistryProbe, ReadsAnAdapterFromTheMachinesRegistry) {
    // Skipped outside Wine because it writes into HKEY_LOCAL_MACHINE.
    if (!UnderWine()) GTEST_SKIP() << "writes HKEY_LOCAL_MACHINE; run under Wine";
    AdapterKeys keys;
    MemoryArp arp;
    arp.table["192.0.2.10"] = std::string("\x00\x1A\x2B\x3C\x4D\x5E", 6);
    RegistryAdapterSource source(WindowsRegistry(), arp);

    TNetCfgList adapters;
    adapters.Refresh(source);
    const TNetCfg* ours = nullptr;
    // Other adapters in the registry may come before this one, so it is found by its instance id
    // rather than by position.
    for (int i = 0; i < adapters.Count(); ++i)
        if (adapters.Item(i).NetCfgInstanceId() == windows::Narrow(kId)) ours = &adapters.Item(i);
    ASSERT_NE(ours, nullptr) << "the adapter written to the registry was not found";
    EXPECT_EQ(ours->DriverDesc(), "Test Ethernet Adapter");
    EXPECT_EQ(ours->ConnectionName(), "本地连接 网卡二");
    EXPECT_EQ(ours->FriendlyName(), "测试网卡");
    EXPECT_EQ(ours->IPAddress(), (std::vector<std::string>{"192.0.2.10", "192.0.2.11"}));
    EXPECT_EQ(ours->SubnetMask(), (std::vector<std::string>{"255.255.255.128", "255.255.255.0"}));
    EXPECT_EQ(ours->DefaultGateway(), (std::vector<std::string>{"192.0.2.1"}));
    EXPECT_FALSE(ours->EnableDHCP());
    EXPECT_EQ(ours->MACAddress(), "001A2B3C4D5E");

    // The host defaults use the first gateway, the first mask and the first two of the three name
    // servers.
    const HostNetworkDefaults host = ProbeHostNetworkDefaults(source);
    EXPECT_EQ(host.gateway, "192.0.2.1");
    EXPECT_EQ(host.subnetMask, "255.255.255.128");
    EXPECT_EQ(host.dns, "192.0.2.53,192.0.2.54");
}

TEST(WindowsRegistryProbe, AMissingKeyIsNoAdapter) {
    // A key that does not exist opens as nullptr rather than throwing.
    EXPECT_EQ(WindowsRegistry().OpenReadOnly("SYSTEM\\CurrentControlSet\\NoSuchKeyForClientlistTests"), nullptr);
}
