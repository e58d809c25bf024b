// The INI reading facility on any bytes, every section and key read back.
#include "IniFile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const clientlist::IniFile file = clientlist::IniFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string_view section : file.ReadSections()) {
        for (const std::string& entry : file.ReadSectionValues(section)) {
            std::string key = entry.substr(0, entry.find('='));
            (void)file.ReadString(section, key, "default");
            (void)file.ValueExists(section, key);
        }
    }
    return 0;
}
