// Saving on POSIX systems: paths divided at "/" only, and a disk that refuses to take the list.
#include "ClientListWriter.h"
#include "FileIO.h"
#include "TestSupport.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Fills the last three fields with fixed addresses; only the first three vary.
ClientRecord Pc(const std::string& mac, const std::string& ip, const std::string& name) {
    return {mac, ip, name, "255.255.255.0", "192.168.1.1", "192.168.1.1"};
}

} // namespace

// On POSIX only '/' divides a path. A Windows-style source therefore has no directory part and the
// list goes to the current folder, while backslash and colon stay inside names.
TEST(SavingOnPosix, BackslashesAndColonsArePartOfFileNames) {
    EXPECT_EQ(ClientListWriter::OutputPathFor("C:\\cafe\\csx.dat"), "Client.list");
    EXPECT_EQ(ClientListWriter::OutputPathFor("/srv/a:b\\c.db"), "/srv/Client.list");
}

TEST(SavingOnPosix, AnOutputFolderIsJoinedWithASlash) {
    struct Case {
        const char* folder;
        const char* list;
    };
    // A trailing slash is not doubled, and a folder in Windows form is joined with '/' like any
    // other name.
    for (const Case& c :
         {Case{"/out", "/out/Client.list"}, Case{"/out/", "/out/Client.list"}, Case{"/", "/Client.list"},
          Case{"out", "out/Client.list"}, Case{"C:\\out", "C:\\out/Client.list"}})
        EXPECT_EQ(ClientListWriter::OutputPathFor("/srv/cafe/csx.dat", c.folder), c.list) << c.folder;
    EXPECT_EQ(ExtendedLengthPath("/srv/cafe/csx.dat"), std::nullopt); // no length limit to lift
}

TEST(SavingOnPosix, AFullDiskLeavesTheEarlierFileAndNoTemporary) {
    TempDir dir;
    const std::string earlier = "[KEEP]\r\nmac=KEEP\r\n\r\n";
    WriteFile(dir / "Client.list", earlier);
    ClientListWriter writer;
    writer.Open(dir / "src.db");
    writer.Clear();
    for (int i = 0; i < 100; ++i) writer.WriteRecord(Pc("MAC" + std::to_string(i), "1.1.1.1", "PC"));

    // Let the kernel refuse writes beyond a few bytes, as a full disk would.
    rlimit old{};
    // With RLIMIT_FSIZE at 64 bytes, writes past that size fail. SIGXFSZ is ignored, so the write
    // returns an error instead of the signal ending the process.
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(writer.Save(), FileError);
    // The limit and the handler are restored before the checks, so the reads that follow are not
    // refused.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadFile(dir / "Client.list"), earlier);
    size_t entries = 0;
    // Only Client.list may remain; any other entry is a leftover temporary.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}
