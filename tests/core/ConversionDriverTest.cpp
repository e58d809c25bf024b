#include "ConversionDriver.h"
#include "ErrorPolicy.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace clientlist;
using namespace clientlist::test;

namespace {

void WritesOneRecord(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    writer.WriteRecord({"AA", "1.1.1.1", "PC", "m", "g", "d"});
    context.Save(writer);
}

void RaisesAfterWriting(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    writer.WriteRecord({"AA", "1.1.1.1", "PC", "m", "g", "d"});
    throw std::runtime_error("list index out of bounds");
}

void ShowsItsOwnError(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kFileErrorPrefix, [] { throw std::runtime_error("bad file"); });
}

void ReturnsSilently(ReaderContext& context, const std::string& path) { context.BeginConversion(path); }

void SaysWrongFormat(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kFileErrorPrefix, [] { throw WrongFormatError("not this format"); });
}

struct DriverRun {
    RecordingUserInterface ui;
    ReaderContext context{ui};
    ConversionOutcome Run(ReaderFunction reader, const std::string& path) {
        const SourceFormat format{1, "csx.dat(test)", "test|csx.dat", reader, nullptr};
        return RunConversion(context, path, format);
    }
};

} // namespace

TEST(ConversionDriver, PathChecksStopBeforeAnyReader) {
    TempDir dir;
    struct Case {
        std::string path;
        ConversionOutcome outcome;
        std::string message;
    };
    for (const Case& c :
         std::vector<Case>{{"", ConversionOutcome::EmptyPath, "请选择要导出的数据库文件！"},
                           {dir / "missing.dat", ConversionOutcome::MissingFile, "指定的数据库文件不存在！"},
                           {dir.path(), ConversionOutcome::MissingFile, "指定的数据库文件不存在！"}}) {
        DriverRun run;
        EXPECT_EQ(run.Run(WritesOneRecord, c.path), c.outcome);
        ASSERT_EQ(run.ui.messages.size(), 1u);
        EXPECT_EQ(run.ui.messages[0].text, c.message);
        EXPECT_EQ(run.ui.messages[0].caption, "提示");
        EXPECT_EQ(run.ui.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(FileExists(dir / "Client.list"));
    }
}

TEST(ConversionDriver, CompletionNamesTheFileAndOpensItsFolder) {
    TempDir dir;
    WriteFile(dir / "csx.dat", "x");
    DriverRun run;
    EXPECT_EQ(run.Run(WritesOneRecord, dir / "csx.dat"), ConversionOutcome::Completed);
    ASSERT_EQ(run.ui.messages.size(), 1u);
    EXPECT_EQ(run.ui.messages[0].text, "完成！导出的文件位置：" + dir.path() + "/Client.list");
    EXPECT_EQ(run.ui.messages[0].caption, "关于");
    EXPECT_EQ(run.ui.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(run.ui.openedFolders, std::vector<std::string>{dir.path() + "/"});
    EXPECT_TRUE(FileExists(dir / "Client.list"));
}

TEST(ConversionDriver, RelativePathWritesIntoTheCurrentDirectory) {
    TempDir dir;
    WriteFile(dir / "csx.dat", "x");
    DriverRun run;
    ConversionOutcome outcome;
    {
        WorkingFolder here(dir.path());
        outcome = run.Run(WritesOneRecord, "csx.dat");
    }
    EXPECT_EQ(outcome, ConversionOutcome::Completed);
    EXPECT_EQ(run.ui.messages.at(0).text, "完成！导出的文件位置：Client.list");
    EXPECT_TRUE(FileExists(dir / "Client.list"));
}

TEST(ConversionDriver, FailuresShowOneErrorAndLeaveTheEarlierFile) {
    struct Case {
        const char* name;
        ReaderFunction reader;
        ConversionOutcome outcome;
        std::string message;
    };
    const std::string general = "导出时出现错误。请检查数据来源的格式是否正确。";
    for (const Case& c : std::vector<Case>{
             {"raises", RaisesAfterWriting, ConversionOutcome::Failed, general},
             {"own error", ShowsItsOwnError, ConversionOutcome::ReaderReported, "读取数据库文件异常：bad file"},
             {"silent", ReturnsSilently, ConversionOutcome::Failed, general},
             {"wrong format", SaysWrongFormat, ConversionOutcome::Failed, general},
             {"not built", nullptr, ConversionOutcome::Failed, kNotBuiltMessage},
         }) {
        TempDir dir;
        WriteFile(dir / "csx.dat", "x");
        WriteFile(dir / "Client.list", "[OLD]\r\n");
        DriverRun run;
        EXPECT_EQ(run.Run(c.reader, dir / "csx.dat"), c.outcome) << c.name;
        EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(run.ui.openedFolders.empty()) << c.name;
        EXPECT_EQ(ReadFile(dir / "Client.list"), "[OLD]\r\n") << c.name;
    }
}

TEST(ConversionDriver, UnreadableEarlierListIsAGeneralError) {
    TempDir dir;
    WriteFile(dir / "csx.dat", "x");
    WriteFile(dir / "Client.list", "\xFF\xFE\x41"); // odd-length UTF-16
    DriverRun run;
    EXPECT_EQ(run.Run(WritesOneRecord, dir / "csx.dat"), ConversionOutcome::Failed);
    EXPECT_EQ(ReadFile(dir / "Client.list"), "\xFF\xFE\x41");
}
