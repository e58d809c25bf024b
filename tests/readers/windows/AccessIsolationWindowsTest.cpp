// The Access reading process on Windows is clientlist-access.exe: stand-ins that die or hang
// after one row take its place. (A machine without an Access driver: tests/CMakeLists.txt.)
// Whatever way reading ends, the private copy it read goes.
#include "AccessDatabase.h"
#include "FileIO.h"
#include "PrivateFolder.h"
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// A program beside this test program.
std::string Beside(const std::wstring& name) {
    // GetModuleFileNameW returns the number of characters written, which sets the length of the
    // path copied here.
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder(self, length);
    // Everything after the last slash or backslash is cut, keeping the separator so the name can
    // be appended directly.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return windows::Narrow(folder + name);
}

// The private folders of that process that exist now.
std::vector<std::filesystem::path> PrivateFoldersOf(const ProcessIdentity& owner) {
    std::vector<std::filesystem::path> found;
    // Every entry in the temporary folder is checked, and PrivateFolderOwner decides from its name
    // alone whether it belongs to the given process.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (PrivateFolderOwner(Utf8Path(entry.path().filename())) == owner) found.push_back(entry.path());
    return found;
}

} // namespace

TEST(AccessIsolationOnWindows, AReadingProcessThatDiesOrHangsEndsInAnError) {
    TempDir dir(kAccessFolder);
    WriteFile(dir / "any.mdb", AccessFixture("i8desk.mdb"));
    struct Case {
        const char* mode;
        const char* expected;
        // Only the hang case waits out its limit, so the crash limit is set far beyond any slow
        // start.
        std::chrono::milliseconds silence; // only the hang waits it out; a busy machine starts Wine slowly
    };
    for (const Case& c :
         {Case{"crash",
               "Access 数据库已损坏 (the Access database is damaged)：读取进程异常结束，退出代码 3：程序中止 (aborted)",
               std::chrono::seconds(60)},
          Case{"hang",
               "无法读取 Access 数据库 (the Access database cannot be read)：读取进程没有响应 (stopped answering)",
               std::chrono::seconds(2)}}) {
        // The mode string is the only argument given to access_standin.exe, and it picks whether
        // that program crashes or hangs after the first row.
        AccessDatabase database(dir / "any.mdb", {Beside(L"access_standin.exe"), {c.mode}}, c.silence);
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
    // Both the crash and the hang must have removed this process's private copies by the time the
    // loop ends.
    EXPECT_EQ(PrivateFoldersOf(ThisProcess()), std::vector<std::filesystem::path>{});
}

TEST(AccessIsolationOnWindows, TheCopyOfAProgramThatDiedGoesAtTheNextStart) {
    TempDir dir;
    WriteFile(dir / "i8desk.mdb", AccessFixture("i8desk.mdb"));
    // In abandon mode the program copies the database and exits with code 3 without removing its
    // copy.
    std::wstring commandLine = L"access_standin.exe abandon \"" + windows::Wide(dir / "i8desk.mdb") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(windows::Wide(Beside(L"access_standin.exe")).c_str(), commandLine.data(), nullptr,
                               nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started));
    // The process is waited for before its exit code and times are read, and its handles are
    // closed only after that.
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(started.hProcess, &created, &exited, &kernel, &user);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    EXPECT_EQ(code, 3u); // it aborted
    // The owner identity pairs the process id with its creation time, joined from the two FILETIME
    // halves, so a later process that reuses the id is not taken for this one.
    const ProcessIdentity dead{started.dwProcessId, (uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime};

    const std::vector<std::filesystem::path> left = PrivateFoldersOf(dead);
    // Exactly one folder is left, holding the copied source.mdb.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(left[0] / "source.mdb"));
    // RemoveAbandonedPrivateFolders runs as it does at the next start and deletes the folder,
    // because its owner no longer exists.
    RemoveAbandonedPrivateFolders();
    EXPECT_FALSE(std::filesystem::exists(left[0]));
}

TEST(AccessIsolationOnWindows, AMissingReadingProgramIsAnAccessError) {
    TempDir dir(kAccessFolder);
    WriteFile(dir / "any.mdb", AccessFixture("i8desk.mdb"));
    try {
        // Starting a program that does not exist raises AccessError from the constructor, so no
        // Query is reached.
        AccessDatabase database(dir / "any.mdb", {Beside(L"no-such-reader.exe"), {}});
        ADD_FAILURE() << "no error";
    } catch (const AccessError& error) {
        // The message starts with the cannot-read prefix and names the program that failed to
        // start.
        EXPECT_THAT(error.what(),
                    testing::StartsWith("无法读取 Access 数据库 (the Access database cannot be read)：无法启动“"));
        EXPECT_THAT(error.what(), testing::HasSubstr("no-such-reader.exe” (cannot start)："));
    }
}
