// The machine's registry and IP Helper behind the probe's interfaces.
#include "WindowsRegistry.h"

// windows.h first: the other system headers build on it.
#include <windows.h>

#include <iphlpapi.h>

#include <cstring>

namespace clientlist {

namespace {

// MultiByteToWideChar treats a zero input length as an error, so empty input returns early. The
// first call only sizes the output, and the second one fills it.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The length is passed explicitly, so text need not end in a terminator, and none is copied.
std::string Narrow(const wchar_t* text, size_t length) {
    if (length == 0) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
    return out;
}

// Owns the handle and closes it on destruction.
class WinKey : public RegistryKey {
  public:
    explicit WinKey(HKEY key) : key_(key) {}
    ~WinKey() override { RegCloseKey(key_); }

    std::vector<std::string> SubkeyNames() const override {
        std::vector<std::string> names;
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            // Reset on every pass: the call overwrites length with the name's length, excluding
            // the terminator. 256 covers the registry's 255-character key names.
            DWORD length = 256;
            // Enumeration stops on the first failure of any kind, including the normal end of the
            // list.
            if (RegEnumKeyExW(key_, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            names.push_back(Narrow(name, length));
        }
        return names;
    }

    std::string ReadString(const std::string& valueName) const override {
        DWORD type = 0, size = 0;
        std::wstring wname = Wide(valueName);
        // The first query reads only the type and byte size. An absent value gives "".
        if (RegQueryValueExW(key_, wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            throw RegistryReadError("invalid data type for '" + valueName + "'");
        // One extra character ensures a terminator even when the stored data has none.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key_, wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
            ERROR_SUCCESS)
            return {};
        // Counts only up to the first NUL within the reported size. For example, 10 bytes holding
        // "abcd\0" is 5 characters, giving a length of 4.
        size_t length = 0;
        while (length < size / sizeof(wchar_t) && data[length]) ++length;
        return Narrow(data.data(), length);
    }

    std::string ReadMultiString(const std::string& valueName) const override {
        DWORD type = 0, size = 0;
        std::wstring wname = Wide(valueName);
        if (RegQueryValueExW(key_, wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
            throw RegistryReadError("cannot read '" + valueName + "'");
        // Binary and other types pass this check, and their bytes are returned unchanged.
        if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_DWORD)
            throw RegistryReadError("invalid data type for '" + valueName + "'");
        std::string data(size, '\0');
        if (RegQueryValueExW(key_, wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
            ERROR_SUCCESS)
            throw RegistryReadError("cannot read '" + valueName + "'");
        // The second query may report fewer bytes than the first.
        data.resize(size);
        return data;
    }

    uint32_t ReadInteger(const std::string& valueName) const override {
        DWORD type = 0, value = 0, size = sizeof value;
        std::wstring wname = Wide(valueName);
        // Only four bytes fit, so a larger value makes the query fail, and this throws just like
        // an absent or non-DWORD value.
        if (RegQueryValueExW(key_, wname.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD)
            throw RegistryReadError("cannot read '" + valueName + "'");
        return value;
    }

  private:
    HKEY key_;
};

class WinRegistry : public Registry {
  public:
    std::unique_ptr<RegistryKey> OpenReadOnly(const std::string& path) const override {
        HKEY key = nullptr;
        // Handles are opened only under HKEY_LOCAL_MACHINE with KEY_READ. On failure nullptr is
        // returned, and on success the handle passes to WinKey.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, Wide(path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
        return std::make_unique<WinKey>(key);
    }
};

class WinArp : public ArpResolver {
  public:
    bool SendArp(uint32_t destination, uint8_t (&mac)[6]) const override {
        // Eight bytes, enough room for a 6-byte MAC. A source address of 0 lets the system choose
        // the interface.
        ULONG buffer[2] = {};
        ULONG length = 6;
        if (::SendARP(destination, 0, buffer, &length) != NO_ERROR) return false;
        std::memcpy(mac, buffer, 6);
        return true;
    }
};

} // namespace

const Registry& WindowsRegistry() {
    // Built on first use and shared by all callers; it holds no state.
    static const WinRegistry registry;
    return registry;
}

const ArpResolver& WindowsArp() {
    static const WinArp arp;
    return arp;
}

// Binds the generic probe to the machine's registry and ARP.
HostNetworkDefaults ProbeHostNetworkDefaults() {
    RegistryAdapterSource source(WindowsRegistry(), WindowsArp());
    return ProbeHostNetworkDefaults(source);
}

} // namespace clientlist
