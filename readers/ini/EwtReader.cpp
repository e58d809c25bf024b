// info.ini of the 易梧桐 diskless product: one section per workstation, named by its MAC, whose
// keys come in one of two spellings (ClientName/ClientIp or PcName/PcIP), chosen per section.
#include "IniFile.h"
#include "IniNames.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

void LoadEWTDb(ReaderContext& context, const std::string& path) {
    const IniFile source(path);
    ClientListWriter writer = context.BeginConversion(path);
    source.ForEachSection([&](std::string_view section, const IniSection& keys) {
        // A present ClientName decides, even when empty and even beside a PcName.
        const char* nameKey;
        const char* addressKey;
        if (keys.ValueExists(info_ini::kClientName)) {
            nameKey = info_ini::kClientName;
            addressKey = info_ini::kClientAddress;
        } else if (keys.ValueExists(info_ini::kPcName)) {
            nameKey = info_ini::kPcName;
            addressKey = info_ini::kPcAddress;
        } else {
            return;
        }
        std::string mac = UpperCase(NormalizeMac(section, '-'));
        if (SameText(mac, kZeroMac)) return;
        std::string name(keys.Value(nameKey));
        std::string address(keys.Value(addressKey));
        if (name.empty() || address.empty()) return;
        const ClientRecord record = context.WithHostValues(std::move(mac), std::string(Trim(address)), std::move(name));
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace clientlist
