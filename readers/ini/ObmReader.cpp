// obm.conf of the OBM diskless product: workstation sections are those whose name is as long
// as a MAC written without separators; each carries its own mask, gateway and DNS servers.
#include "IniFile.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextCodec.h"

namespace clientlist {

namespace {
constexpr size_t kBareMacLength = 12;
}

void LoadOBMDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    const IniFile source(context.FDataBase);
    for (std::string_view section : source.ReadSections()) {
        if (Utf16Length(section) != kBareMacLength) continue;
        std::string rawMac = source.ReadString(section, "Mac", "");
        if (Utf16Length(rawMac) != kBareMacLength) continue;
        ClientRecord record;
        record.mac = NormalizeMac(rawMac, '-');
        record.computer = source.ReadString(section, "WksName", "");
        if (record.computer.empty()) continue;
        record.ip = source.ReadString(section, "IPAddr", "");
        if (record.ip.empty()) continue;
        // Host values stand in only for absent keys; a key written empty stays empty.
        record.subnetmask = source.ReadString(section, "NetMask", context.SubNetMask);
        record.gateway = source.ReadString(section, "GateWay", context.GateWay);
        std::string primaryDns = source.ReadString(section, "PriDNS", "");
        if (primaryDns.empty()) {
            record.dns = context.ServerDns;
        } else {
            std::string secondaryDns = source.ReadString(section, "SecDNS", "");
            record.dns = secondaryDns.empty() ? primaryDns : primaryDns + "," + secondaryDns;
        }
        writer.WriteRecord(record);
    }
    context.Save(writer);
}

} // namespace clientlist
