// The INI reading facility on any bytes: every section and key read back, and the walk,
// which reads the file in pieces, held to reading the whole text at once.
#include "IniFile.h"
#include "IniReference.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const clientlist::IniFile file = clientlist::IniFile::FromBytes(bytes);
    file.ForEachSection([](std::string_view, const clientlist::IniSection& keys) {
        for (const std::string& entry : keys.ReadValues()) {
            std::string key = entry.substr(0, entry.find('='));
            (void)keys.ReadString(key, "default");
            (void)keys.ValueExists(key);
        }
    });
    if (clientlist::test::WalkIniFile(file) != clientlist::test::WalkWholeIniText(bytes)) std::abort();
    return 0;
}
