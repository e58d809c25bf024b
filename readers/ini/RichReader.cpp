// wks.ini of the 锐起 and 网众 diskless products: one section per workstation, named by its MAC.
#include "IniFile.h"
#include "IniNames.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

void LoadRichDB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    IniFile(path).ForEachSection([&](std::string_view section, const IniSection& keys) {
        ClientRecord record;
        record.mac = UpperCase(NormalizeMac(section, '-'));
        record.ip = std::string(Trim(keys.Value(wks_ini::kAddress)));
        record.computer = std::string(Trim(keys.Value(wks_ini::kName)));
        record.subnetmask = std::string(Trim(keys.Value(wks_ini::kMask)));
        record.gateway = std::string(Trim(keys.Value(wks_ini::kGateway)));
        record.dns = context.ServerDns; // whatever the source holds
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace clientlist
