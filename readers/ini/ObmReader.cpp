// obm.conf of the OBM diskless product: workstation sections are those whose name is as long
// as a MAC written without separators; each carries its own mask, gateway and DNS servers.
#include "IniFile.h"
#include "IniNames.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextCodec.h"

namespace clientlist {

using namespace obm_conf;

void LoadOBMDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    IniFile(path).ForEachSection([&](std::string_view section, const IniSection& keys) {
        if (Utf16Length(section) != kBareMacLength) return;
        std::string rawMac = keys.ReadString(kMac, "");
        if (Utf16Length(rawMac) != kBareMacLength) return;
        ClientRecord record;
        record.mac = NormalizeMac(rawMac, '-');
        record.computer = keys.ReadString(kName, "");
        if (record.computer.empty()) return;
        record.ip = keys.ReadString(kAddress, "");
        if (record.ip.empty()) return;
        // Host values stand in only for absent keys; a key written empty stays empty.
        record.subnetmask = keys.ReadString(kMask, context.SubNetMask);
        record.gateway = keys.ReadString(kGateway, context.GateWay);
        std::string primaryDns = keys.ReadString(kPrimaryDns, "");
        if (primaryDns.empty()) {
            record.dns = context.ServerDns;
        } else {
            std::string secondaryDns = keys.ReadString(kSecondaryDns, "");
            record.dns = secondaryDns.empty() ? primaryDns : primaryDns + "," + secondaryDns;
        }
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace clientlist
