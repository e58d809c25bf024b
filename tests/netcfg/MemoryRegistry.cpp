/*
 * Provides the in-memory registry and ARP resolver the network-probe tests use. MemoryRegistry
 * keeps keys in a map by upper-cased path. Set creates a key and its parents through AddKey, and
 * OpenReadOnly wraps a found key in a MemoryKey that looks values up by upper-cased name. Each
 * read throws RegistryReadError on a wrong type, and on a missing value where that reader requires
 * one. MemoryArp answers from its table and logs every address it is asked.
 */
#include "MemoryRegistry.h"

#include "TextCodec.h"
#include "TextUtil.h"

#ifdef _WIN32
#include <winsock2.h> // inet_addr and inet_ntoa, as on every platform
#else
#include <arpa/inet.h>
#endif
#include <cstring>

namespace clientlist::test {

namespace {

class MemoryKey : public RegistryKey {
  public:
    // Holds a reference into the registry's map, so it must not outlive the MemoryRegistry.
    // Insertions into std::map do not move entries, so later Set calls leave it valid.
    explicit MemoryKey(const MemoryRegistry::Key& key) : key_(key) {}
    std::vector<std::string> SubkeyNames() const override { return key_.subkeys; }

    // A missing value reads as an empty string, but a value of another type throws.
    std::string ReadString(const std::string& name) const override {
        const RegistryValue* v = Find(name);
        if (!v) return "";
        if (auto s = std::get_if<std::string>(v)) return *s;
        throw RegistryReadError("invalid data type for '" + name + "'");
    }
    // Unlike ReadString, a missing value throws here. A MultiSz is encoded back into its buffer,
    // and RawBinary bytes are returned unchanged. Either one throws "no data" when empty, as an
    // empty entry list encodes to.
    std::string ReadMultiString(const std::string& name) const override {
        const RegistryValue* v = Find(name);
        if (!v) throw RegistryReadError("no value '" + name + "'");
        if (auto m = std::get_if<MultiSz>(v)) {
            std::string data = EncodeMultiSz(m->entries);
            if (data.empty()) throw RegistryReadError("no data");
            return data;
        }
        if (auto raw = std::get_if<RawBinary>(v)) {
            if (raw->bytes.empty()) throw RegistryReadError("no data");
            return raw->bytes;
        }
        throw RegistryReadError("invalid data type for '" + name + "'");
    }
    // Only a uint32_t value is read. A missing value and a value of another type throw the same
    // error.
    uint32_t ReadInteger(const std::string& name) const override {
        const RegistryValue* v = Find(name);
        if (v)
            if (auto n = std::get_if<uint32_t>(v)) return *n;
        throw RegistryReadError("cannot read '" + name + "'");
    }

  private:
    const RegistryValue* Find(const std::string& name) const {
        auto it = key_.values.find(UpperCase(name));
        return it == key_.values.end() ? nullptr : &it->second;
    }
    const MemoryRegistry::Key& key_;
};

} // namespace

// For {"a"}: 'a',0 in UTF-16 LE, two NULs ending the entry, then two more ending the list, six
// bytes. An empty list gives an empty buffer.
std::string EncodeMultiSz(const std::vector<std::string>& entries) {
    std::string data;
    for (const auto& e : entries) data += EncodeText(e, TextEncoding::Utf16LE) + std::string(2, '\0');
    if (!entries.empty()) data += std::string(2, '\0');
    return data;
}

// The early return keeps a parent's subkey list free of duplicates. A new key is created, then its
// parent recursively, then its last component is appended in its original case, so subkeys keep
// the order of their creation.
void MemoryRegistry::AddKey(const std::string& path) {
    std::string upper = UpperCase(path);
    if (keys_.count(upper)) return;
    keys_[upper];
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return;
    AddKey(path.substr(0, slash));
    keys_[UpperCase(path.substr(0, slash))].subkeys.push_back(path.substr(slash + 1));
}

void MemoryRegistry::Set(const std::string& path, const std::string& name, RegistryValue value) {
    AddKey(path);
    keys_[UpperCase(path)].values[UpperCase(name)] = std::move(value);
}

std::unique_ptr<RegistryKey> MemoryRegistry::OpenReadOnly(const std::string& path) const {
    auto it = keys_.find(UpperCase(path));
    if (it == keys_.end()) return nullptr;
    return std::make_unique<MemoryKey>(it->second);
}

// The address is converted to dotted text in network byte order, as inet_ntoa reads it. It is
// logged in asked even when the table has no entry.
bool MemoryArp::SendArp(uint32_t destination, uint8_t (&mac)[6]) const {
    in_addr address{};
    address.s_addr = destination;
    std::string dotted = inet_ntoa(address);
    asked.push_back(dotted);
    auto it = table.find(dotted);
    if (it == table.end()) return false;
    std::memcpy(mac, it->second.data(), 6);
    return true;
}

} // namespace clientlist::test
