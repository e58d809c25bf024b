// SQLite sources are told apart by the table and columns their reader selects.
#include "Identifiers.h"

namespace clientlist {

namespace {

Identification YesIf(bool shown) { return shown ? Identification::Yes : Identification::No; }

} // namespace

Identification IdentifyCsxDat(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() && sample.SqliteTableHas("Client", {"ComputerName", "IPAddress", "MACAddress"}));
}

Identification IdentifyDisklessDb(const SourceSample& sample) {
    // csx.dat's table has the same name; its computer column is another.
    return YesIf(sample.IsSqlite() && sample.SqliteTableHas("Client", {"Name", "IPAddress", "MACAddress"}) &&
                 !sample.SqliteTableHas("Client", {"ComputerName"}));
}

Identification IdentifyVndDb(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() && (sample.SqliteTableHas("setup", {"Name", "ClientIp", "Mac"}) ||
                                       sample.SqliteTableHas("comp", {"Name", "ClientIp", "Mac"})));
}

Identification IdentifyGameDb(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() && sample.SqliteTableHas("tPcBaseInfo", {"MACHINE", "ip", "mac"}));
}

Identification IdentifyLhdsDb(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() &&
                 sample.SqliteTableHas("cs_client_info", {"client_name", "client_ip", "client_mac"}));
}

Identification IdentifyWwds9Db(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() && sample.SqliteTableHas("tbl_Computer", {"ComputerName", "Ip", "Mac"}));
}

} // namespace clientlist
