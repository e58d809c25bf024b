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
    for (std::string_view section : source.ReadSections()) {
        if (!std::string_view(section).starts_with(kWorkstationPrefix)) continue;
        const std::vector<std::string> values = source.ReadSectionValues(section);
        ClientRecord record;
        record.computer = ValueOf(values, "ComName");
        std::string ip = ValueOf(values, "WksIP");
        std::string mac = ValueOf(values, "MAC");
        if (record.computer.empty() || ip.empty() || mac.empty()) continue;
        record.mac = UpperCase(NormalizeMac(mac, '-'));
        record.ip = std::string(Trim(ip));
        record.subnetmask = context.SubNetMask;
        record.gateway = context.GateWay;
        record.dns = context.ServerDns;
        writer.WriteRecord(record);
    }
    context.Save(writer);
}

} // namespace clientlist
