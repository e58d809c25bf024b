// 网维大师 9.0 databases (*.db, table tbl_Computer) and 协志 vnd.db (table setup or comp).
#include "ErrorPolicy.h"
#include "Readers.h"
#include "SqliteDatabase.h"
#include "TextUtil.h"

#include <algorithm>

namespace clientlist {

void LoadWWDS9DB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        SqliteQuery query = database.Query("SELECT ComputerName, Ip, Mac, Mask, Gateway, Dns1,Dns2 FROM tbl_Computer");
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
        context.Save(writer);
    });
}

void LoadVNDDB(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        // Older versions of the product call the table "comp".
        const std::vector<std::string> tables = database.TableNames();
        auto hasTable = [&](const char* name) {
            return std::any_of(tables.begin(), tables.end(), [&](const std::string& t) { return SameText(t, name); });
        };
        std::string table;
        if (hasTable("setup")) table = "setup";
        else if (hasTable("comp")) table = "comp";
        else throw WrongFormatError("vnd.db has neither a setup nor a comp table");

        // The double-quoted text is a string literal to SQLite; broadcast and malformed MACs
        // are filtered there, with the column's own collation.
        SqliteQuery query = database.Query("SELECT Name, ClientIp, Mac FROM " + table +
                                           " WHERE Mac<>\"ff-ff-ff-ff-ff-ff\" AND Length(Mac) = 17 COLLATE NOCASE");
        for (; !query.Eof(); query.Next()) {
            writer.WriteRecord(
                context.WithHostValues(UpperCase(query.Text("Mac")), query.Text("ClientIp"), query.Text("Name")));
        }
        context.Save(writer);
    });
}

} // namespace clientlist
