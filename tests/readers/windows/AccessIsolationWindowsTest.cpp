// The Access reading process on Windows is clientlist-access.exe: stand-ins that die or hang
// after one row take its place. (A machine without an Access driver: tests/CMakeLists.txt.)
#include "AccessDatabase.h"
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// A program beside this test program.
std::string Beside(const std::wstring& name) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return windows::Narrow(folder + name);
}

} // namespace

TEST(AccessIsolationOnWindows, AReadingProcessThatDiesOrHangsEndsInAnError) {
    TempDir dir(kAccessFolder);
    WriteFile(dir / "any.mdb", AccessFixture("i8desk.mdb"));
    // Only the hang is found by silence; the crash ends on its own, however busy the machine is,
    // and gets a silence limit it never reaches. The hang's is short but well beyond a slow start
    // of the reading process under Wine.
    using std::chrono::seconds;
    struct Case {
        const char* mode;
        std::chrono::milliseconds silenceLimit;
        const char* expected;
    };
    for (const Case& c :
         {Case{"crash", seconds(120), "the Access database is damaged: it stopped with exit code 3 (aborted)"},
          Case{"hang", seconds(5), "reading it stopped answering"}}) {
        AccessDatabase database(dir / "any.mdb", {Beside(L"access_standin.exe"), {c.mode}}, c.silenceLimit);
        AccessQuery query = database.Query("SELECT Name,IP FROM tClient");
        ASSERT_FALSE(query.Eof()) << c.mode;
        EXPECT_EQ(query.Text("ip"), "10.0.0.1") << c.mode; // rows read before stay read
        try {
            query.Next();
            ADD_FAILURE() << c.mode << ": no error";
        } catch (const AccessError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.expected)) << c.mode;
        }
        EXPECT_TRUE(query.Eof()) << c.mode;
        EXPECT_THROW(database.Query("SELECT * FROM tClient"), AccessError) << c.mode; // and stays gone
    }
}

TEST(AccessIsolationOnWindows, AMissingReadingProgramIsAnAccessError) {
    TempDir dir(kAccessFolder);
    WriteFile(dir / "any.mdb", AccessFixture("i8desk.mdb"));
    try {
        AccessDatabase database(dir / "any.mdb", {Beside(L"no-such-reader.exe"), {}});
        ADD_FAILURE() << "no error";
    } catch (const AccessError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("cannot start"));
    }
}
