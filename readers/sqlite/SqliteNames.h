// The statements the SQLite readers send, each written once: the reader runs it, and the
// format's identification asks whether the file compiles it (a table or column it names
// that the file lacks, and it does not). They are sent exactly as the products' own tools
// sent them, spacing included.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace clientlist {

// csx.dat and diskless.db of the integrated edition: one table "Client", two spellings of
// its name and DNS columns.
inline constexpr const char* kCsxDatQuery =
    "SELECT ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers FROM Client";
inline constexpr const char* kDisklessDbQuery =
    "SELECT Name, IPAddress, MACAddress, SubnetMask, Gateway, DNS FROM Client";
// The names the two fix for their files: they decide when one table has both spellings.
inline constexpr std::string_view kCsxDatFileName = "csx.dat";
inline constexpr std::string_view kDisklessDbFileName = "diskless.db";

// 网维大师 9.0 *.db
inline constexpr const char* kWwds9Query = "SELECT ComputerName, Ip, Mac, Mask, Gateway, Dns1,Dns2 FROM tbl_Computer";

// 协志 vnd.db: the table is "setup", or "comp" in older versions; the first the file has is read.
inline constexpr std::array<const char*, 2> kVndTables = {"setup", "comp"};
inline std::string VndQuery(std::string_view table) {
    // The double-quoted text is a string literal to SQLite; broadcast and malformed MACs
    // are filtered there, with the column's own collation.
    return "SELECT Name, ClientIp, Mac FROM " + std::string(table) +
           " WHERE Mac<>\"ff-ff-ff-ff-ff-ff\" AND Length(Mac) = 17 COLLATE NOCASE";
}

// 云更新骁龙版 game.db and 绿化大师 *.db
inline constexpr const char* kGameDbQuery = "SELECT MACHINE, ip, mac, mark, gate, dns,dns2 FROM tPcBaseInfo";
inline constexpr const char* kLhdsQuery = "SELECT client_name,client_ip,client_mac, client_mask,client_gate_way,"
                                          "client_dns1,client_dns2 FROM cs_client_info";

} // namespace clientlist
