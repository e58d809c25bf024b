// The file the operator chose is the file SQLite reads, and its folder holds afterwards
// exactly what it held before, apart from "Client.list".
#include "SqliteSource.h"
#include "FileIO.h"
#include "Readers.h"
#include "SqliteDatabase.h"
#include "TestSupport.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <sqlite3.h>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;
namespace fs = std::filesystem;

namespace {

std::string CsxTable(const std::string& computer) {
    return "CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers);"
           "INSERT INTO Client VALUES('" +
           computer + "','10.0.0.1','00-00-00-00-00-0A','m','g','d');";
}

std::string ListOf(const std::string& computer) {
    return Section("00-00-00-00-00-0A", {"mac=00-00-00-00-00-0A", "ip=10.0.0.1", "computer=" + computer, "subnetmask=m",
                                         "gateway=g", "dns=d"});
}

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(NativePath(folder)))
        names.insert(Utf8Path(entry.path().filename()));
    return names;
}

void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

} // namespace

// Names SQLite would read as a URI or a database in memory, and characters a URI escapes.
// (Windows allows no ":" or "?" in file names.)
std::vector<std::string> UnusualNames() {
#ifdef _WIN32
    return {"a b#%.db", "网吧 #1%20.db"};
#else
    return {"file:x.db", ":memory:", "file:x.db?mode=memory", "a b#%?.db"};
#endif
}

TEST(SqliteSource, NamesSqliteWouldTakeForSomethingElseAreFilesToo) {
    for (const std::string& name : UnusualNames()) {
        TempDir dir;
        MakeSqliteFile(dir / name, CsxTable("chosen"));
        MakeSqliteFile(dir / "x.db", CsxTable("other")); // what "file:x.db" would open as a URI
        const std::set<std::string> before = Entries(dir.path());
        {
            WorkingFolder here(dir.path());
            ReaderRun run;
            LoadPellixDB(run.context, name); // relative, as typed
            EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{}) << name;
        }
        EXPECT_EQ(ReadFile(dir / "Client.list"), ListOf("chosen")) << name;
        std::set<std::string> after = Entries(dir.path());
        after.erase("Client.list");
        EXPECT_EQ(after, before) << name;
    }
}

TEST(SqliteSource, WriteAheadLogSourcesAreReadWithTheirLogAndLeaveNothingBehind) {
    for (const bool rowsOnlyInLog : {false, true}) {
        TempDir dir;
        const std::string source = dir / "source.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "making.db").c_str(), &db), SQLITE_OK);
        Exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + CsxTable("checkpointed") +
                     "PRAGMA wal_checkpoint(TRUNCATE);");
        if (rowsOnlyInLog) {
            Exec(db, "UPDATE Client SET ComputerName='in the log';");
            // A copy taken while the writer is still open: the new row is only in the log.
            fs::copy_file(NativePath(dir / "making.db"), NativePath(source));
            fs::copy_file(NativePath(dir / "making.db-wal"), NativePath(source + "-wal"));
        }
        sqlite3_close(db);
        if (!rowsOnlyInLog) fs::copy_file(NativePath(dir / "making.db"), NativePath(source));
        fs::remove(NativePath(dir / "making.db"));
        ASSERT_TRUE(IsWriteAheadLogDatabase(source));
        const std::set<std::string> before = Entries(dir.path());
        const std::string bytes = ReadFile(source);

        ReaderRun run;
        LoadPellixDB(run.context, source);
        EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{});
        EXPECT_EQ(ReadFile(dir / "Client.list"), ListOf(rowsOnlyInLog ? "in the log" : "checkpointed"));
        std::set<std::string> after = Entries(dir.path());
        after.erase("Client.list");
        EXPECT_EQ(after, before) << "rows only in the log: " << rowsOnlyInLog;
        EXPECT_EQ(ReadFile(source), bytes);
    }
}

// The old product's service writing the source at this moment holds it locked: the reader
// waits for it, and says so plainly when it does not let go.
TEST(SqliteSource, ASourceLockedByAWriterIsWaitedForThenReported) {
    TempDir dir;
    const std::string source = dir / "csx.dat";
    MakeSqliteFile(source, CsxTable("before"));
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &writer), SQLITE_OK);

    // Let go while the reader waits: it reads what was written.
    Exec(writer, "BEGIN EXCLUSIVE; UPDATE Client SET ComputerName='written meanwhile';");
    std::thread committing([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Exec(writer, "COMMIT;");
    });
    ReaderRun waited;
    LoadPellixDB(waited.context, source);
    committing.join();
    EXPECT_EQ(waited.ui.Texts(), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(dir / "Client.list"), ListOf("written meanwhile"));

    // Held for longer than the wait: the message says why, and the earlier list stays.
    WriteFile(dir / "Client.list", kEarlierList);
    Exec(writer, "BEGIN EXCLUSIVE; UPDATE Client SET ComputerName='never committed';");
    ReaderRun held;
    LoadPellixDB(held.context, source);
    ASSERT_EQ(held.ui.Texts().size(), 1u);
    EXPECT_EQ(held.ui.Texts()[0], "连接数据库异常：数据库正被另一个程序写入 (database is locked)："
                                  "已等待数秒仍未写完，请先停止旧产品的服务再试");
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlierList);
    Exec(writer, "ROLLBACK;");
    sqlite3_close(writer);
}

TEST(SqliteSource, ReadOnlyUriEscapesEverythingButPlainCharacters) {
#ifdef _WIN32
    EXPECT_EQ(SqliteReadOnlyUri("C:\\srv\\网吧 a#%.db"),
              "file:%5C%5C%3F%5CC:%5Csrv%5C%E7%BD%91%E5%90%A7%20a%23%25.db?mode=ro&vfs=win32-longpath");
    EXPECT_EQ(SqliteReadOnlyUri("\\\\server\\share\\a.db"),
              "file:%5C%5C%3F%5CUNC%5Cserver%5Cshare%5Ca.db?mode=ro&vfs=win32-longpath");
#else
    EXPECT_EQ(SqliteReadOnlyUri("/srv/网吧 a#?%.db"), "file:/srv/%E7%BD%91%E5%90%A7%20a%23%3F%25.db?mode=ro");
#endif
}
