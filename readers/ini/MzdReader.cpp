// MZD.Ini of the MZD diskless product: workstations are the sections named "工作站__…",
// among sections of other kinds.
#include "IniFile.h"
#include "IniNames.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

void LoadMZDDB(ReaderContext& context, const std::string& path) {
    const IniFile source(path);
    ClientListWriter writer = context.BeginConversion(path);
    source.ForEachSection([&](std::string_view section, const IniSection& keys) {
        if (!section.starts_with(mzd_ini::kWorkstationPrefix)) return;
        std::string name(keys.Value(mzd_ini::kName));
        std::string ip(keys.Value(mzd_ini::kAddress));
        std::string mac(keys.Value(mzd_ini::kMac));
        if (name.empty() || ip.empty() || mac.empty()) return;
        const ClientRecord record =
            context.WithHostValues(UpperCase(NormalizeMac(mac, '-')), std::string(Trim(ip)), std::move(name));
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace clientlist
