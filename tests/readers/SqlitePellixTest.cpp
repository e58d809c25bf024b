/*
 * Runs the two Pellix SQLite readers on databases built from SQL scripts and compares the
 * Client.list they write beside the source. Successful cases check that no message appears, that
 * the context reports the list as saved, and that the source keeps its bytes and modification
 * time. Engine-error cases check for a single exact message, an unsaved context and an earlier
 * list that survives.
 */
#include "Readers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Column layout of csx.dat; the diskless layout names the computer column Name and the DNS column
// DNS, and the mismatch case below relies on that difference.
const char* kCsxTable =
    "CREATE TABLE Client(ComputerName TEXT, IPAddress TEXT, MACAddress TEXT, SubnetMask TEXT, Gateway TEXT,"
    " DNSServers TEXT);";
const char* kDisklessTable =
    "CREATE TABLE Client(Name TEXT, IPAddress TEXT, MACAddress TEXT, SubnetMask TEXT, Gateway TEXT, DNS TEXT);";

} // namespace

// Rows are copied without checks. The MAC is upper-cased but keeps its separators and blanks, an
// integer ip is written as its decimal text, and NULL becomes empty. Rows whose MACs match
// ignoring case share one section, placed where the first appeared and filled from the last, so
// PC001b replaces PC001 and NoMac2 replaces NoMac1 under [].
TEST(PellixReaders, CopiesEveryRowAsItIs) {
    struct Case {
        const char* name;
        ReaderFunction reader;
        std::string sql;
        std::string expected;
    };
    // The diskless name comes out as the GBK bytes that the TextFile test decodes to 网吧, not as
    // UTF-8, and an empty Client table still saves an empty list.
    for (const Case& c : std::vector<Case>{
             {"csx.dat", LoadPellixDB,
              std::string(kCsxTable) +
                  "INSERT INTO Client "
                  "VALUES('PC001','192.168.1.101','00-1a-2b-3c-4d-5e','255.255.255.0','192.168.1.1','8.8.8.8');"
                  "INSERT INTO Client VALUES('PC002',3232235777,'aa:bb:cc:dd:ee:ff',NULL,'','1.1.1.1,2.2.2.2');"
                  "INSERT INTO Client VALUES('NoMac1','10.0.0.1',NULL,'','','');"
                  "INSERT INTO Client VALUES('NoMac2','10.0.0.2','','','','');"
                  "INSERT INTO Client VALUES('PC001b','192.168.1.102','00-1A-2B-3C-4D-5E','255.255.0.0','','');",
              CrLf({"[00-1A-2B-3C-4D-5E]",
                    "mac=00-1A-2B-3C-4D-5E",
                    "ip=192.168.1.102",
                    "computer=PC001b",
                    "subnetmask=255.255.0.0",
                    "gateway=",
                    "dns=",
                    "",
                    "[AA:BB:CC:DD:EE:FF]",
                    "mac=AA:BB:CC:DD:EE:FF",
                    "ip=3232235777",
                    "computer=PC002",
                    "subnetmask=",
                    "gateway=",
                    "dns=1.1.1.1,2.2.2.2",
                    "",
                    "[]",
                    "mac=",
                    "ip=10.0.0.2",
                    "computer=NoMac2",
                    "subnetmask=",
                    "gateway=",
                    "dns=",
                    ""})},
             {"diskless.db", LoadPellixDisklessDb,
              std::string(kDisklessTable) + "INSERT INTO Client VALUES('网吧01','10.1.1.1',' 00-11 ','m','g','d');",
              CrLf({"[ 00-11 ]", "mac= 00-11 ", "ip=10.1.1.1",
                    "computer=\xCD\xF8\xB0\xC9"
                    "01",
                    "subnetmask=m", "gateway=g", "dns=d", ""})},
             {"empty table", LoadPellixDB, kCsxTable, ""},
         }) {
        TempDir dir;
        const std::string source = dir / "source.db";
        MakeSqliteFile(source, c.sql);
        // Time and bytes are taken before the run to prove the reader opened the source without
        // writing to it.
        const long long before = ModificationTime(source);
        const std::string bytesBefore = ReadFile(source);
        ReaderRun run;
        c.reader(run.context, source);
        EXPECT_TRUE(run.ui.messages.empty()) << c.name;
        // Saved() shows the context committed the list, even for the empty table where the list
        // has no sections.
        EXPECT_TRUE(run.context.Saved()) << c.name;
        EXPECT_EQ(ReadFile(dir / "Client.list"), c.expected) << c.name;
        EXPECT_EQ(ModificationTime(source), before) << c.name;
        EXPECT_EQ(ReadFile(source), bytesBefore) << c.name;
    }
}

// A missing table or column, or a file that is not SQLite, yields one message: the prefix, a
// phrase for the kind of fault, then SQLite's own text. Saved() stays false and the earlier list
// survives.
TEST(PellixReaders, EngineErrorsKeepTheEarlierList) {
    struct Case {
        const char* name;
        ReaderFunction reader;
        std::string content; // SQL script, or raw bytes when not SQL
        bool isSql;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"csx.dat under diskless.db", LoadPellixDisklessDb, kCsxTable, true,
              "连接数据库异常：数据库中缺少所需的表或列：no such column: Name"},
             {"no Client table", LoadPellixDB, "CREATE TABLE Other(x);", true,
              "连接数据库异常：数据库中缺少所需的表或列：no such table: Client"},
             {"not a database", LoadPellixDB, std::string(2048, 'x'), false,
              "连接数据库异常：文件不是 SQLite 数据库：file is not a database"},
         }) {
        TempDir dir;
        const std::string source = dir / "csx.dat";
        // Scripts go through SQLite to build a real database, while raw bytes are written as they
        // are to get a file SQLite rejects.
        if (c.isSql) MakeSqliteFile(source, c.content);
        else WriteFile(source, c.content);
        WriteFile(dir / "Client.list", "[KEEP]\r\n");
        ReaderRun run;
        c.reader(run.context, source);
        EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_FALSE(run.context.Saved()) << c.name;
        EXPECT_EQ(ReadFile(dir / "Client.list"), "[KEEP]\r\n") << c.name;
    }
}
