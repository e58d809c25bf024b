// 网维大师 9.0 databases (*.db, table tbl_Computer) and 协志 vnd.db (table setup or comp).
#include "ErrorPolicy.h"
#include "Readers.h"
#include "SqliteDatabase.h"
#include "SqliteNames.h"
#include "TextUtil.h"

#include <algorithm>

namespace clientlist {

void LoadWWDS9DB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    // Save is the lambda's last step, so an exception from opening the database, compiling the
    // query or stepping its rows leaves before anything is saved.
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        SqliteQuery query = database.Query(kWwds9Query);
        for (; !query.Eof(); query.Next()) {
            ClientRecord record;
            record.mac = UpperCase(query.Text("Mac"));
            record.ip = query.Text("Ip");
            record.computer = query.Text("ComputerName");
            record.subnetmask = query.Text("Mask");
            record.gateway = query.Text("Gateway");
            record.dns = query.Text("Dns1") + "," + query.Text("Dns2"); // the comma even when empty
            writer.WriteRecord(record);
        }
        // Reached only after every row has been written.
        context.Save(writer);
    });
}

void LoadVNDDB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        // Older versions of the product call the table "comp".
        const std::vector<std::string> tables = database.TableNames();
        // Table names are compared with SameText, so "Setup" or "COMP" also count.
        auto hasTable = [&](const char* name) {
            return std::any_of(tables.begin(), tables.end(), [&](const std::string& t) { return SameText(t, name); });
        };
        // kVndTables lists "setup" before "comp", so a file that has both tables is read from
        // setup.
        const auto table = std::find_if(kVndTables.begin(), kVndTables.end(), hasTable);
        if (table == kVndTables.end()) throw WrongFormatError("vnd.db has neither a setup nor a comp table");
        // Broadcast MACs and MACs not 17 characters long are dropped by the statement itself, so
        // the loop needs no test of its own.
        SqliteQuery query = database.Query(VndQuery(*table));
        for (; !query.Eof(); query.Next()) {
            // Only MAC, address and name come from the file; the record's other values come from
            // context.WithHostValues.
            writer.WriteRecord(
                context.WithHostValues(UpperCase(query.Text("Mac")), query.Text("ClientIp"), query.Text("Name")));
        }
        context.Save(writer);
    });
}

} // namespace clientlist
