// The INI reading facility on any bytes, every section and key read back.
#include "IniFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const clientlist::IniFile file = clientlist::IniFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
    file.ForEachSection([](std::string_view, const clientlist::IniSection& keys) {
        for (const std::string& entry : keys.ReadValues()) {
            std::string key = entry.substr(0, entry.find('='));
            (void)keys.ReadString(key, "default");
            (void)keys.ValueExists(key);
        }
    });
    return 0;
}
