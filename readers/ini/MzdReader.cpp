// MZD.Ini of the MZD diskless product: workstations are the sections named "工作站__…",
// among sections of other kinds.
#include "IniFile.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

namespace {
constexpr std::string_view kWorkstationPrefix = "工作站__"; // no letters, so case plays no part
}

void LoadMZDDB(ReaderContext& context, const std::string& path) {
    context.FDataBase = path;
    const IniFile source(context.FDataBase);
    ClientListWriter writer = context.BeginConversion(path);
    source.ForEachSection([&](std::string_view section, const IniSection& keys) {
        if (!section.starts_with(kWorkstationPrefix)) return;
        const std::vector<std::string> values = keys.ReadValues();
        std::string name = ValueOf(values, "ComName");
        std::string ip = ValueOf(values, "WksIP");
        std::string mac = ValueOf(values, "MAC");
        if (name.empty() || ip.empty() || mac.empty()) return;
        const ClientRecord record =
            context.WithHostValues(UpperCase(NormalizeMac(mac, '-')), std::string(Trim(ip)), std::move(name));
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace clientlist
