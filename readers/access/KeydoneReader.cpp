// Keydone.mdb of 奇东锐腾: several layouts of the workstation table T_Wks. Name and address
// come from their columns where the table has them; otherwise the address is composed from
// the workstation number and the network settings in T_Global.
#include "AccessDatabase.h"
#include "AccessNames.h"
#include "ErrorPolicy.h"
#include "IntegerText.h"
#include "KeydoneSettings.h"
#include "MacAddress.h"
#include "Messages.h"
#include "Readers.h"
#include "TextUtil.h"

#include <optional>

namespace clientlist {

using namespace keydone;

namespace {

constexpr const char* kLayoutError = "Error Database.";

// Prefix.Segment.(number + offset), with no range check on the host part.
std::string ComposedAddress(const GlobalSettings& settings, const std::string& workstationNumber) {
    const std::optional<int32_t> number = ParseInt32(workstationNumber);
    if (!number) throw AccessError(Say<Msg::NotAValidInteger>(workstationNumber));
    const int64_t host = static_cast<int64_t>(*number) + ParseInt32OrZero(settings.offset);
    return settings.prefix + "." + settings.segment + "." + std::to_string(host);
}

// Writes the row value by value, name before address; a row may stop after any value.
void WriteWorkstation(const AccessQuery& row, const GlobalSettings& settings, const ReaderContext& context,
                      ClientListWriter& writer) {
    if (!row.HasColumn(kMac)) throw std::runtime_error(kLayoutError);
    const std::string rawMac = row.Text(kMac);
    if (Trim(rawMac).empty()) return;
    const std::string mac = NormalizeMac(UpperCase(rawMac), '-');
    writer.WriteValue(mac, "mac", mac);

    const bool hasNumber = row.HasColumn(kWksName);
    if (row.HasColumn(kAliasName)) {
        writer.WriteValue(mac, "computer", UpperCase(row.Text(kAliasName)));
    } else {
        if (!hasNumber) throw std::runtime_error(kLayoutError);
        const std::string number = row.Text(kWksName);
        if (Trim(number).empty()) return;
        writer.WriteValue(mac, "computer", number);
    }

    const char* addressColumn = row.HasColumn(kIPAddr) ? kIPAddr : row.HasColumn(kIp) ? kIp : nullptr;
    if (addressColumn) {
        const std::string address = row.Text(addressColumn);
        if (Trim(address).empty()) return;
        writer.WriteValue(mac, "ip", address);
    } else {
        if (settings.prefix.empty() || settings.segment.empty() || settings.offset.empty() || !hasNumber)
            throw std::runtime_error(kLayoutError);
        const std::string number = row.Text(kWksName);
        if (Trim(number).empty()) return;
        writer.WriteValue(mac, "ip", ComposedAddress(settings, number));
    }

    if (row.HasColumn(kNetmask)) writer.WriteValue(mac, "subnetmask", UpperCase(row.Text(kNetmask)));
    else writer.WriteValue(mac, "subnetmask", settings.mask.empty() ? context.SubNetMask : settings.mask);
    writer.WriteValue(mac, "gateway", context.GateWay);
    writer.WriteValue(mac, "dns", context.ServerDns);
}

} // namespace

void LoadReturnDB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    // A file that cannot be opened at all leaves the earlier list as it was.
    std::optional<AccessDatabase> database;
    try {
        database.emplace(path);
    } catch (const AccessError& error) {
        context.ShowReaderError(kFileErrorPrefix, error.what());
        return;
    }
    // Once connected, what was written before an error is kept, down to the failing row.
    KeepOnError(context, writer, kFileErrorPrefix, [&] {
        const GlobalSettings settings = ReadGlobalSettings(*database);
        AccessQuery query = database->Query(kWorkstationsQuery);
        for (; !query.Eof(); query.Next()) WriteWorkstation(query, settings, context, writer);
    });
}

} // namespace clientlist
