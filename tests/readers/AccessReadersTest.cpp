/*
 * Checks AccessDatabase, the query layer over .mdb files, and the readers built on it for i8desk,
 * iCafe HD and Keydone databases. AccessQuery works as a cursor: Text reads the current row by
 * column name, Next advances, Eof ends it, and every failure surfaces as AccessError. Reader tests
 * go through ConvertFile with a fixture and an earlier list, then compare the rendered list text
 * and the messages shown. Files that are no database, or that lack the reader's table or a column,
 * end with a message, and only some of those cases keep the earlier list.
 */
#include "AccessDatabase.h"
#include "Readers.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// A new "Client.list" beside an earlier one without a byte-order mark is written in the ANSI code page.
std::string Ansi(const std::string& text) { return EncodeText(text, TextEncoding::Ansi); }

// One full i8desk section named by its MAC. Mask and gateway are the same for every record built
// here; only MAC, IP, name and DNS vary.
std::string I8DeskRecord(const std::string& mac, const std::string& ip, const std::string& computer,
                         const std::string& dns) {
    return Section(mac, {"mac=" + mac, "ip=" + ip, "computer=" + computer, "subnetmask=255.255.255.0",
                         "gateway=192.168.0.254", "dns=" + dns});
}

// Every Keydone record carries the same gateway and DNS lines, kHostGateway and kHostDns, while
// address and mask come from each row.
std::string KeydoneRecord(const std::string& mac, const std::string& computer, const std::string& ip,
                          const std::string& mask) {
    return Section(mac,
                   {"mac=" + mac, "computer=" + computer, "ip=" + ip, "subnetmask=" + mask, kHostGateway, kHostDns});
}

} // namespace

// Column names match regardless of case: ID, data and Data2 all find their columns, and HasColumn
// answers the same way.
TEST(AccessDatabase, ReadsFieldsAsTextByNameIgnoringCase) {
    TempDir dir(kAccessFolder);
    WriteFile(dir / "old.mdb", AccessFixture("delColTestV1997.mdb")); // Access 97
    AccessDatabase database(dir / "old.mdb");
    AccessQuery query = database.Query("select * from TABLE1");
    std::vector<std::string> rows;
    for (; !query.Eof(); query.Next())
        rows.push_back(query.Text("ID") + "|" + query.Text("data") + "|" + query.Text("Data2"));
    EXPECT_EQ(rows, (std::vector<std::string>{"0|foo|foo2", "3|bar|bar2"}));
    EXPECT_TRUE(query.HasColumn("id2"));
    EXPECT_FALSE(query.HasColumn("missing"));
    // A missing column, a missing table and a DELETE statement all throw AccessError; the DELETE
    // is refused like the other two.
    EXPECT_THROW(query.Text("missing"), AccessError);

    EXPECT_THROW(database.Query("SELECT nothere FROM Table1"), AccessError);
    EXPECT_THROW(database.Query("SELECT * FROM NoSuchTable"), AccessError);
    EXPECT_THROW(database.Query("DELETE FROM Table1"), AccessError);
}

TEST(AccessDatabase, FilesThatAreNoDatabaseFailQuietlyWithAMessage) {
    TempDir dir(kAccessFolder);
    const std::string whole = AccessFixture("i8desk.mdb");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Four kinds of broken input: unrelated bytes, an empty file, and the valid i8desk fixture cut
    // at 6000 and at 20000 bytes. The error may come at open, at query or while stepping through
    // rows.
    for (const Case& c : std::vector<Case>{{"random bytes", AccessFixture("not-access.mdb")},
                                           {"empty", ""},
                                           {"first kilobytes", whole.substr(0, 6000)},
                                           {"cut in the middle", whole.substr(0, 20000)}}) {
        WriteFile(dir / "bad.mdb", c.bytes);
        // Stderr is captured so the test fails if the database layer prints anything; the
        // AccessError message must be the only report.
        testing::internal::CaptureStderr();
        std::string message;
        try {
            AccessDatabase database(dir / "bad.mdb");
            AccessQuery query = database.Query("SELECT Name,IP,MAC,Mark,NetGate,DNS,DNS2 FROM tClient");
            while (!query.Eof()) query.Next();
        } catch (const AccessError& e) {
            message = e.what();
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_NE(message, "") << c.name;
    }
}

// Two statements share one connection. Starting the second ends the first's rows, so first.Next()
// reaches Eof while second still begins at its first row.
TEST(AccessDatabase, AStatementLeftHalfReadDoesNotDisturbTheNext) {
    TempDir dir(kAccessFolder);
    WriteFile(dir / "i8desk.mdb", AccessFixture("i8desk.mdb"));
    AccessDatabase database(dir / "i8desk.mdb");
    AccessQuery first = database.Query("SELECT Name FROM tClient");
    EXPECT_EQ(first.Text("Name"), "PC001");
    AccessQuery second = database.Query("SELECT MAC FROM tClient");
    first.Next(); // its rows ended with the second statement; it takes none of the second's
    EXPECT_TRUE(first.Eof());
    EXPECT_EQ(second.Text("mac"), "00-1A-2B-3C-4D-01");
    second.Next();
    // MACs come back exactly as stored, including their differing case.
    EXPECT_EQ(second.Text("mac"), "00-1a-2b-3c-4d-02");
}

TEST(I8DeskReader, BothFileFormats) {
    const std::string expected =
        Ansi(I8DeskRecord("00-1A-2B-3C-4D-01", "192.168.0.1", "PC001", "114.114.114.114,8.8.8.8") +
             I8DeskRecord("00-1A-2B-3C-4D-02", "192.168.0.200", "PC002", "192.168.0.254") +
             I8DeskRecord("001A2B3C4D03", "192.168.0.3", "PC003", ",8.8.8.8") +
             Section("00-1A-2B-3C-4D-04", {"mac=00-1A-2B-3C-4D-04"}) +
             Section("00-1A-2B-3C-4D-05", {"mac=00-1A-2B-3C-4D-05"}) +
             I8DeskRecord("00-1A-2B-3C-4D-08", "192.168.0.8", "收银台", "1.1.1.1") +
             Section("00:1A:2B:3C:4D:09",
                     {"mac=00:1A:2B:3C:4D:09", "ip=10.0.0.9", "computer=PC009", "subnetmask=", "gateway=", "dns="}));
    for (const char* fixture : {"i8desk.mdb", "i8desk-v2003.mdb"}) {
        ConversionResult r =
            ConvertFile(LoadI8DeskDb, "i8desk.mdb", AccessFixture(fixture), kEarlierList, kAccessFolder);
        EXPECT_EQ(r.clientList, expected) << fixture;
        // A clean conversion shows no message at all.
        EXPECT_TRUE(r.messages.empty()) << fixture;
    }
}

TEST(ICafeHdReader, HostSettingsOnEveryRow) {
    ConversionResult r = ConvertFile(LoadiCafeHDDB, "Data.mdb", AccessFixture("Data.mdb"), kEarlierList, kAccessFolder);
    EXPECT_EQ(r.clientList,
              Ansi(HostSection("00-1A-2B-3C-5D-01", "192.168.1.11", "PC-A01") +
                   HostSection("00-1A-2B-3C-5D-02", "", "PC-A02") + HostSection("001A2B3C5D03", "", "PC-A03") +
                   HostSection("00:1A:2B:3C:5D:06", "192.168.1.16", "服务器") +
                   HostSection("ZZ-NOT-A-MAC", "192.168.1.300", "PC-A07")));
    EXPECT_TRUE(r.messages.empty());
}

// All three readers give the same message for a file that is no database, and the list stays as it
// was.
TEST(AccessReaders, ANonAccessFileKeepsTheEarlierList) {
    for (ReaderFunction reader : {LoadI8DeskDb, LoadiCafeHDDB, LoadReturnDB}) {
        ConversionResult r =
            ConvertFile(reader, "source.mdb", AccessFixture("not-access.mdb"), kEarlierList, kAccessFolder);
        EXPECT_EQ(r.clientList, "<unchanged>");
        EXPECT_EQ(r.messages,
                  (std::vector<std::string>{"读取数据库文件异常：文件不是 Access 数据库 (not an Access database)"}));
    }
    // A database without the reader's table is an error too, and nothing is saved.
    ConversionResult r =
        ConvertFile(LoadI8DeskDb, "i8desk.mdb", AccessFixture("Data.mdb"), kEarlierList, kAccessFolder);
    // Data.mdb is a real database without tClient, so here the failure comes from the missing
    // table, and the list is again left as it was.
    EXPECT_EQ(r.clientList, "<unchanged>");
    EXPECT_EQ(r.messages, (std::vector<std::string>{"读取数据库文件异常：找不到表“tClient” (table not found)"}));
}

TEST(KeydoneReader, EachLayout) {
    struct Case {
        const char* fixture;
        std::string expected;
        std::vector<std::string> messages;
    };
    for (const Case& c : std::vector<Case>{
             {"Keydone-ipaddr.mdb",
              KeydoneRecord("00-1A-2B-3C-6D-01", "1", "192.168.2.101", "255.255.255.0") +
                  KeydoneRecord("00-1A-2B-3C-6D-02", "2", "192.168.2.102", "255.255.255.0") +
                  KeydoneRecord("00-1A-2B-3C-6D-03", "3", "192.168.2.103", "255.255.255.128") +
                  Section("00-1A-2B-3C-6D-04", {"mac=00-1A-2B-3C-6D-04", "computer=4"}) +
                  Section("00-1A-2B-3C-6D-05", {"mac=00-1A-2B-3C-6D-05"}) +
                  KeydoneRecord("00-00-00-00-00-00", "7", "192.168.2.107", "255.255.255.0") +
                  KeydoneRecord("00-1A-2B-3C-6D-08", "8", "192.168.2.108", ""),
              {}},
             {"Keydone-composed.mdb",
              KeydoneRecord("00-1A-2B-3C-7D-01", "1", "192.168.3.101", "255.255.255.0") +
                  KeydoneRecord("00-1A-2B-3C-7D-0C", "12", "192.168.3.112", "255.255.255.0") +
                  KeydoneRecord("00-1A-2B-3C-7D-C8", "200", "192.168.3.300", "255.255.255.0") +
                  Section("00-1A-2B-3C-7D-04", {"mac=00-1A-2B-3C-7D-04"}),
              {}},
             {"Keydone-alias.mdb",
              Ansi(KeydoneRecord("00-1A-2B-3C-8D-01", "PC-01", "192.168.4.1", "255.255.0.0") +
                   KeydoneRecord("00-1A-2B-3C-8D-02", "", "192.168.4.2", "255.255.0.0") +
                   KeydoneRecord("00-1A-2B-3C-8D-03", "前台", "192.168.4.3", "255.255.0.0") +
                   KeydoneRecord("00-1A-2B-3C-8D-04", "PC-04", "192.168.4.4", "255.255.0.0") +
                   Section("00-1A-2B-3C-8D-05", {"mac=00-1A-2B-3C-8D-05", "computer=PC-05"})),
              {}},
             // Rows without a Q_Mac column: the error is shown and the emptied list saved.
             {"Keydone-nomac.mdb", "", {"读取数据库文件异常：Error Database."}},
         }) {
        ConversionResult r =
            ConvertFile(LoadReturnDB, "Keydone.mdb", AccessFixture(c.fixture), kEarlierList, kAccessFolder);
        EXPECT_EQ(r.clientList, c.expected) << c.fixture;
        EXPECT_EQ(r.messages, c.messages) << c.fixture;
    }
}

TEST(KeydoneReader, ErrorsAfterConnectingKeepWhatWasWritten) {
    // Without T_Wks the error is shown and the emptied list is saved.
    ConversionResult noTable =
        ConvertFile(LoadReturnDB, "Keydone.mdb", AccessFixture("Data.mdb"), kEarlierList, kAccessFolder);
    // The missing T_Wks table leaves an empty list. In the test above, LoadI8DeskDb on the same
    // file keeps the earlier list.
    EXPECT_EQ(noTable.clientList, "");
    EXPECT_EQ(noTable.messages, (std::vector<std::string>{"读取数据库文件异常：找不到表“T_Wks” (table not found)"}));
}

// The reader runs directly on a file in the folder. The run reports a save, yet the source's bytes
// and its modification time stay exactly as before.
TEST(AccessReaders, TheSourceIsNeverWritten) {
    TempDir dir(kAccessFolder);
    const std::string original = AccessFixture("Keydone-composed.mdb");
    WriteFile(dir / "Keydone.mdb", original);
    const long long before = ModificationTime(dir / "Keydone.mdb");
    ReaderRun run;
    LoadReturnDB(run.context, dir / "Keydone.mdb");
    EXPECT_TRUE(run.context.Saved());
    EXPECT_EQ(ReadFile(dir / "Keydone.mdb"), original);
    EXPECT_EQ(ModificationTime(dir / "Keydone.mdb"), before);
}
