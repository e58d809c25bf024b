/*
 * Tests four more SQLite readers, LoadWWDS9DB, LoadVNDDB, LoadYGXGameDb and LoadLHDSDb, through
 * Convert. Convert builds a database from a script next to an earlier Client.list, runs one
 * reader, and returns the resulting list with the UI message texts. Each reader has its own table,
 * columns and rules for MACs, stored address numbers and blank fields, and the expected sections
 * pin those rules down. Engine errors must leave the earlier list in place and show SQLite's text
 * right after the prefix.
 */
#include "ErrorPolicy.h"
#include "Readers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// What a run left behind: the list text and the UI message texts in order.
struct Outcome {
    std::string clientList; // "<unchanged>" when the earlier file stayed
    std::vector<std::string> messages;
};

// Written before each run, so a list equal to it afterwards counts as untouched.
const std::string kEarlier = "[EARLIER]\r\n";

// Builds the database from the script, runs the reader, and reports what it left behind.
Outcome Convert(ReaderFunction reader, const std::string& sql) {
    TempDir dir;
    const std::string source = dir / "source.db";
    MakeSqliteFile(source, sql);
    WriteFile(dir / "Client.list", kEarlier);
    ReaderRun run;
    reader(run.context, source);
    std::string after = ReadFile(dir / "Client.list");
    // A reader that rewrote exactly kEarlier would also report <unchanged>.
    return {after == kEarlier ? "<unchanged>" : after, run.ui.Texts()};
}

// 192.168.1.101 and 192.168.1.200 as integers, least significant byte first (game.db)...
constexpr long long kNet101 = (101LL << 24) | (1 << 16) | (168 << 8) | 192;
// The top byte 200 pushes this value to 3355551936, which is past the signed 32-bit maximum of
// 2147483647.
constexpr long long kNet200Unsigned = (200LL << 24) | (1 << 16) | (168 << 8) | 192;
// Subtracting 2^32 gives -939415360, the same 32 bits read as signed. game.db accepts this form
// and treats the unsigned one as 0.
constexpr long long kNet200Negative = kNet200Unsigned - (1LL << 32);
// ...and most significant byte first (LHDS).
constexpr long long kHost101 = (192LL << 24) | (168 << 16) | (1 << 8) | 101;

// Decimal text of a number, for splicing into INSERT statements.
std::string N(long long v) { return std::to_string(v); }

} // namespace

TEST(Wwds9Reader, DnsAlwaysJoinedAndNoRowDropped) {
    Outcome o = Convert(
        LoadWWDS9DB,
        "CREATE TABLE tbl_Computer(ComputerName, Ip, Mac, Mask, Gateway, Dns1, Dns2);"
        "INSERT INTO tbl_Computer VALUES('PC1','10.0.0.1','aa-bb-cc-dd-ee-01','255.0.0.0','10.0.0.254','8.8.8.8','');"
        "INSERT INTO tbl_Computer VALUES('PC2','10.0.0.2',NULL,'','','','');"
        "INSERT INTO tbl_Computer VALUES('PC3','10.0.0.3','aa:bb','','','1.1.1.1','2.2.2.2');");
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.clientList,
              Section("AA-BB-CC-DD-EE-01", {"mac=AA-BB-CC-DD-EE-01", "ip=10.0.0.1", "computer=PC1",
                                            "subnetmask=255.0.0.0", "gateway=10.0.0.254", "dns=8.8.8.8,"}) +
                  Section("", {"mac=", "ip=10.0.0.2", "computer=PC2", "subnetmask=", "gateway=", "dns=,"}) +
                  Section("AA:BB", {"mac=AA:BB", "ip=10.0.0.3", "computer=PC3",
                                    "subnetmask=", "gateway=", "dns=1.1.1.1,2.2.2.2"}));
}

// VND drops rows whose MAC is empty, NULL, the lower-case broadcast address or twelve digits
// without separators, yet keeps the upper-case broadcast row. Kept rows get the kHost mask,
// gateway and DNS lines.
TEST(VndReader, TableChoiceAndFilters) {
    const std::string rows = "(Name, ClientIp, Mac); INSERT INTO %T VALUES"
                             "('keep','10.0.0.1','aa-bb-cc-dd-ee-ff'),"
                             "('broadcast','10.0.0.2','ff-ff-ff-ff-ff-ff'),"
                             "('upper broadcast','10.0.0.3','FF-FF-FF-FF-FF-FF'),"
                             "('twelve digits','10.0.0.4','aabbccddeeff'),"
                             "('empty','10.0.0.5',''),"
                             "('null','10.0.0.6',NULL);";
    // Builds CREATE TABLE plus INSERT for one table name; rows holds a single %T, replaced after
    // the name is prefixed, so only the INSERT target changes.
    auto table = [&](const std::string& name) {
        std::string sql = "CREATE TABLE " + name + rows;
        sql.replace(sql.find("%T"), 2, name);
        return sql;
    };
    const std::string expected =
        Section("AA-BB-CC-DD-EE-FF",
                {"mac=AA-BB-CC-DD-EE-FF", "ip=10.0.0.1", "computer=keep", kHostMask, kHostGateway, kHostDns}) +
        Section("FF-FF-FF-FF-FF-FF", {"mac=FF-FF-FF-FF-FF-FF", "ip=10.0.0.3", "computer=upper broadcast", kHostMask,
                                      kHostGateway, kHostDns});
    // The table is found as setup in either case or as comp, and all three give the same list.
    EXPECT_EQ(Convert(LoadVNDDB, table("setup")).clientList, expected);
    EXPECT_EQ(Convert(LoadVNDDB, table("SETUP")).clientList, expected);
    EXPECT_EQ(Convert(LoadVNDDB, table("comp")).clientList, expected);
    // With both tables only "setup" is read.
    EXPECT_EQ(Convert(LoadVNDDB, table("setup") + "CREATE TABLE comp(Name, ClientIp, Mac);"
                                                  "INSERT INTO comp VALUES('other','1.1.1.1','00-00-00-00-00-01');")
                  .clientList,
              expected);
}

// With neither table the reader throws WrongFormatError instead of showing a message, and the
// earlier list stays.
TEST(VndReader, NeitherTableIsAWrongFormatAndSavesNothing) {
    TempDir dir;
    MakeSqliteFile(dir / "vnd.db", "CREATE TABLE other(x);");
    WriteFile(dir / "Client.list", kEarlier);
    ReaderRun run;
    EXPECT_THROW(LoadVNDDB(run.context, dir / "vnd.db"), WrongFormatError);
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlier);
}

// game.db stores addresses least significant byte first, so 1694607552 is 0x6501A8C0 and reads as
// 192.168.1.101.
TEST(GameDbReader, NetworkByteOrderZeroRulesAndHostFallbacks) {
    const std::string create = "CREATE TABLE tPcBaseInfo(MACHINE, ip, mac, mark, gate, dns, dns2);";
    auto row = [](const std::string& values) { return "INSERT INTO tPcBaseInfo VALUES(" + values + ");"; };
    // 0x00FFFFFF, stored least significant byte first, reads as 255.255.255.0.
    const std::string mask = N((0LL << 24) | (255 << 16) | (255 << 8) | 255); // 255.255.255.0
    const std::string dnsA = N((1LL << 24) | (1 << 16) | (1 << 8) | 1);       // 1.1.1.1
    const std::string dnsB = N((2LL << 24) | (2 << 16) | (2 << 8) | 2);       // 2.2.2.2
    struct Case {
        const char* name;
        std::string rows;
        std::string expected;
    };
    // A negative ip converts through its 32 bits. Text is trimmed and may use $ or 0x for hex, so
    // '  $6501A8C0' gives 192.168.1.101. A mask, gateway or DNS that is 0, empty, NULL or not a
    // number falls back to the kHost lines, and a 0 in dns2 drops the comma. An ip that is 0,
    // above the signed range, not a number, empty or NULL writes only the mac line, and such a row
    // leaves an earlier row with the same MAC untouched.
    for (const Case& c : std::vector<Case>{
             {"full row",
              row("'PC1'," + N(kNet101) + ",'aa-01'," + mask + "," + N(kNet200Unsigned) + "," + dnsA + "," + dnsB),
              Section("AA-01", {"mac=AA-01", "ip=192.168.1.101", "computer=PC1", "subnetmask=255.255.255.0",
                                "gateway=192.168.1.200", "dns=1.1.1.1,2.2.2.2"})},
             {"negative ip converts", row("'PC2'," + N(kNet200Negative) + ",'aa-02',0,0,0," + dnsB),
              Section("AA-02", {"mac=AA-02", "ip=192.168.1.200", "computer=PC2", kHostMask, kHostGateway, kHostDns})},
             {"dns without dns2", row("'PC3','" + N(kNet101) + "','aa-03','','x'," + dnsA + ",0"),
              Section("AA-03",
                      {"mac=AA-03", "ip=192.168.1.101", "computer=PC3", kHostMask, kHostGateway, "dns=1.1.1.1"})},
             {"hex and blanks", row("'PC4','  $6501A8C0','aa-04','0x00FFFFFF',NULL,NULL,NULL"),
              Section("AA-04", {"mac=AA-04", "ip=192.168.1.101", "computer=PC4", "subnetmask=255.255.255.0",
                                kHostGateway, kHostDns})},
             {"unsigned ip counts as 0", row("'PC5'," + N(kNet200Unsigned) + ",'aa-05',0,0,0,0"),
              Section("AA-05", {"mac=AA-05"})},
             {"ip not a number, empty, NULL",
              row("'a','abc','aa-06',0,0,0,0") + row("'b','','aa-07',0,0,0,0") + row("'c',NULL,'aa-08',0,0,0,0"),
              Section("AA-06", {"mac=AA-06"}) + Section("AA-07", {"mac=AA-07"}) + Section("AA-08", {"mac=AA-08"})},
             {"second row stopping after mac keeps the first's values",
              row("'PC9'," + N(kNet101) + ",'aa-09',0,0,0,0") + row("'PC9b',0,'AA-09',0,0,0,0"),
              Section("AA-09", {"mac=AA-09", "ip=192.168.1.101", "computer=PC9", kHostMask, kHostGateway, kHostDns})},
         }) {
        // Every case must finish without a message, including the rows cut down to a mac line.
        Outcome o = Convert(LoadYGXGameDb, create + c.rows);
        EXPECT_TRUE(o.messages.empty()) << c.name;
        EXPECT_EQ(o.clientList, c.expected) << c.name;
    }
}

// LHDS stores addresses most significant byte first and accepts the full unsigned range, so
// 3232235877 reads as 192.168.1.101.
TEST(LhdsReader, HostByteOrderMacRulesAndDeclaredTypes) {
    const std::string create =
        "CREATE TABLE cs_client_info(client_name TEXT, client_ip INTEGER, client_mac TEXT,"
        " client_mask INTEGER, client_gate_way INTEGER, client_dns1 INTEGER, client_dns2 INTEGER);";
    auto row = [](const std::string& values) { return "INSERT INTO cs_client_info VALUES(" + values + ");"; };
    const std::string mask = N((255LL << 24) | (255 << 16) | (255 << 8));
    // Colon or bare twelve-digit MACs become upper-case dash form. A MAC with blanks or all zeros
    // drops the row, an ip of 0 or NULL keeps only the mac line, and a NULL dns2 leaves dns1 alone
    // with no comma.
    Outcome o =
        Convert(LoadLHDSDb,
                create + row("'PC1'," + N(kHost101) + ",'00:1a:2b:3c:4d:5e'," + mask + ",0," + N(kHost101) + ",NULL") +
                    row("'blank mac'," + N(kHost101) + ",'00 1A 2B 3C 4D 5E',0,0,0,0") +
                    row("'zero mac'," + N(kHost101) + ",'000000000000',0,0,0,0") +
                    row("'no ip',0,'001A2B3C4D5F',0,0,0,0") + row("'null ip',NULL,'001A2B3C4D60',0,0,0,0"));
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.clientList,
              Section("00-1A-2B-3C-4D-5E", {"mac=00-1A-2B-3C-4D-5E", "ip=192.168.1.101", "computer=PC1",
                                            "subnetmask=255.255.255.0", kHostGateway, "dns=192.168.1.101"}) +
                  Section("00-1A-2B-3C-4D-5F", {"mac=00-1A-2B-3C-4D-5F"}) +
                  Section("00-1A-2B-3C-4D-60", {"mac=00-1A-2B-3C-4D-60"}));
}

TEST(LhdsReader, TextColumnThatIsNoNumberEndsTheConversion) {
    const std::string create = "CREATE TABLE cs_client_info(client_name TEXT, client_ip TEXT, client_mac TEXT,"
                               " client_mask TEXT, client_gate_way TEXT, client_dns1 TEXT, client_dns2 TEXT);";
    Outcome ok = Convert(
        LoadLHDSDb, create + "INSERT INTO cs_client_info VALUES('PC1','-1062731419','001A2B3C4D5E','0','0','0','0');");
    EXPECT_EQ(ok.clientList, Section("00-1A-2B-3C-4D-5E", {"mac=00-1A-2B-3C-4D-5E", "ip=192.168.1.101", "computer=PC1",
                                                           kHostMask, kHostGateway, kHostDns}));
    Outcome bad = Convert(
        LoadLHDSDb, create + "INSERT INTO cs_client_info VALUES('PC1','10.0.0.1','001A2B3C4D5E','0','0','0','0');");
    EXPECT_EQ(bad.clientList, "<unchanged>");
    EXPECT_EQ(bad.messages,
              std::vector<std::string>{"连接数据库异常：“10.0.0.1”不是有效的整数 (not a valid integer value)"});
}

// These four readers put SQLite's text right after the prefix with no phrase in between, unlike
// the Pellix readers.
TEST(SqliteReaders, EveryReaderDiscardsOnEngineErrors) {
    for (ReaderFunction reader : {LoadWWDS9DB, LoadVNDDB, LoadYGXGameDb, LoadLHDSDb}) {
        TempDir dir;
        // Plain text long enough that SQLite refuses it as a database.
        WriteFile(dir / "x.db", "this is not a database file, not even close......................................");
        WriteFile(dir / "Client.list", kEarlier);
        ReaderRun run;
        reader(run.context, dir / "x.db");
        EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{"连接数据库异常：file is not a database"});
        EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlier);
    }
    // A table that lacks a column the query names.
    Outcome o = Convert(LoadYGXGameDb, "CREATE TABLE tPcBaseInfo(MACHINE, ip, mac);");
    // The absent mark column is named in SQLite's own words right after the prefix.
    EXPECT_EQ(o.messages, std::vector<std::string>{"连接数据库异常：no such column: mark"});
}
