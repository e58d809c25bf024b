// What an operator reads when a real source fails: the fixed prefix, then our Chinese words,
// then (where there is one) what the library or system said.
#include "ConversionDriver.h"
#include "Readers.h"
#include "SourceCatalogue.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// One broken source and the message the run must show for it; kind picks the catalogue row whose
// reader runs on the file written under fileName.
struct FailingSource {
    const char* name;
    SourceKind kind;
    const char* fileName;
    std::string bytes;         // or, for an Access file,
    const char* accessFixture; // the fixture, cut after
    size_t cutAt;              // this many bytes
    std::string shown;         // the message, or how it starts when the library's words follow
    bool libraryWordsFollow;   // shown ends in "：" and more follows
};

// Prints only the case name, so gtest reports a failing parameter by its name instead of dumping
// its bytes.
std::ostream& operator<<(std::ostream& out, const FailingSource& c) { return out << c.name; }

class ReaderMessages : public testing::TestWithParam<FailingSource> {};

} // namespace

TEST_P(ReaderMessages, ShowTheChineseReasonAfterThePrefix) {
    const FailingSource& c = GetParam();
    TempDir dir;
    // For the Access cases the fixture is cut with substr, and a cutAt of std::string::npos keeps
    // the whole fixture, so NoAccessFile reads a complete file that is still rejected.
    WriteFile(dir / c.fileName, c.accessFixture ? AccessFixture(c.accessFixture).substr(0, c.cutAt) : c.bytes);
    // An earlier list sits beside the source so the last check can prove the failed read left it
    // byte for byte as it was.
    WriteFile(dir / "Client.list", kEarlierList);
    ReaderRun run;
    // FindSourceFormat returns nullptr for kinds outside the catalogue, so every kind used here
    // must be a catalogue row before it is dereferenced.
    const ConversionOutcome outcome = RunConversion(run.context, dir / c.fileName, *FindSourceFormat(c.kind));
    // A broken source must not end as ConversionStatus::Failed; the fault has to reach the
    // operator as the first UI message instead.
    EXPECT_NE(outcome.status, ConversionStatus::Failed);
    ASSERT_GE(run.ui.messages.size(), 1u);
    const std::string& shown = run.ui.messages[0].text;
    // When library words follow, only the fixed part is compared and the whole text must be
    // longer, since that tail comes from the XML or JSON library and is not fixed by this test.
    if (c.libraryWordsFollow) {
        EXPECT_THAT(shown, testing::StartsWith(c.shown));
        EXPECT_GT(shown.size(), c.shown.size()) << "the library's own words";
    } else {
        EXPECT_EQ(shown, c.shown);
    }
    // The earlier Client.list must survive unchanged whatever the reader reported.
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlierList);
}

// The last lambda names each generated test after its name field, so a failure reads as
// Cases/XmlCutShort and not as a parameter index.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderMessages,
    testing::Values(
        FailingSource{"XmlCutShort", 12, "kb.xml",
                      "<KB>\r\n<wks>\r\n<w cName=\"PC1\" MAC=\"001A2B3C4D5E\"/>\r\n<w cName=\"PC2\" MA", nullptr, 0,
                      "读取数据库文件异常：XML 格式错误，在第 4 行 (not well-formed XML)：", true},
        FailingSource{"AccessCutShort", 10, "i8desk.mdb", "", "i8desk.mdb", 2048,
                      "读取数据库文件异常：Access 数据库文件不完整 (truncated)", false},
        FailingSource{"NoAccessFile", 7, "Data.mdb", "", "not-access.mdb", std::string::npos,
                      "读取数据库文件异常：文件不是 Access 数据库 (not an Access database)", false},
        FailingSource{"JsonCutShort", 22, "list.txt", R"({"macList":[{"mac":"001a2b3c4d5e","ip":"10.0.0.1")", nullptr,
                      0, "读取数据库文件异常：文件内容不是有效的 JSON (not valid JSON)：[json.exception.parse_error",
                      true},
        FailingSource{"MacListIsAnObject", 25, "list.clt", R"({"macList":{"mac":"001a2b3c4d5e"}})", nullptr, 0,
                      "读取数据库文件异常：macList 不是数组 (macList is not an array)", false},
        // SQLite's own errors are its words alone, right after the prefix.
        FailingSource{"NoSqliteFile", 28, "net.db", std::string(4096, 'x'), nullptr, 0,
                      "连接数据库异常：file is not a database", false}),
    [](const testing::TestParamInfo<FailingSource>& info) { return std::string(info.param.name); });

// Passing a folder that does not exist as the place for the list must stop with FolderNotWritable
// and exactly one message, which quotes the folder, ends with the advice text and carries the
// error caption.
TEST(ReaderMessages, AMissingFolderForTheListIsNamedWithWhatToDo) {
    TempDir dir;
    MakeSqliteFile(dir / "csx.dat", "CREATE TABLE Client(ComputerName, IPAddress, MACAddress);");
    ReaderRun run;
    // A non-ASCII folder name also checks that the message quotes the path unchanged.
    const std::string missing = dir / "没有的文件夹";
    const ConversionOutcome outcome = RunConversion(run.context, dir / "csx.dat", *FindSourceFormat(1), missing);
    EXPECT_EQ(outcome.status, ConversionStatus::FolderNotWritable);
    ASSERT_EQ(run.ui.messages.size(), 1u);
    const std::string& shown = run.ui.messages[0].text;
    EXPECT_THAT(shown, testing::StartsWith("不能在文件夹“" + missing + "”中保存 Client.list："));
    EXPECT_THAT(shown, testing::EndsWith("。\n请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。"));
    EXPECT_EQ(run.ui.messages[0].caption, "错误");
    // Reporting the folder must not create it.
    EXPECT_FALSE(FileExists(missing));
}
