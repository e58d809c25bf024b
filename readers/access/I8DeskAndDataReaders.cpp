// i8desk.mdb of i8 (each workstation's own mask, gateway and DNS; the address as an integer)
// and Data.mdb of 网维's disk edition (name, address and MAC only).
#include "AccessDatabase.h"
#include "AccessNames.h"
#include "ErrorPolicy.h"
#include "IPv4.h"
#include "IntegerText.h"
#include "Readers.h"
#include "TextUtil.h"

namespace clientlist {

void LoadI8DeskDb(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kFileErrorPrefix, [&] {
        AccessDatabase database(path);
        AccessQuery query = database.Query(kI8DeskQuery);
        for (; !query.Eof(); query.Next()) {
            // The MAC is taken as stored, only upper-cased: no separators are added.
            const std::string mac = UpperCase(query.Text("Mac"));
            if (Trim(mac).empty()) continue;
            writer.WriteValue(mac, "mac", mac);
            // Stored least significant byte first; 0 or no number leaves only the "mac" key.
            const int32_t address = ParseInt32OrZero(query.Text("Ip"));
            if (address == 0) continue;
            writer.WriteValue(mac, "ip", NetIntToIPv4(static_cast<uint32_t>(address)));
            writer.WriteValue(mac, "computer", query.Text("Name"));
            std::string dns = query.Text("dns");
            const std::string secondDns = query.Text("dns2");
            if (!secondDns.empty()) dns += "," + secondDns;
            writer.WriteValue(mac, "subnetmask", query.Text("Mark"));
            writer.WriteValue(mac, "gateway", query.Text("NetGate"));
            writer.WriteValue(mac, "dns", dns);
        }
        context.Save(writer);
    });
}

void LoadiCafeHDDB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kFileErrorPrefix, [&] {
        AccessDatabase database(path);
        AccessQuery query = database.Query(kDataMdbQuery);
        for (; !query.Eof(); query.Next()) {
            std::string mac = UpperCase(query.Text("Mac"));
            if (Trim(mac).empty()) continue;
            writer.WriteRecord(context.WithHostValues(std::move(mac), query.Text("Ip"), query.Text("Name")));
        }
        context.Save(writer);
    });
}

} // namespace clientlist
