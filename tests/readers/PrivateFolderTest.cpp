// Private folders go with their object, and those of a process that is gone go at the next
// start, never those of a process that still runs.
#include "PrivateFolder.h"
#include "FileIO.h"
#include "TestSupport.h"

#include <filesystem>
#include <fstream>
#include <optional>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;
namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

// A folder in the temporary files named as a private folder of that process.
fs::path FolderOf(const ProcessIdentity& owner, uint64_t serial) {
    const fs::path folder = fs::temp_directory_path() / PrivateFolderName(owner, serial);
    fs::create_directory(folder);
    Touch(folder / "source.mdb");
    return folder;
}

} // namespace

TEST(PrivateFolder, GoesWithItsObjectAndAllItHolds) {
    fs::path path;
    {
        PrivateFolder folder;
        path = folder.Path();
        ASSERT_TRUE(fs::is_directory(path));
        EXPECT_EQ(PrivateFolderOwner(Utf8Path(path.filename())), ThisProcess());
        fs::create_directory(path / "inner");
        Touch(path / "inner" / "source.ldb");
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(PrivateFolder, NamesSayTheirProcessAndNothingElseParses) {
    const ProcessIdentity owner{4242, 0x1d9a0b3c4d5e6f7};
    EXPECT_EQ(PrivateFolderOwner(PrivateFolderName(owner, 0xabc)), owner);
    for (const char* other :
         {"clientlist-private-", "clientlist-private-12-ff", "clientlist-private-12-ff-", "clientlist-private-x-ff-1",
          "clientlist-private-12-ff-1-2", "clientlist-zip.Ab12Cd", "clientlist 测试-1", "clientlist-private-12-fg-1"})
        EXPECT_EQ(PrivateFolderOwner(other), std::nullopt) << other;
}

TEST(PrivateFolder, TheSweepTakesOnlyFoldersOfProcessesThatAreGone) {
    const ProcessIdentity self = ThisProcess();
    PrivateFolder mine;
    const fs::path reused = FolderOf({self.id, self.started + 1}, 1); // this id, another start
    const fs::path gone = FolderOf({0x7ffffff0, 1}, 2);               // no such process
    const fs::path alike = fs::temp_directory_path() / "clientlist-private-1-2-three";
    fs::create_directory(alike);
    RemoveAbandonedPrivateFolders();
    EXPECT_TRUE(fs::is_directory(mine.Path()));
    EXPECT_FALSE(fs::exists(reused));
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(fs::is_directory(alike));
    fs::remove(alike);
}

#ifndef _WIN32
TEST(PrivateFolder, AProcessThatDiesLeavesItsFolderToTheNextStart) {
    TempDir dir;
    const std::string told = dir / "folder.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* folder = new PrivateFolder; // never deleted: the process ends without cleaning up
        Touch(folder->Path() / "source.db");
        std::ofstream(told) << Utf8Path(folder->Path());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const fs::path left = NativePath(ReadFile(told));
    ASSERT_TRUE(fs::exists(left / "source.db"));
    RemoveAbandonedPrivateFolders();
    EXPECT_FALSE(fs::exists(left));
}
#endif
