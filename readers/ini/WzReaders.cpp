// The 网众 export file and its database file disklist.ini: two layouts of one workstation per
// section. The export names each workstation in a "wksname" key; disklist.ini names its
// sections after the computers and may carry a mask and gateway of its own.
#include "IniFile.h"
#include "IniNames.h"
#include "MacAddress.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

bool AnySectionHasWksName(const IniFile& source) {
    bool found = false;
    source.ForEachSection(
        [&](std::string_view, const IniSection& keys) { found = found || keys.ValueExists(wz_ini::kName); });
    return found;
}

std::string ValueOrHost(std::string_view value, const std::string& hostValue) {
    return value.empty() ? hostValue : std::string(value);
}

} // namespace

void LoadWZDB(ReaderContext& context, const std::string& path) {
    bool hasWksNameLayout = AnySectionHasWksName(IniFile(path));
    if (hasWksNameLayout) LoadNXPDB(context, path);
    else LoadWZ2Db(context, path);
}

void LoadNXPDB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    IniFile(path).ForEachSection([&](std::string_view, const IniSection& keys) {
        std::string name(keys.Value(wz_ini::kName));
        if (name.empty()) return;
        writer.WriteRecord(context.WithHostValues(NormalizeMac(keys.Value(wz_ini::kMac), '-'),
                                                  std::string(Trim(keys.Value(wz_ini::kAddress))), std::move(name)));
    });
    context.Save(writer);
}

void LoadWZ2Db(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    IniFile(path).ForEachSection([&](std::string_view section, const IniSection& keys) {
        ClientRecord record;
        record.mac = NormalizeMac(keys.Value(wz_ini::kMac), '-');
        record.ip = std::string(Trim(keys.Value(wz_ini::kAddress)));
        record.computer = std::string(section);
        record.subnetmask = ValueOrHost(Trim(keys.Value(wz_ini::kMask)), context.SubNetMask);
        record.gateway = ValueOrHost(Trim(keys.Value(wz_ini::kGateway)), context.GateWay);
        record.dns = context.ServerDns;
        writer.WriteRecord(record);
    });
    context.Save(writer);
}

} // namespace clientlist
