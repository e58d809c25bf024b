// Saving on Windows: paths divided at "\", "/" and ":", wide-character names, and a list that
// cannot be replaced leaving the earlier one as it was and no temporary file.
#include "ClientListWriter.h"
#include "FileIO.h"
#include "TestSupport.h"
#include "WideText.h"

#include <windows.h>

#include <filesystem>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

size_t Entries(const std::string& folder) {
    size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(NativePath(folder))) ++entries;
    return entries;
}

const std::string kEarlier = "[KEEP]\r\nmac=KEEP\r\n\r\n";

} // namespace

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
    ASSERT_TRUE(SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_READONLY));
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    writer.WriteValue("NEW", "mac", "NEW");
    EXPECT_THROW(writer.Save(), FileError);
    SetFileAttributesW(list.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlier);
    EXPECT_EQ(Entries(dir.path()), 1u) << "a temporary file was left behind";
}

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
