// "clientlist --find DIR": the sources in a folder tree, and nothing else.
#include "CommandLineTool.h"
#include "FileIO.h"
#include "SourceSearch.h"
#include "TestSupport.h"
#include "TextCodec.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

using namespace clientlist;
using namespace clientlist::test;
namespace fs = std::filesystem;

namespace {

// The exit status and both streams of one --find run.
struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// Host values are default-constructed, because only the search's output and status are checked.
CliResult Find(const std::string& folder) {
    std::ostringstream out, err;
    const int status = RunCommandLine({"--find", folder}, out, err, [] { return HostNetworkDefaults{}; });
    return {status, out.str(), err.str()};
}

// The path as the search writes it: the folder given, then the names below it.
std::string Under(const TempDir& dir, std::initializer_list<const char*> names) {
    // Built through native paths and turned back into UTF-8, so Chinese names and separators come
    // out as the search prints them.
    fs::path path = NativePath(dir.path());
    for (const char* name : names) path /= NativePath(name);
    return Utf8Path(path);
}

// Creates any missing parent folders first, since WriteFile is given only the file's path.
void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(NativePath(path).parent_path());
    WriteFile(path, bytes);
}

// Files a café's old server holds besides its list: notes, settings, pages, data, programs,
// and files that come close to a source without being one.
std::string Unrelated(int i) {
    // Ten kinds of content, chosen by i % 10. Kinds 0 to 8 cycle across the thousand files, and
    // kind 9 is an empty file.
    switch (i % 10) {
    case 0: return "Notes for the evening shift, day " + std::to_string(i) + ".\r\nCheck the printers.\r\n";
    case 1: return "[Settings]\r\nLanguage=zh\r\nServer=10.0.0." + std::to_string(i % 250) + "\r\n";
    case 2:
        return "<?xml version=\"1.0\"?>\r\n<settings><item name=\"volume\" value=\"" + std::to_string(i) +
               "\"/></settings>";
    case 3: return R"({"games":[{"name":"game)" + std::to_string(i) + R"(","size":12345}]})";
    case 4: return "id,title,price\r\n" + std::to_string(i) + ",cola,3\r\n";
    // The explicit length of 8 keeps the embedded zero bytes that a C string would cut off, and
    // the 300 filler bytes follow them.
    case 5: return std::string("MZ\x90\0\x03\0\0\0", 8) + std::string(300, '\x7f');
    case 6:
        // Written in the ANSI code page, so the search sees non-UTF-8 text.
        return EncodeText("[游戏" + std::to_string(i) + "]\r\n路径=D:\\games\\" + std::to_string(i) + "\r\n",
                          TextEncoding::Ansi);
    case 7: return "10.0.0." + std::to_string(i % 250) + " gateway\r\n"; // an address, but no MAC
    case 8:
        return R"({"MacList":[{"mac":"001a2b3c4d5e","pc":"PC)" + std::to_string(i) + R"("}]})"; // names match exactly
    default: return "";
    }
}

const char* UnrelatedExtension(int i) {
    static const char* const extensions[] = {".txt", ".ini", ".xml", ".json", ".csv",
                                             ".exe", ".ini", ".txt", ".clt",  ".log"};
    return extensions[i % 10];
}

} // namespace

// other.db lacks format 1's columns and Client.list is an earlier output, so neither is listed.
// The ipmac.txt eight folders down is found, and the one nine down is not.
TEST(FindSources, ListsExactlyTheSourcesOfAFolderTreeAmongAThousandOtherFiles) {
    TempDir dir(kAccessFolder);
    fs::create_directories(NativePath(Under(dir, {"server", "db"})));
    MakeSqliteFile(Under(dir, {"server", "db", "other.db"}), "CREATE TABLE Client(Name, IPAddress);");
    MakeSqliteFile(Under(dir, {"server", "db", "csx.dat"}),
                   "CREATE TABLE Client(ComputerName, IPAddress, MACAddress, SubnetMask, Gateway, DNSServers);");
    Put(Under(dir, {"server", "Data.mdb"}), AccessFixture("Data.mdb"));
    Put(Under(dir, {"旧服务器", "config", "wks.ini"}), "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n");
    Put(Under(dir, {"旧服务器", "data", "kb.xml"}), "<KB><wks><w cName=\"PC01\" MAC=\"001a2b3c4d5e\"/></wks></KB>");
    Put(Under(dir, {"旧服务器", "export", "list.txt"}), R"({"macList":[{"mac":"001a2b3c4d5e","pc":"PC01"}]})");
    // As deep as the search goes, and one level deeper.
    Put(Under(dir, {"1", "2", "3", "4", "5", "6", "7", "8", "ipmac.txt"}), "10.0.0.1 00-1A-2B-3C-4D-5E\r\n");
    Put(Under(dir, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ipmac.txt"}), "10.0.0.2 00-1A-2B-3C-4D-5F\r\n");
    // An earlier conversion's output is no source.
    Put(Under(dir, {"旧服务器", "config", "Client.list"}),
        "[00-1A-2B-3C-4D-5E]\r\nmac=00-1A-2B-3C-4D-5E\r\nip=10.0.0.1\r\n");
    // A thousand distractors spread over three top folders with seven subfolders each, for example
    // i = 10 goes to 旧服务器/3/file10.txt.
    for (int i = 0; i < 1000; ++i) {
        const std::string folder = i % 3 == 0 ? "server" : i % 3 == 1 ? "旧服务器" : "games";
        const std::string name = "file" + std::to_string(i) + UnrelatedExtension(i);
        Put(Under(dir, {folder.c_str(), std::to_string(i % 7).c_str(), name.c_str()}), Unrelated(i));
    }

    // Each confirmed source is one line of format number, yes and path.
    std::vector<std::string> yes = {
        "1\tyes\t" + Under(dir, {"server", "db", "csx.dat"}),
        "7\tyes\t" + Under(dir, {"server", "Data.mdb"}),
        "3\tyes\t" + Under(dir, {"旧服务器", "config", "wks.ini"}),
        "12\tyes\t" + Under(dir, {"旧服务器", "data", "kb.xml"}),
        "26\tyes\t" + Under(dir, {"1", "2", "3", "4", "5", "6", "7", "8", "ipmac.txt"}),
    };
    // Compares only the text from the last tab on, so the yes lines are ordered by path, as the
    // search prints them.
    auto byPath = [](const std::string& a, const std::string& b) {
        return a.substr(a.rfind('\t')) < b.substr(b.rfind('\t'));
    };
    std::sort(yes.begin(), yes.end(), byPath);
    std::string expected;
    for (const std::string& line : yes) expected += line + "\n";
    // The unsure line follows every yes line whatever its path, and it lists all candidate formats
    // separated by commas.
    expected += "25,22\tunsure\t" + Under(dir, {"旧服务器", "export", "list.txt"}) + "\n";

    const CliResult r = Find(dir.path());
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
}

// An empty result gives status 1 with no output. A file, a missing path or no folder argument
// gives usage status 2.
TEST(FindSources, SaysSoWhenAFolderHoldsNoSource) {
    TempDir dir;
    Put(Under(dir, {"a", "notes.txt"}), Unrelated(0));
    const CliResult none = Find(dir.path());
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.status, 1);

    const CliResult file = Find(Under(dir, {"a", "notes.txt"}));
    // Standard error names the path exactly as the search writes it.
    EXPECT_EQ(file.err, "clientlist: " + Under(dir, {"a", "notes.txt"}) + " is not a folder\n");
    EXPECT_EQ(file.status, 2);
    EXPECT_EQ(Find(Under(dir, {"missing"})).status, 2);
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"--find"}, out, err, [] { return HostNetworkDefaults{}; }), 2);
}

// Links to a folder outside, to a file outside and back up to the root itself must all be passed
// over, so only the real a/wks.ini is found.
TEST(FindSources, FollowsNoLinkAndReadsNoFileLargerThanAnySource) {
    TempDir dir, outside;
    const std::string source = "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n";
    Put(Under(outside, {"wks.ini"}), source);
    Put(Under(dir, {"a", "wks.ini"}), source);
    std::error_code error;
    fs::create_directory_symlink(NativePath(outside.path()), NativePath(Under(dir, {"linked folder"})), error);
    // Each link is tried only if the previous one succeeded, so one error check covers all three.
    if (!error)
        fs::create_symlink(NativePath(Under(outside, {"wks.ini"})), NativePath(Under(dir, {"linked.ini"})), error);
    if (!error) fs::create_directory_symlink(NativePath(dir.path()), NativePath(Under(dir, {"a", "loop"})), error);
    if (error) GTEST_SKIP() << "links cannot be made here: " << error.message();
    // A file whose first bytes look like a list, but larger than any source: passed over unread.
    const std::string large = Under(dir, {"large.txt"});
    Put(large, "10.0.0.1 00-1A-2B-3C-4D-5E\r\n");
    // One byte over kLargestSource, so the size alone rules the file out, whatever its first bytes
    // say.
    fs::resize_file(NativePath(large), kLargestSource + 1);

    const std::vector<FoundSource> found = FindSources(dir.path());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, Under(dir, {"a", "wks.ini"}));
}

// The observer runs once per file looked at, with the running counts, and a false return stops the
// search. Here the first source gives 1 < 2, which continues, and the second gives 2 < 2, which
// stops, so there are two calls and two results.
TEST(FindSources, StopsWhenTheObserverSaysSo) {
    TempDir dir;
    for (const char* folder : {"a", "b", "c"})
        Put(Under(dir, {folder, "wks.ini"}), "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n");
    size_t calls = 0;
    const std::vector<FoundSource> found = FindSources(dir.path(), [&](size_t lookedAt, size_t sources) {
        ++calls;
        EXPECT_EQ(lookedAt, calls);
        return sources < 2;
    });
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(calls, 2u);
}
