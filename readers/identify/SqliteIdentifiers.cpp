// SQLite sources are told apart by the table and all the columns their reader selects (a
// file without one of them would fail in the reader).
#include "Identifiers.h"

namespace clientlist {

namespace {

Identification YesIf(bool shown) { return shown ? Identification::Yes : Identification::No; }

} // namespace

Identification IdentifyCsxDat(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() && sample.SqliteTableHas("Client", {"ComputerName", "IPAddress", "MACAddress",
                                                                       "SubnetMask", "Gateway", "DNSServers"}));
}

Identification IdentifyDisklessDb(const SourceSample& sample) {
    // csx.dat's table has the same name; its computer column is another.
    return YesIf(sample.IsSqlite() &&
                 sample.SqliteTableHas("Client", {"Name", "IPAddress", "MACAddress", "SubnetMask", "Gateway", "DNS"}) &&
                 !sample.SqliteTableHas("Client", {"ComputerName"}));
}

Identification IdentifyVndDb(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() && (sample.SqliteTableHas("setup", {"Name", "ClientIp", "Mac"}) ||
                                       sample.SqliteTableHas("comp", {"Name", "ClientIp", "Mac"})));
}

Identification IdentifyGameDb(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() &&
                 sample.SqliteTableHas("tPcBaseInfo", {"MACHINE", "ip", "mac", "mark", "gate", "dns", "dns2"}));
}

Identification IdentifyLhdsDb(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() &&
                 sample.SqliteTableHas("cs_client_info", {"client_name", "client_ip", "client_mac", "client_mask",
                                                          "client_gate_way", "client_dns1", "client_dns2"}));
}

Identification IdentifyWwds9Db(const SourceSample& sample) {
    return YesIf(sample.IsSqlite() && sample.SqliteTableHas("tbl_Computer", {"ComputerName", "Ip", "Mac", "Mask",
                                                                             "Gateway", "Dns1", "Dns2"}));
}

} // namespace clientlist
