// The Access reading process on Windows is clientlist-access.exe: stand-ins that die or hang
// after one row take its place, and a machine without an Access driver gets a clear message.
#include "AccessDatabase.h"
#include "OdbcDatabase.h"
#include "Readers.h"
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

std::string Fixture(const std::string& name) { return ReadFile(std::string(CLIENTLIST_TEST_DATA) + "/access/" + name); }

// A program beside this test program.
std::string Beside(const std::wstring& name) {
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, length);
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return windows::Narrow(folder + name);
}

// Sets an environment variable for as long as it lives (child processes inherit it).
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const std::wstring& value) : name_(name) {
        wchar_t old[4096];
        const DWORD length = GetEnvironmentVariableW(name, old, 4096);
        had_ = length > 0 && length < 4096;
        if (had_) old_.assign(old, length);
        SetEnvironmentVariableW(name, value.c_str());
    }
    ~ScopedVariable() { SetEnvironmentVariableW(name_, had_ ? old_.c_str() : nullptr); }

private:
    const wchar_t* name_;
    std::wstring old_;
    bool had_ = false;
};

} // namespace

TEST(AccessIsolationOnWindows, AReadingProcessThatDiesOrHangsEndsInAnError) {
    TempDir dir;
    WriteFile(dir / "any.mdb", Fixture("i8desk.mdb"));
    struct Case {
        const char* mode;
        const char* expected;
    };
    for (const Case& c : {Case{"crash", "the Access database is damaged: it stopped with exit code 3 (aborted)"},
                          Case{"hang", "reading it stopped answering"}}) {
        AccessDatabase database(dir / "any.mdb", {Beside(L"access_standin.exe"), {c.mode}}, std::chrono::milliseconds(500));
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
    TempDir dir;
    WriteFile(dir / "any.mdb", Fixture("i8desk.mdb"));
    try {
        AccessDatabase database(dir / "any.mdb", {Beside(L"no-such-reader.exe"), {}});
        ADD_FAILURE() << "no error";
    } catch (const AccessError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("cannot start"));
    }
}

TEST(AccessIsolationOnWindows, NoAccessDriverIsSaidPlainly) {
    TempDir dir;
    WriteFile(dir / "i8desk.mdb", Fixture("i8desk.mdb"));
    WriteFile(dir / "odbcinst.ini", ""); // a machine whose ODBC knows no driver at all
    // Wine's ODBC reads the host's driver list from ODBCSYSINI's folder (a host path).
    ScopedVariable noDrivers(L"ODBCSYSINI", windows::Wide(std::string("/") + "nonexistent-odbc-config"));
    ScopedVariable noUserDrivers(L"ODBCINSTINI", L"nonexistent-odbcinst.ini");
    ReaderRun run;
    LoadI8DeskDb(run.context, dir / "i8desk.mdb");
    EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{std::string("读取数据库文件异常：") + kNoAccessDriverMessage});
    EXPECT_FALSE(run.context.Saved());
}
