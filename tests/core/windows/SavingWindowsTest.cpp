// Saving on Windows: paths divided at "\", "/" and ":", wide-character names, paths of any
// length, and a list that cannot be replaced leaving the earlier one as it was and no
// temporary file.
#include "ClientListWriter.h"
#include "ConversionDriver.h"
#include "FileIO.h"
#include "LongPath.h"
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <filesystem>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Counts the entries of a folder given as UTF-8, with NativePath turning it into a path
// std::filesystem takes.
size_t Entries(const std::string& folder) {
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(NativePath(folder))) ++entries;
    return entries;
}

// A one-section list in the CRLF form the writer produces; it is the file a failed save must leave
// intact.
const std::string kEarlier = "[KEEP]\r\nmac=KEEP\r\n\r\n";

} // namespace

// The directory part ends at the last backslash, slash or colon. "C:csx.dat" keeps "C:", a share
// path keeps server and share, and a bare name gets no folder.
TEST(SavingOnWindows, TheDirectoryPartEndsAtTheLastBackslashSlashOrColon) {
    struct Case {
        const char* source;
        const char* list;
    };
    for (const Case& c : {Case{"C:\\cafe\\csx.dat", "C:\\cafe\\Client.list"}, Case{"C:csx.dat", "C:Client.list"},
                          Case{"\\\\server\\share\\wks.ini", "\\\\server\\share\\Client.list"},
                          Case{"a/b\\c.db", "a/b\\Client.list"}, Case{"csx.dat", "Client.list"}})
        EXPECT_EQ(ClientListWriter::OutputPathFor(c.source), c.list) << c.source;
}

TEST(SavingOnWindows, AListHeldOpenWithoutSharingStaysAsItWas) {
    TempDir dir;
    WriteFile(dir / "Client.list", kEarlier);
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    writer.Clear();
    writer.WriteValue("NEW", "mac", "NEW");
    // A share mode of 0 denies every other open, so the list cannot be replaced while this handle
    // is held.
    HANDLE held = CreateFileW(windows::Wide(dir / "Client.list").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_THROW(writer.Save(), FileError);
    CloseHandle(held);
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlier);
    EXPECT_EQ(Entries(dir.path()), 1u) << "a temporary file was left behind";
}

TEST(SavingOnWindows, AReadOnlyListStaysAsItWas) {
    TempDir dir;
    WriteFile(dir / "Client.list", kEarlier);
    const std::wstring list = windows::Wide(dir / "Client.list");
    // The read-only attribute keeps the list from being replaced. It is cleared after the save so
    // the file can be removed again.
    ASSERT_TRUE(SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_READONLY));
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    writer.WriteValue("NEW", "mac", "NEW");
    EXPECT_THROW(writer.Save(), FileError);
    SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlier);
    EXPECT_EQ(Entries(dir.path()), 1u) << "a temporary file was left behind";
}

// Saves twice into one folder: first with no list there, then with Clear() and an earlier list
// present. Each time the file holds only the latest section, and the single entry at the end shows
// no temporary or source file was left.
TEST(SavingOnWindows, ANewListIsWrittenAndAnEarlierOneReplaced) {
    TempDir dir; // its name is Chinese with a blank
    ClientListWriter writer;
    writer.Open(dir / "网吧 源.db");
    writer.WriteValue("A", "mac", "A");
    writer.Save();
    EXPECT_EQ(ReadFile(dir / "Client.list"), "[A]\r\nmac=A\r\n\r\n");
    ClientListWriter again;
    again.Open(dir / "网吧 源.db");
    again.Clear();
    again.WriteValue("B", "mac", "B");
    again.Save();
    EXPECT_EQ(ReadFile(dir / "Client.list"), "[B]\r\nmac=B\r\n\r\n");
    EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(SavingOnWindows, AnOutputFolderIsJoinedWithABackslash) {
    struct Case {
        const char* folder;
        const char* list;
    };
    // A trailing separator of either kind is not doubled, and a folder already ending in '/' keeps
    // it. A bare drive "D:" gets no backslash, since "D:Client.list" names a file in that drive's
    // current folder.
    for (const Case& c : {Case{"D:\\out", "D:\\out\\Client.list"}, Case{"D:\\out\\", "D:\\out\\Client.list"},
                          Case{"D:/out/", "D:/out/Client.list"}, Case{"D:", "D:Client.list"},
                          Case{"\\\\server\\share", "\\\\server\\share\\Client.list"}})
        EXPECT_EQ(ClientListWriter::OutputPathFor("C:\\cafe\\csx.dat", c.folder), c.list) << c.folder;
}

TEST(SavingOnWindows, TheFolderNamedInTheMessageLosesOnlyItsLastSeparator) {
    struct Case {
        const char* folder;
        const char* named;
    };
    // Only one trailing separator goes, and never from a root, so "C:\" still names the root and
    // "C:" stays as it is.
    for (const Case& c : {Case{"C:\\cafe\\", "C:\\cafe"}, Case{"C:\\", "C:\\"}, Case{"C:", "C:"},
                          Case{"\\\\server\\share\\", "\\\\server\\share"}}) {
        const std::string message = FolderNotWritableMessage(c.folder, "拒绝访问。");
        // The message is cut at the closing quote mark so only the named folder is compared.
        EXPECT_EQ(message.substr(0, message.find("”")), std::string("不能在文件夹“") + c.named) << c.folder;
    }
}

// The W file functions get every path in its "\\?\" form, which has no length limit.
struct ApiPathCase {
    const char* name;
    std::string path;
    std::wstring api; // "<cwd>" stands for the current directory, without a separator at its end
};
void PrintTo(const ApiPathCase& c, std::ostream* out) { *out << c.name; }

class ApiPathForm : public testing::TestWithParam<ApiPathCase> {};

TEST_P(ApiPathForm, IsAbsoluteAndExtended) {
    const ApiPathCase& c = GetParam();
    std::wstring expected = c.api;
    // "<cwd>" is replaced by GetCurrentDirectoryW's result without its trailing backslash. At a
    // drive root that result is "C:\", which would otherwise double the separator before the file
    // name.
    if (const size_t at = expected.find(L"<cwd>"); at != std::wstring::npos) {
        std::wstring current(MAX_PATH * 4, L'\0');
        // The buffer holds MAX_PATH × 4 characters; the call returns how many it wrote, and resize
        // trims to that.
        current.resize(GetCurrentDirectoryW(static_cast<DWORD>(current.size()), current.data()));
        if (current.back() == L'\\') current.pop_back();
        expected.replace(at, 5, current);
    }
    EXPECT_EQ(windows::ApiPath(c.path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApiPathForm,
    testing::Values(ApiPathCase{"Drive", "C:\\cafe\\csx.dat", L"\\\\?\\C:\\cafe\\csx.dat"},
                    ApiPathCase{"SlashesAndDots", "C:/cafe/./wks/../网吧.db", L"\\\\?\\C:\\cafe\\网吧.db"},
                    ApiPathCase{"Share", "\\\\server\\share\\wks.ini", L"\\\\?\\UNC\\server\\share\\wks.ini"},
                    ApiPathCase{"ShareWithSlashes", "//server/share/wks.ini", L"\\\\?\\UNC\\server\\share\\wks.ini"},
                    ApiPathCase{"Relative", "csx.dat", L"\\\\?\\<cwd>\\csx.dat"},
                    ApiPathCase{"AlreadyExtended", "\\\\?\\C:\\a\\..\\b", L"\\\\?\\C:\\a\\..\\b"},
                    ApiPathCase{"Device", "\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"}, ApiPathCase{"Empty", "", L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavingOnWindows, AFolderTooLongForExplorerIsOpenedByItsShortForm) {
    TempDir dir;
    EXPECT_EQ(PathForFileManager(dir.path()), dir.path()); // short enough as it is
    std::wstring longFolder = windows::ApiPath(dir.path());
    while (windows::WithoutExtendedPrefix(longFolder).size() < 300) {
        longFolder += L"\\网吧客户机列表测试文件夹";
        ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
    }
    const std::string typed = windows::Narrow(windows::WithoutExtendedPrefix(longFolder));
    const std::string opened = PathForFileManager(typed);
    // A volume without short names cannot shorten the path, so the case is skipped instead of
    // failed.
    if (opened == typed) GTEST_SKIP() << "the volume keeps no short names";
    // The short form must fit under MAX_PATH and name an existing directory.
    EXPECT_LT(windows::Wide(opened).size(), size_t{MAX_PATH});
    const DWORD attributes = GetFileAttributesW(windows::Wide(opened).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // The same folder: a file made through the long form is seen through the short one.
    HANDLE probe = CreateFileW((longFolder + L"\\probe.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(probe, INVALID_HANDLE_VALUE);
    CloseHandle(probe);
    EXPECT_NE(GetFileAttributesW(windows::Wide(opened + "\\probe.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}
