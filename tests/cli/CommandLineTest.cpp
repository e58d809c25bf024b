/*
 * Runs RunCommandLine in process, with string streams and a fixed host probe, then checks the exit
 * status, both streams and the Client.list that was written. The cases show three exit statuses: 0
 * for success, 1 for a conversion, save or identify that did not succeed, and 2 for usage problems
 * and for an auto format that cannot be decided. Each test builds its sources in fresh temporary
 * folders, either as SQLite files made from SQL or as raw bytes. So no earlier list exists unless
 * a test writes one.
 */
#include "CommandLineTool.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// Everything one run shows: the exit status plus standard output and standard error captured as
// text.
struct CliResult {
    int status;
    std::string out;
    std::string err;
};

CliResult Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    HostNetworkDefaults host;
    host.gateway = "10.0.0.1";
    host.dns = "10.0.0.53";
    // host outlives the call to RunCommandLine, so the probe can capture it by reference.
    int status = RunCommandLine(args, out, err, [&] { return host; });
    return {status, out.str(), err.str()};
}

// Format 1's table with one row whose MAC is lowercase with dashes, so the written list's
// upper-case section [AA-BB-CC-DD-EE-FF] shows the row was converted.
const char* kCsx =
    "CREATE TABLE Client(ComputerName TEXT, IPAddress TEXT, MACAddress TEXT, SubnetMask TEXT, Gateway TEXT,"
    " DNSServers TEXT); INSERT INTO Client VALUES('PC1','10.0.0.5','aa-bb-cc-dd-ee-ff','m','g','d');";

} // namespace

// The completion line names the list beside the source, joined with '/', and standard error stays
// empty.
TEST(CommandLine, ConvertsAndPrintsTheCompletionOnStandardOutput) {
    TempDir dir;
    MakeSqliteFile(dir / "csx.dat", kCsx);
    CliResult r = Cli({"--format", "1", dir / "csx.dat"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "完成！导出的文件位置：" + dir.path() + "/Client.list\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(ReadFile(dir / "Client.list").find("[AA-BB-CC-DD-EE-FF]"), std::string::npos);
}

// Each case gives its arguments, the exit status, the expected start of standard error and the
// whole of standard output.
TEST(CommandLine, ExitStatusesAndStreams) {
    TempDir dir;
    MakeSqliteFile(dir / "csx.dat", kCsx);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // expected start of standard error
        std::string out;
    };
    // Usage faults (empty or missing SOURCE, KIND 0 or abc outside 1 to 29 or auto, no --format,
    // an unknown option, two SOURCEs) give 2. Format 2 on a table without a Name column gives 1
    // with the SQLite message.
    for (const Case& c : std::vector<Case>{
             {{"--format", "1", ""}, 2, "请选择要导出的数据库文件！\n", ""},
             {{"--format", "1", dir / "missing"}, 2, "指定的数据库文件不存在！\n", ""},
             {{"--format", "2", dir / "csx.dat"}, 1, "连接数据库异常：no such column: Name\n", ""},
             {{"--format", "0", dir / "csx.dat"},
              2,
              "clientlist: KIND 必须是 1 到 29 的格式编号或 auto（见 --list-formats）\n",
              ""},
             {{"--format", "abc", dir / "csx.dat"},
              2,
              "clientlist: KIND 必须是 1 到 29 的格式编号或 auto（见 --list-formats）\n",
              ""},
             {{"--format", "1"}, 2, "clientlist: 必须给出 SOURCE\n", ""},
             {{dir / "csx.dat"}, 2, "clientlist: 必须给出 --format KIND\n", ""},
             {{"--bogus"}, 2, "clientlist: 未知的选项 (unknown option)：--bogus\n", ""},
             {{"--format", "1", "a", "b"}, 2, "clientlist: 只能给出一个 SOURCE (only one SOURCE may be given)\n", ""},
             {{"--show-host"}, 0, "", "gateway=10.0.0.1\nsubnetmask=255.255.255.0\ndns=10.0.0.53\n"},
         }) {
        CliResult r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // Only a prefix of standard error is compared, so any text after the expected message does
        // not fail the case.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        // An empty expectation cannot be checked as a prefix, so here the whole of standard error
        // must be empty.
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        }
        EXPECT_EQ(r.out, c.out);
    }
}

// Each line is number, tab, description, and the display order is not numeric: format 6 comes
// first and 26 last.
TEST(CommandLine, ListsTheFormatsInDisplayOrder) {
    CliResult r = Cli({"--list-formats"});
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // ASSERT rather than EXPECT, so front() and back() are never called on an empty vector.
    ASSERT_EQ(all.size(), 29u);
    EXPECT_EQ(all.front(), "6\tClientConfig.xml(网维无盘数据库)");
    EXPECT_EQ(all.back(), "26\t*.txt(IP MAC)");
}

TEST(CommandLine, HostOverridesReachReadersThatUseHostValues) {
    TempDir dir;
    MakeSqliteFile(dir / "vnd.db", "CREATE TABLE setup(Name, ClientIp, Mac);"
                                   "INSERT INTO setup VALUES('PC1','10.0.0.5','aa-bb-cc-dd-ee-ff');");
    CliResult r = Cli({"--format", "5", "--gateway", "", "--netmask=255.0.0.0", "--dns", "1.1.1.1", dir / "vnd.db"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "Client.list"),
              CrLf({"[AA-BB-CC-DD-EE-FF]", "mac=AA-BB-CC-DD-EE-FF", "ip=10.0.0.5", "computer=PC1",
                    "subnetmask=255.0.0.0", "gateway=", "dns=1.1.1.1", ""}));
    // Without overrides the probed values are used.
    r = Cli({"--format", "5", dir / "vnd.db"});
    // The second run writes to the same folder, so the check only looks for the probed lines in
    // whatever list results.
    EXPECT_NE(ReadFile(dir / "Client.list").find("gateway=10.0.0.1\r\ndns=10.0.0.53\r\n"), std::string::npos);
}

// A SQLite file that opens but lacks format 5's table fails with status 1 and leaves no
// Client.list behind.
TEST(CommandLine, WrongFormatIsAnError) {
    TempDir dir;
    MakeSqliteFile(dir / "vnd.db", "CREATE TABLE other(x);");
    CliResult r = Cli({"--format", "5", dir / "vnd.db"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "导出时出现错误。请检查数据来源的格式是否正确。\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(FileExists(dir / "Client.list"));
}

// The JSON text is judged possible by formats 25 and 22, but neither confirms it, so status is 1
// and both lines say unsure. The csx table is confirmed by format 1 alone, so status is 0.
// --identify without a path is usage status 2.
TEST(CommandLine, IdentifyListsTheFormatsThatRecogniseTheFile) {
    TempDir dir;
    WriteFile(dir / "list.txt", R"({"macList":[{"mac":"001a2b3c4d5e","ip":"10.0.0.1","pc":"PC01"}]})");
    CliResult shared = Cli({"--identify", dir / "list.txt"});
    EXPECT_EQ(shared.status, 1); // none says yes
    EXPECT_EQ(shared.out, "25\tunsure\t*.clt(顺无盘)\n22\tunsure\t*.txt(新版信佑无盘数据库)\n");
    MakeSqliteFile(dir / "csx.dat", kCsx);
    CliResult sure = Cli({"--identify", dir / "csx.dat"});
    EXPECT_EQ(sure.status, 0);
    EXPECT_EQ(sure.out, "1\tyes\tcsx.dat(整合版客户机列表数据库文件)\n");
    EXPECT_EQ(Cli({"--identify"}).status, 2);
}

// Under auto, the single format that answers yes is announced as the first line of standard
// output, before the conversion writes the list.
TEST(CommandLine, FormatAutoConvertsWithTheOneFormatThatSaysYes) {
    struct Case {
        const char* name;
        std::string bytes;
        bool sql;
        std::string chosen;
    };
    for (const Case& c : std::vector<Case>{
             {"csx.dat", kCsx, true, "1 csx.dat(整合版客户机列表数据库文件)"},
             {"kb.xml", "<KB><wks><w cName=\"PC1\" MAC=\"aabbccddeeff\" IP=\"10.0.0.5\"/></wks></KB>", false,
              "12 kb.xml(快吧数据库)"},
             {"wks.ini", "[aa-bb-cc-dd-ee-ff]\r\nWksName=PC1\r\nIpAddr=10.0.0.5\r\n", false,
              "3 wks.ini(锐起/网众无盘客户机列表文件)"},
             {"ipmac.txt", "10.0.0.5 aa-bb-cc-dd-ee-ff\r\n", false, "26 *.txt(IP MAC)"},
         }) {
        TempDir dir;
        if (c.sql) MakeSqliteFile(dir / c.name, c.bytes);
        else WriteFile(dir / c.name, c.bytes);
        CliResult r = Cli({"--format", "auto", dir / c.name});
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        // Only the first line is compared, since the completion line follows it.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "clientlist: 按格式 " + c.chosen + " 读取") << c.name;
        EXPECT_NE(ReadFile(dir / "Client.list").find("[AA-BB-CC-DD-EE-FF]"), std::string::npos) << c.name;
    }
}

// Two unsure formats, or none at all, stop auto with status 2, nothing on standard output and no
// list written.
TEST(CommandLine, FormatAutoWritesNothingWhenNoFormatOrSeveralMightBeIt) {
    TempDir dir;
    WriteFile(dir / "list.txt", R"({"macList":[{"mac":"001a2b3c4d5e","ip":"10.0.0.1","pc":"PC01"}]})");
    WriteFile(dir / "prose.txt", "nothing to see\r\n");
    for (const std::string name : {"list.txt", "prose.txt"}) {
        CliResult r = Cli({"--format", "auto", dir / name});
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_NE(r.err.find("clientlist: 请用 --format KIND 指定其中一种格式\n"), std::string::npos) << name;
        EXPECT_FALSE(FileExists(dir / "Client.list")) << name;
    }
}

// earlier is what DIR holds before the run, and expected is DIR's Client.list after it.
struct OutputDirCase {
    const char* name;
    std::string earlier; // "" for no earlier list in DIR
    std::string expected;
};
// Names the case in gtest messages, in place of a byte dump of the struct.
void PrintTo(const OutputDirCase& c, std::ostream* out) { *out << c.name; }

class CommandLineOutputDir : public testing::TestWithParam<OutputDirCase> {};

// Format 20 reads pipe-separated export lines. The source folder's entries are compared before and
// after, so any file created there fails the test.
TEST_P(CommandLineOutputDir, WritesTheListIntoDirAndLeavesTheSourceFolderAlone) {
    const OutputDirCase& c = GetParam();
    TempDir source, output;
    // 方格子 export lines merge into an earlier list, which shows it was loaded from DIR.
    WriteFile(source / "export.txt", "1|PC1|aa-bb-cc-dd-ee-ff|10.0.0.5|x|x|x|x|x|x|x\r\n");
    if (!c.earlier.empty()) WriteFile(output / "Client.list", c.earlier);
    const std::vector<std::string> sourceFolderBefore = FolderEntries(source.path());

    CliResult r = Cli({"--format", "20", "--output-dir", output.path(), "--summary", source / "export.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The completion names DIR's list, and the summary is of that list.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "完成！导出的文件位置：" + output.path() + kSeparator + "Client.list");
    // --summary counts the list as written: one client from the export, or two when the earlier
    // list's entry is kept.
    EXPECT_NE(r.out.find(c.earlier.empty() ? "共 1 台客户机。" : "共 2 台客户机。"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(output / "Client.list"), c.expected);
    EXPECT_EQ(FolderEntries(source.path()), sourceFolderBefore);
}

// The export's entry, with the mask, gateway and DNS taken from the host values Cli supplies.
const std::string kExported = CrLf({"[AA-BB-CC-DD-EE-FF]", "mac=AA-BB-CC-DD-EE-FF", "ip=10.0.0.5", "computer=PC1",
                                    "subnetmask=255.255.255.0", "gateway=10.0.0.1", "dns=10.0.0.53", ""});

// Merging keeps the earlier text, adds a blank CRLF line and then appends the new section.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineOutputDir,
                         testing::Values(OutputDirCase{"NoEarlierList", "", kExported},
                                         OutputDirCase{
                                             "EarlierListMerged", "[00-11-22-33-44-55]\r\nmac=00-11-22-33-44-55\r\n",
                                             "[00-11-22-33-44-55]\r\nmac=00-11-22-33-44-55\r\n\r\n" + kExported}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing folder, a file given as the folder, an empty value after '=' and a trailing option
// with no value are all usage errors: status 2, no output and no list.
TEST(CommandLine, OutputDirMustNameAFolder) {
    TempDir dir;
    MakeSqliteFile(dir / "csx.dat", kCsx);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    for (const Case& c : std::vector<Case>{
             {{"--format", "1", "--output-dir", dir / "missing", dir / "csx.dat"},
              "clientlist: 文件夹不存在 (no such folder)：" + dir / "missing" + "\n"},
             {{"--format", "1", "--output-dir", dir / "csx.dat", dir / "csx.dat"},
              "clientlist: 文件夹不存在 (no such folder)：" + dir / "csx.dat" + "\n"},
             {{"--format", "1", "--output-dir=", dir / "csx.dat"}, "clientlist: --output-dir 后面需要给出文件夹\n"},
             {{"--format", "1", dir / "csx.dat", "--output-dir"},
              "clientlist: --output-dir 后面需要一个值 (needs a value)\n"},
         }) {
        CliResult r = Cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(FileExists(dir / "Client.list"));
    }
    // --help must document the option.
    EXPECT_NE(Cli({"--help"}).out.find("--output-dir DIR"), std::string::npos);
}

// While ReadOnlyFolder is in scope, saving beside the source fails with status 1 and a hint about
// --output-dir, and the same run with --output-dir succeeds.
TEST(CommandLine, AReadOnlySourceFolderIsSaidAndOutputDirSavesElsewhere) {
    TempDir source, output;
    MakeSqliteFile(source / "csx.dat", kCsx);
    WriteFile(source / "Client.list", "[OLD]\r\n");
    const std::vector<std::string> before = FolderEntries(source.path());
    CliResult refused, elsewhere;
    {
        ReadOnlyFolder readOnly(source.path());
        // Skips where the folder cannot be made read-only, since the refused case would then pass
        // for the wrong reason.
        if (!readOnly.WhyNot().empty()) GTEST_SKIP() << readOnly.WhyNot();
        refused = Cli({"--format", "1", source / "csx.dat"});
        elsewhere = Cli({"--format", "1", "--output-dir", output.path(), source / "csx.dat"});
    }
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // rfind with position 0 equal to 0 is a starts-with check. The text after the colon varies
    // with the system's reason.
    EXPECT_EQ(refused.err.rfind("不能在文件夹“" + source.path() + "”中保存 Client.list：", 0), 0u) << refused.err;
    EXPECT_NE(refused.err.find("。\n请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。\n"
                               "clientlist: 可以用 --output-dir DIR 把 Client.list 保存到其他文件夹\n"),
              std::string::npos)
        << refused.err;
    // An unchanged folder and an unchanged old list show the refused run left no partial or
    // temporary file behind.
    EXPECT_EQ(FolderEntries(source.path()), before);
    EXPECT_EQ(ReadFile(source / "Client.list"), "[OLD]\r\n");

    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    EXPECT_EQ(elsewhere.out, "完成！导出的文件位置：" + output.path() + kSeparator + "Client.list\n");
    EXPECT_NE(ReadFile(output / "Client.list").find("[AA-BB-CC-DD-EE-FF]"), std::string::npos);
}
