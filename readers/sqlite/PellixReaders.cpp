// csx.dat and diskless.db: the integrated edition's own SQLite client lists, copied row by
// row into "Client.list" without filtering and without host values.
#include "ErrorPolicy.h"
#include "Readers.h"
#include "SqliteDatabase.h"
#include "SqliteNames.h"
#include "TextUtil.h"

namespace clientlist {

namespace {

struct ClientTableColumns {
    const char* query;
    const char* name;
    const char* dns;
};

void CopyClientTable(ReaderContext& context, const std::string& path, const ClientTableColumns& columns) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kDatabaseErrorPrefix, [&] {
        SqliteDatabase database(path);
        SqliteQuery query = database.Query(columns.query);
        ClientRecord record; // its strings reused row after row
        for (; !query.Eof(); query.Next()) {
            // Only upper-cased: a MAC stored with ":" keeps its colons.
            record.mac.assign(query.TextView("MACAddress"));
            UpperCaseInPlace(record.mac);
            record.ip.assign(query.TextView("IPAddress"));
            record.computer.assign(query.TextView(columns.name));
            record.subnetmask.assign(query.TextView("SubnetMask"));
            record.gateway.assign(query.TextView("Gateway"));
            record.dns.assign(query.TextView(columns.dns));
            writer.WriteRecord(record);
        }
        context.Save(writer);
    });
}

} // namespace

void LoadPellixDB(ReaderContext& context, const std::string& path) {
    CopyClientTable(context, path, {kCsxDatQuery, "ComputerName", "DNSServers"});
}

void LoadPellixDisklessDb(ReaderContext& context, const std::string& path) {
    CopyClientTable(context, path, {kDisklessDbQuery, "Name", "DNS"});
}

} // namespace clientlist
