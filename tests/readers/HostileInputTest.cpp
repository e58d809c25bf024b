// Files an operator may pick by mistake or find damaged: each ends with an error message (or
// a bounded result), quickly, and an earlier "Client.list" survives what did not complete.
// Inputs found by fuzzing are kept in tests/data/fuzz/.
#include "ClientListWriter.h"
#include "ConversionDriver.h"
#include "Readers.h"
#include "SourceCatalogue.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

struct HostileRun {
    ConversionStatus outcome;
    std::vector<std::string> messages;
    bool earlierKept;
};

HostileRun Convert(SourceKind kind, const std::string& fileName, const std::string& bytes) {
    TempDir dir;
    WriteFile(dir / fileName, bytes);
    WriteFile(dir / "Client.list", kEarlierList);
    ReaderRun run;
    const ConversionStatus outcome = RunConversion(run.context, dir / fileName, *FindSourceFormat(kind)).status;
    return {outcome, run.ui.Texts(), ReadFile(dir / "Client.list") == kEarlierList};
}

std::string FuzzInput(const std::string& name) { return ReadFile(std::string(CLIENTLIST_TEST_DATA) + "/fuzz/" + name); }

} // namespace

TEST(HostileInput, BillionLaughsFailsAndKeepsTheList) {
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE KB [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><KB><wks><w cName=\"&l9;\" MAC=\"001A2B3C4D5E\"/></wks></KB>";
    HostileRun r = Convert(12, "kb.xml", laughs);
    EXPECT_EQ(r.outcome, ConversionStatus::ReaderReported);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].rfind("读取数据库文件异常：", 0), 0u);
    EXPECT_TRUE(r.earlierKept);

    // An earlier list whose first section name is only a control character: its name is
    // empty once trimmed, the first text the list's buffer ever holds (sanitizers caught a
    // copy from an empty buffer there).
    TempDir dir;
    WriteFile(dir / "Client.list", FuzzInput("list-with-a-blank-section-name.list"));
    ClientListWriter writer;
    writer.Open(dir / "source.db");
    writer.WriteValue("", "ip", "1");
    EXPECT_EQ(writer.Render(), "[]\r\nip=1\r\n\r\n");
}

TEST(HostileInput, FiftyMegabyteLineWithoutABreak) {
    const std::string line(50u << 20, 'a');
    HostileRun r = Convert(27, "list.txt", line); // 顺网云: too few fields
    EXPECT_EQ(r.outcome, ConversionStatus::Failed);
    EXPECT_TRUE(r.earlierKept);
    r = Convert(22, "list.txt", line); // new 信佑 JSON: not JSON at all, and what it had is kept
    EXPECT_EQ(r.outcome, ConversionStatus::Completed);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].rfind("读取数据库文件异常：", 0), 0u);
    EXPECT_TRUE(r.earlierKept);
}

TEST(HostileInput, JsonNestedAHundredThousandLevels) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepList = "{\"macList\":" + deep + "}";
    for (SourceKind kind : {SourceKind{22}, SourceKind{25}})
        for (const std::string* bytes : {&deep, &deepList}) {
            HostileRun r = Convert(kind, "list.txt", *bytes);
            // No stack overflow; whatever the reader concludes, the earlier list is intact.
            EXPECT_TRUE(r.earlierKept) << int(kind);
        }
}

TEST(HostileInput, FuzzFindings) {
    // An SQLite file whose first row cannot be read: the statement used to stay open and the
    // connection leaked.
    HostileRun r = Convert(28, "net.db", FuzzInput("sqlite-fails-on-first-row.db"));
    EXPECT_EQ(r.outcome, ConversionStatus::ReaderReported);
    EXPECT_EQ(r.messages,
              (std::vector<std::string>{"连接数据库异常：数据库文件已损坏：database disk image is malformed"}));
    EXPECT_TRUE(r.earlierKept);
}
