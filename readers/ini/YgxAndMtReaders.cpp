// computer.ONC of 云更新 and *.pc of 马蹄更新: one section per workstation, named by its MAC,
// with IPAddr and Name. The *.pc file also holds each workstation's mask, gateway and DNS.
#include "IniFile.h"
#include "IniNames.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

// Every section is a workstation, named by its MAC (a name that is no MAC gives the zero
// MAC), with IPAddr and Name; networkOf fills in the mask, gateway and DNS.
template <typename NetworkOf>
void ConvertEverySection(ReaderContext& context, const std::string& path, NetworkOf networkOf) {
    const IniFile source(path);
    ClientListWriter writer = context.BeginConversion(path);
    source.ForEachSection([&](std::string_view section, const IniSection& keys) {
        ClientRecord record;
        record.mac = UpperCase(NormalizeMac(section, '-'));
        record.ip = std::string(Trim(keys.ReadString(onc_pc::kAddress, "")));
        record.computer = keys.ReadString(onc_pc::kName, "");
        networkOf(keys, record);
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace

void LoadYGXDB(ReaderContext& context, const std::string& path) {
    ConvertEverySection(context, path, [&](const IniSection&, ClientRecord& record) {
        record.subnetmask = context.SubNetMask;
        record.gateway = context.GateWay;
        record.dns = context.ServerDns;
    });
}

void LoadMTDB(ReaderContext& context, const std::string& path) {
    ConvertEverySection(context, path, [&](const IniSection& keys, ClientRecord& record) {
        // Host values stand in only for absent keys; the DNS pair always keeps its comma.
        record.subnetmask = keys.ReadString(onc_pc::kMask, context.SubNetMask);
        record.gateway = keys.ReadString(onc_pc::kGateway, context.GateWay);
        record.dns = keys.ReadString(onc_pc::kDns1, "") + "," + keys.ReadString(onc_pc::kDns2, "");
    });
}

} // namespace clientlist
