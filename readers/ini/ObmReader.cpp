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
    IniFile(path).ForEachSection([&](std::string_view section, const IniSection& keys) {
        if (Utf16Length(section) != kBareMacLength) return;
        std::string rawMac = keys.ReadString("Mac", "");
        if (Utf16Length(rawMac) != kBareMacLength) return;
        ClientRecord record;
        record.mac = NormalizeMac(rawMac, '-');
        record.computer = keys.ReadString("WksName", "");
        if (record.computer.empty()) return;
        record.ip = keys.ReadString("IPAddr", "");
        if (record.ip.empty()) return;
        // Host values stand in only for absent keys; a key written empty stays empty.
        record.subnetmask = keys.ReadString("NetMask", context.SubNetMask);
        record.gateway = keys.ReadString("GateWay", context.GateWay);
        std::string primaryDns = keys.ReadString("PriDNS", "");
        if (primaryDns.empty()) {
            record.dns = context.ServerDns;
        } else {
            std::string secondaryDns = keys.ReadString("SecDNS", "");
            record.dns = secondaryDns.empty() ? primaryDns : primaryDns + "," + secondaryDns;
        }
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace clientlist
