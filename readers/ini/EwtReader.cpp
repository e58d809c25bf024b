// info.ini of the 易梧桐 diskless product: one section per workstation, named by its MAC, whose
// keys come in one of two spellings (ClientName/ClientIp or PcName/PcIP), chosen per section.
#include "IniFile.h"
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
        if (keys.ValueExists("ClientName")) {
            nameKey = "ClientName";
            addressKey = "ClientIp";
        } else if (keys.ValueExists("PcName")) {
            nameKey = "PcName";
            addressKey = "PcIP";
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
