// computer.ONC of 云更新 and *.pc of 马蹄更新: one section per workstation, named by its MAC,
// with IPAddr and Name. The *.pc file also holds each workstation's mask, gateway and DNS.
#include "IniFile.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

// The fields both files share; no section is skipped, a name that is no MAC gives the zero MAC.
ClientRecord ReadWorkstation(const IniFile& source, std::string_view section) {
    ClientRecord record;
    record.mac = UpperCase(NormalizeMac(section, '-'));
    record.ip = std::string(Trim(source.ReadString(section, "IPAddr", "")));
    record.computer = source.ReadString(section, "Name", "");
    return record;
}

} // namespace

void LoadYGXDB(ReaderContext& context, const std::string& path) {
    context.FDataBase = path;
    const IniFile source(context.FDataBase);
    ClientListWriter writer = context.BeginConversion(path);
    for (std::string_view section : source.ReadSections()) {
        ClientRecord record = ReadWorkstation(source, section);
        writer.WriteRecord(context.WithHostValues(std::move(record.mac), std::move(record.ip), std::move(record.computer)));
    }
    context.Save(writer);
}

void LoadMTDB(ReaderContext& context, const std::string& path) {
    context.FDataBase = path;
    const IniFile source(context.FDataBase);
    ClientListWriter writer = context.BeginConversion(path);
    for (std::string_view section : source.ReadSections()) {
        ClientRecord record = ReadWorkstation(source, section);
        // Host values stand in only for absent keys; the DNS pair always keeps its comma.
        record.subnetmask = source.ReadString(section, "Mask", context.SubNetMask);
        record.gateway = source.ReadString(section, "Gateway", context.GateWay);
        record.dns = source.ReadString(section, "DNS1", "") + "," + source.ReadString(section, "DNS2", "");
        writer.WriteRecord(record);
    }
    context.Save(writer);
}

} // namespace clientlist
