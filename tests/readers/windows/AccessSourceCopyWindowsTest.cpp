// The Access driver of Windows reads a private copy: the source's folder holds afterwards
// exactly what it held (and could have been read-only), whatever its name; a source another
// program holds without sharing is named as the cause; the copy goes on every path.
#include "AccessDatabase.h"
#include "AccessSourceCopy.h"
#include "FileIO.h"
#include "Messages.h"
#include "OdbcDatabase.h"
#include "PrivateFolder.h"
#include "Readers.h"
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <filesystem>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;
namespace fs = std::filesystem;

namespace {

// Every file below the folder with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
    // Keys are paths relative to the folder and values are the file bytes, or "<folder>" for a
    // subfolder, so comparing two snapshots catches any file or directory that was added, removed
    // or changed.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(NativePath(folder)))
        files[Utf8Path(fs::relative(entry.path(), NativePath(folder)))] =
            entry.is_regular_file() ? ReadFile(Utf8Path(entry.path())) : "<folder>";
    return files;
}

// The private folders of this process that exist now.
std::vector<std::string> PrivateFoldersOfThisProcess() {
    std::vector<std::string> found;
    // Only the top level of the temp directory is scanned, and a name is kept when
    // PrivateFolderOwner reports this process as its owner.
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
        const std::string name = Utf8Path(entry.path().filename());
        if (PrivateFolderOwner(name) == ThisProcess()) found.push_back(name);
    }
    return found;
}

} // namespace

TEST(AccessSourceCopy, AFolderNamedWithConnectionStringCharactersConvertsAndStaysAsItWas) {
    // This reference conversion runs from an ordinary folder, and each oddly named folder below
    // must produce this same list.
    const ConversionResult plain = ConvertFile(LoadI8DeskDb, "i8desk.mdb", AccessFixture("i8desk.mdb"), "");
    ASSERT_NE(plain.clientList, "<none>");
    // These names hold ';', '=', braces and spaces, each of which would end or split an unquoted
    // value in a connection string.
    for (const char* name : {"a;b", "{网吧}=1;DBQ=x.mdb", "a}b {c"}) {
        TempDir dir;
        const std::string folder = dir / name;
        fs::create_directory(NativePath(folder));
        WriteFile(folder + "/i8desk.mdb", AccessFixture("i8desk.mdb"));
        const auto before = Contents(folder);
        ReaderRun run;
        LoadI8DeskDb(run.context, folder + "\\i8desk.mdb");
        EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{}) << name;
        auto after = Contents(folder);
        EXPECT_EQ(after["Client.list"], plain.clientList) << name;
        // Client.list is the only new file expected, so once it is removed the snapshot must equal
        // the one taken before the run.
        after.erase("Client.list");
        EXPECT_EQ(after, before) << name; // no lock file, nothing else
        // The private copy's folder must already be gone after each run, so nothing of this
        // process is left in the temp directory.
        EXPECT_EQ(PrivateFoldersOfThisProcess(), std::vector<std::string>{}) << name;
    }
}

TEST(AccessSourceCopy, ASourceHeldWithoutReadSharingIsNamedAsTheCause) {
    TempDir dir;
    const std::string source = dir / "i8desk.mdb";
    WriteFile(source, AccessFixture("i8desk.mdb"));
    WriteFile(dir / "Client.list", kEarlierList);
    // Share mode 0 refuses every other open of the file, reads included, so the reader cannot copy
    // the source while this handle is held.
    const HANDLE held = CreateFileW(windows::Wide(source).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    for (ReaderFunction reader : {LoadI8DeskDb, LoadiCafeHDDB, LoadReturnDB}) {
        ReaderRun run;
        reader(run.context, source);
        EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{"读取数据库文件异常：" + Say<Msg::AccessSourceInUse>()});
    }
    // A run that fails on the held source must leave the earlier Client.list exactly as it was.
    ReaderRun discarding;
    WriteFile(dir / "Client.list", kEarlierList);
    LoadI8DeskDb(discarding.context, source);
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlierList);
    CloseHandle(held);
    // The private folders must be gone after failed runs as well.
    EXPECT_EQ(PrivateFoldersOfThisProcess(), std::vector<std::string>{});
}

TEST(AccessSourceCopy, ConnectionStringValuesAreQuotedWhereTheyMustBe) {
    struct Case {
        const wchar_t* value;
        const wchar_t* quoted;
    };
    // Plain paths stay bare, even with spaces and parentheses. A ';', '=', a blank at either end,
    // or an empty value gets braces, and each '}' inside is doubled: "{a}}" becomes "{a}}}}"
    // inside the outer braces, while '{' is left alone.
    for (const Case& c : {Case{L"C:\\cafe\\i8desk.mdb", L"C:\\cafe\\i8desk.mdb"},
                          Case{L"C:\\Program Files (x86)\\i8\\i8desk.mdb", L"C:\\Program Files (x86)\\i8\\i8desk.mdb"},
                          Case{L"C:\\a;b\\x.mdb", L"{C:\\a;b\\x.mdb}"}, Case{L"C:\\a=b\\x.mdb", L"{C:\\a=b\\x.mdb}"},
                          Case{L"C:\\{a}}\\x.mdb", L"{C:\\{a}}}}\\x.mdb}"}, Case{L" C:\\x.mdb", L"{ C:\\x.mdb}"},
                          Case{L"C:\\x.mdb ", L"{C:\\x.mdb }"}, Case{L"", L"{}"}})
        EXPECT_EQ(OdbcAttributeValue(c.value), c.quoted) << windows::Narrow(c.value);
}
