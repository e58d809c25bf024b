// The Access reading process on POSIX systems is a fork: stand-ins run in it that die,
// hang or take too much memory after one row.
#include "AccessChannel.h"
#include "AccessDatabase.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Reading processes that misbehave: each answers the opening and a statement with two
// columns and one row, then dies or falls silent.
void AnswerOneRow(AccessChannel& channel) {
    channel.Send(access_message::kOpened, {});
    AccessChannel::Message request;
    channel.Receive(request);
    channel.Send(access_message::kColumns, PackFields({"Name", "IP"}));
    channel.Send(access_message::kRow, PackFields({"PC01", "10.0.0.1"}));
}
void CrashAfterOneRow(AccessChannel& channel, const std::string&) {
    AnswerOneRow(channel);
    std::abort();
}
void HangAfterOneRow(AccessChannel& channel, const std::string&) {
    AnswerOneRow(channel);
    pause();
}
void EatMemoryAfterOneRow(AccessChannel& channel, const std::string&) {
    AnswerOneRow(channel);
    std::vector<std::unique_ptr<char[]>> eaten; // address space only: nothing is touched
    for (int gib = 0; gib < 64; ++gib) eaten.emplace_back(new char[1u << 30]);
    channel.Send(access_message::kRow, PackFields({"64 GiB", "taken"}));
    channel.Send(access_message::kDone, {});
}

} // namespace

TEST(AccessDatabase, AReadingProcessThatDiesOrHangsEndsInAnError) {
    TempDir dir;
    WriteFile(dir / "any.mdb", AccessFixture("i8desk.mdb"));
    // Only the hang is found by silence; the others end on their own, however busy the machine
    // is, and get a silence limit they never reach. The hang's is short but well beyond a slow
    // start of the reading process.
    using std::chrono::seconds;
    struct Case {
        const char* name;
        AccessDatabase::ReadingProcess process;
        std::chrono::milliseconds silenceLimit;
        const char* expected;
    };
    for (const Case& c :
         {Case{"crash", CrashAfterOneRow, seconds(120),
               "Access 数据库已损坏 (the Access database is damaged)：读取进程因信号 6 而终止 ("},
          Case{"hang", HangAfterOneRow, seconds(3),
               "无法读取 Access 数据库 (the Access database cannot be read)：读取进程没有响应 (stopped answering)"},
          Case{"memory", EatMemoryAfterOneRow, seconds(120),
               "Access 数据库已损坏 (the Access database is damaged)："}}) {
        AccessDatabase database(dir / "any.mdb", c.process, c.silenceLimit);
        AccessQuery query = database.Query("SELECT Name,IP FROM tClient");
        ASSERT_FALSE(query.Eof()) << c.name;
        EXPECT_EQ(query.Text("ip"), "10.0.0.1") << c.name; // rows read before stay read
        try {
            query.Next();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AccessError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.expected)) << c.name;
        }
        EXPECT_TRUE(query.Eof()) << c.name;
        EXPECT_THROW(database.Query("SELECT * FROM tClient"), AccessError) << c.name; // and stays gone
    }
}
