/*
 * Tests RunConversion. It takes a ReaderContext, a source path, a SourceFormat holding a reader
 * function and an optional output folder, returns a ConversionOutcome with a status and the list
 * path, and reports through a recording user interface. The functions in the anonymous namespace
 * act as readers of each kind: they get a writer from BeginConversion and save it through the
 * context, throw, return without saving, or run under DiscardOnError or KeepOnError. The tests
 * check that path and folder checks come before any reader runs, and that each failure shows
 * exactly one message and leaves an earlier Client.list as it was. They also check that an output
 * folder receives the list and merges with a list already there, and the wording of the message
 * for a folder that takes no file. The globals saw and lockedWhileReading carry state out of a
 * reader, so tests reset saw before a run.
 */
#include "ConversionDriver.h"
#include "ErrorPolicy.h"
#include "FileIO.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace clientlist;
using namespace clientlist::test;

namespace {

// BeginConversion here clears the earlier list, unlike MergesOneRecord. The list reaches disk only
// through context.Save.
void WritesOneRecord(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    writer.WriteRecord({"AA", "1.1.1.1", "PC", "m", "g", "d"});
    context.Save(writer);
}

// As a reader that does not clear: merges into an earlier list where the list goes.
void MergesOneRecord(ReaderContext& context, const std::string& path) {
    // With clear set to false, an earlier list in the folder where the list goes keeps its
    // sections ahead of the new one.
    ClientListWriter writer = context.BeginConversion(path, /*clear=*/false);
    writer.WriteRecord({"AA", "1.1.1.1", "PC", "m", "g", "d"});
    context.Save(writer);
}

// The record is written but never saved, so the earlier file must stay. The exception text is not
// shown; the driver gives the general message.
void RaisesAfterWriting(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    writer.WriteRecord({"AA", "1.1.1.1", "PC", "m", "g", "d"});
    throw std::runtime_error("list index out of bounds");
}

// DiscardOnError shows the exception's text after kFileErrorPrefix as the one message, and the run
// ends as ReaderReported.
void ShowsItsOwnError(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kFileErrorPrefix, [] { throw std::runtime_error("bad file"); });
}

// Nothing is written or saved; the driver counts this as Failed with the general message.
void ReturnsSilently(ReaderContext& context, const std::string& path) { context.BeginConversion(path); }

// Unlike a runtime_error, a WrongFormatError under DiscardOnError shows no reader message: the run
// ends Failed with the general text.
void SaysWrongFormat(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    DiscardOnError(context, kFileErrorPrefix, [] { throw WrongFormatError("not this format"); });
}

// What the last reader run was given, and the context's FDataBase while it ran.
struct ReaderSaw {
    int calls = 0;
    std::string path;
    std::string fDataBase;
} saw;

// Recorded before delegating, so FDataBase is captured while the reader runs.
void RecordsWhatItSaw(ReaderContext& context, const std::string& path) {
    ++saw.calls;
    saw.path = path;
    saw.fDataBase = context.FDataBase;
    WritesOneRecord(context, path);
}

// Readers whose folder stops taking files while they read, under the two policies that save.
std::unique_ptr<ReadOnlyFolder> lockedWhileReading;
void LockTheFolder(const std::string& path) {
    // The folder is the source's directory, the same folder the list is saved into when no output
    // folder is given.
    lockedWhileReading = std::make_unique<ReadOnlyFolder>(ClientListWriter::DirectoryPart(path));
}
// The folder is locked only after BeginConversion, so the driver's folder check passes and only
// the save fails.
void DiscardsWhenSaveFails(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    writer.WriteRecord({"AA", "1.1.1.1", "PC", "m", "g", "d"});
    LockTheFolder(path);
    DiscardOnError(context, kFileErrorPrefix, [&] { context.Save(writer); });
}
// This reader never calls Save itself; the expected FolderNotWritable status shows the save
// happens inside KeepOnError, after the body, against the locked folder.
void KeepsWhenSaveFails(ReaderContext& context, const std::string& path) {
    ClientListWriter writer = context.BeginConversion(path);
    LockTheFolder(path);
    KeepOnError(context, writer, kFileErrorPrefix, [&] { writer.WriteRecord({"AA", "1.1.1.1", "PC", "m", "g", "d"}); });
}

// One fresh interface and context per run. Each message and each opened folder is recorded for the
// tests to inspect.
struct DriverRun {
    RecordingUserInterface ui;
    ReaderContext context{ui};
    ConversionOutcome Run(ReaderFunction reader, const std::string& path, const std::string& outputFolder = {}) {
        // A format whose only working part is the reader passed in.
        const SourceFormat format{1, "csx.dat(test)", "test|csx.dat", reader, nullptr};
        return RunConversion(context, path, format, outputFolder);
    }
};

// The instruction every folder-not-writable message ends with.
const std::string kWhatToDo = "。\n请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。";

// The folder a "cannot save" message names, between its quotation marks.
std::string FolderNamedIn(const std::string& message) {
    const std::string open = "“", close = "”";
    const size_t start = message.find(open);
    const size_t end = message.find(close);
    if (start == std::string::npos || end == std::string::npos) return {};
    return message.substr(start + open.size(), end - start - open.size());
}

} // namespace

// Each check shows one error and writes no list, and the reader never runs. A directory given as
// the source counts as a missing file.
TEST(ConversionDriver, PathChecksStopBeforeAnyReader) {
    TempDir dir;
    struct Case {
        std::string path;
        ConversionStatus status;
        std::string message;
    };
    for (const Case& c :
         std::vector<Case>{{"", ConversionStatus::EmptyPath, "请选择要导出的数据库文件！"},
                           {dir / "missing.dat", ConversionStatus::MissingFile, "指定的数据库文件不存在！"},
                           {dir.path(), ConversionStatus::MissingFile, "指定的数据库文件不存在！"}}) {
        DriverRun run;
        saw = {};
        const ConversionOutcome outcome = run.Run(RecordsWhatItSaw, c.path);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.listPath, "");
        EXPECT_EQ(saw.calls, 0);
        ASSERT_EQ(run.ui.messages.size(), 1u);
        EXPECT_EQ(run.ui.messages[0].text, c.message);
        EXPECT_EQ(run.ui.messages[0].caption, "提示");
        EXPECT_EQ(run.ui.messages[0].icon, MessageIcon::Error);
        EXPECT_FALSE(FileExists(dir / "Client.list"));
    }
}

// RunConversion shows nothing on success. ShowCompletion, called separately, shows the path, puts
// the extra text in detail and opens the list's folder.
TEST(ConversionDriver, TheOutcomeNamesTheSavedListAndTheCompletionShowsIt) {
    TempDir dir;
    WriteFile(dir / "csx.dat", "x");
    DriverRun run;
    saw = {};
    const ConversionOutcome outcome = run.Run(RecordsWhatItSaw, dir / "csx.dat");
    EXPECT_EQ(outcome.status, ConversionStatus::Completed);
    EXPECT_EQ(outcome.listPath, dir / "Client.list");
    // The reader is given the path; the driver alone keeps it in FDataBase.
    EXPECT_EQ(saw.path, dir / "csx.dat");
    EXPECT_EQ(saw.fDataBase, dir / "csx.dat");
    EXPECT_EQ(run.context.FDataBase, dir / "csx.dat");
    EXPECT_TRUE(run.ui.messages.empty()); // the face shows the completion, with what it adds

    ShowCompletion(run.ui, outcome, "共 1 台客户机。");
    ASSERT_EQ(run.ui.messages.size(), 1u);
    EXPECT_EQ(run.ui.messages[0].text, "完成！导出的文件位置：" + dir.path() + "/Client.list");
    EXPECT_EQ(run.ui.messages[0].caption, "关于");
    EXPECT_EQ(run.ui.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(run.ui.messages[0].detail, "共 1 台客户机。");
    // The folder opened is the list's directory with its trailing separator.
    EXPECT_EQ(run.ui.openedFolders, std::vector<std::string>{dir.path() + "/"});
    EXPECT_TRUE(FileExists(dir / "Client.list"));
}

TEST(ConversionDriver, RelativePathWritesIntoTheCurrentDirectory) {
    TempDir dir;
    WriteFile(dir / "csx.dat", "x");
    DriverRun run;
    ConversionOutcome outcome;
    {
        // The working folder is restored when this block ends, before the checks below.
        WorkingFolder here(dir.path());
        outcome = run.Run(WritesOneRecord, "csx.dat");
    }
    EXPECT_EQ(outcome.status, ConversionStatus::Completed);
    EXPECT_EQ(outcome.listPath, "Client.list");
    ShowCompletion(run.ui, outcome);
    EXPECT_EQ(run.ui.messages.at(0).text, "完成！导出的文件位置：Client.list");
    // A bare file name has an empty directory part, so the empty string is what gets opened.
    EXPECT_EQ(run.ui.openedFolders, std::vector<std::string>{""});
    EXPECT_TRUE(FileExists(dir / "Client.list"));
}

// Every case starts with an earlier "[OLD]" list that must survive unchanged, and no folder is
// opened. A null reader yields kNotBuiltMessage.
TEST(ConversionDriver, FailuresShowOneErrorAndLeaveTheEarlierFile) {
    struct Case {
        const char* name;
        ReaderFunction reader;
        ConversionStatus status;
        std::string message;
    };
    const std::string general = "导出时出现错误。请检查数据来源的格式是否正确。";
    for (const Case& c : std::vector<Case>{
             {"raises", RaisesAfterWriting, ConversionStatus::Failed, general},
             {"own error", ShowsItsOwnError, ConversionStatus::ReaderReported, "读取数据库文件异常：bad file"},
             {"silent", ReturnsSilently, ConversionStatus::Failed, general},
             {"wrong format", SaysWrongFormat, ConversionStatus::Failed, general},
             {"not built", nullptr, ConversionStatus::Failed, kNotBuiltMessage},
         }) {
        TempDir dir;
        WriteFile(dir / "csx.dat", "x");
        WriteFile(dir / "Client.list", "[OLD]\r\n");
        DriverRun run;
        const ConversionOutcome outcome = run.Run(c.reader, dir / "csx.dat");
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.listPath, "") << c.name;
        EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(run.ui.openedFolders.empty()) << c.name;
        EXPECT_EQ(ReadFile(dir / "Client.list"), "[OLD]\r\n") << c.name;
    }
}

// The earlier list cannot be decoded, so preparing the writer fails before anything is written.
// The driver reports Failed and leaves the file's bytes as they were.
TEST(ConversionDriver, UnreadableEarlierListIsAGeneralError) {
    TempDir dir;
    WriteFile(dir / "csx.dat", "x");
    WriteFile(dir / "Client.list", "\xFF\xFE\x41"); // odd-length UTF-16
    DriverRun run;
    EXPECT_EQ(run.Run(WritesOneRecord, dir / "csx.dat").status, ConversionStatus::Failed);
    EXPECT_EQ(ReadFile(dir / "Client.list"), "\xFF\xFE\x41");
}

// The list goes into another folder: an earlier list there is taken over exactly as one beside
// the source would be, and the source's folder holds what it held.
struct OutputFolderCase {
    const char* name;
    bool earlierInOutputFolder;
    bool folderEndsInSeparator;
};
// Gives each case its name in test output.
void PrintTo(const OutputFolderCase& c, std::ostream* out) { *out << c.name; }

class ConversionDriverOutputFolder : public testing::TestWithParam<OutputFolderCase> {};

TEST_P(ConversionDriverOutputFolder, TheListGoesThereAndMergesAsBesideTheSource) {
    const OutputFolderCase& c = GetParam();
    TempDir source, output;
    WriteFile(source / "csx.dat", "x");
    WriteFile(source / "Client.list", "[BESIDE]\r\nmac=BESIDE\r\n\r\n");
    if (c.earlierInOutputFolder) WriteFile(output / "Client.list", "[EARLIER]\r\nmac=EARLIER\r\n\r\n");
    const std::vector<std::string> sourceFolderBefore = FolderEntries(source.path());

    DriverRun run;
    const std::string folder = c.folderEndsInSeparator ? output.path() + "/" : output.path();
    // listFolder always ends in exactly one separator, which is added only when the folder lacks
    // one, so "/tmp/out" becomes "/tmp/out/" followed by Client.list.
    const std::string listFolder = c.folderEndsInSeparator ? folder : folder + kSeparator;
    const std::string list = listFolder + "Client.list";
    const ConversionOutcome outcome = run.Run(MergesOneRecord, source / "csx.dat", folder);
    ASSERT_EQ(outcome.status, ConversionStatus::Completed);
    EXPECT_EQ(outcome.listPath, list);
    const std::string written =
        Section("AA", {"mac=AA", "ip=1.1.1.1", "computer=PC", "subnetmask=m", "gateway=g", "dns=d"});
    // Only the output folder's earlier list merges; BESIDE never appears, so the list next to the
    // source is not read.
    EXPECT_EQ(ReadFile(output / "Client.list"),
              (c.earlierInOutputFolder ? "[EARLIER]\r\nmac=EARLIER\r\n\r\n" : "") + written);
    EXPECT_EQ(FolderEntries(source.path()), sourceFolderBefore);
    EXPECT_EQ(ReadFile(source / "Client.list"), "[BESIDE]\r\nmac=BESIDE\r\n\r\n");

    ShowCompletion(run.ui, outcome);
    EXPECT_EQ(run.ui.Texts(), std::vector<std::string>{"完成！导出的文件位置：" + list});
    EXPECT_EQ(run.ui.openedFolders, std::vector<std::string>{listFolder});
}

INSTANTIATE_TEST_SUITE_P(Cases, ConversionDriverOutputFolder,
                         testing::Values(OutputFolderCase{"EarlierListThere", true, false},
                                         OutputFolderCase{"NoListThere", false, false},
                                         OutputFolderCase{"FolderWithSeparatorAtItsEnd", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionDriver, AFolderThatTakesNoFileIsSaidBeforeTheSourceIsRead) {
    TempDir dir;
    WriteFile(dir / "csx.dat", "x");
    WriteFile(dir / "Client.list", kEarlierList);
    const std::vector<std::string> before = FolderEntries(dir.path());
    const long long sourceTime = ModificationTime(dir / "csx.dat");
    DriverRun run;
    saw = {};
    ConversionOutcome outcome;
    {
        ReadOnlyFolder readOnly(dir.path());
        // The test skips when the folder cannot be made read-only, as WhyNot then explains.
        if (!readOnly.WhyNot().empty()) GTEST_SKIP() << readOnly.WhyNot();
        outcome = run.Run(RecordsWhatItSaw, dir / "csx.dat");
    }
    EXPECT_EQ(outcome.status, ConversionStatus::FolderNotWritable);
    EXPECT_EQ(outcome.listPath, dir / "Client.list");
    // The folder is checked before the reader runs, so nothing is read from the source.
    EXPECT_EQ(saw.calls, 0); // the source was not read
    ASSERT_EQ(run.ui.messages.size(), 1u);
    const std::string& message = run.ui.messages[0].text;
    EXPECT_EQ(run.ui.messages[0].caption, "错误");
    EXPECT_EQ(run.ui.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(message.rfind("不能在文件夹“" + dir.path() + "”中保存 Client.list：", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(kWhatToDo)) << message;
    // Being longer than the fixed prefix and tail together shows a reason sits between them.
    EXPECT_GT(message.size(), ("不能在文件夹“" + dir.path() + "”中保存 Client.list：" + kWhatToDo).size())
        << "a reason";
    EXPECT_TRUE(run.ui.openedFolders.empty());
    EXPECT_EQ(FolderEntries(dir.path()), before);
    EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlierList);
    // An unchanged modification time shows the source was not written either.
    EXPECT_EQ(ModificationTime(dir / "csx.dat"), sourceTime);
}

TEST(ConversionDriver, ASaveRefusedByItsFolderIsSaidTheSameWayUnderEveryPolicy) {
    // Both policies that save must report a refused save the same way.
    for (ReaderFunction reader : {DiscardsWhenSaveFails, KeepsWhenSaveFails}) {
        TempDir dir;
        WriteFile(dir / "csx.dat", "x");
        WriteFile(dir / "Client.list", kEarlierList);
        const std::vector<std::string> before = FolderEntries(dir.path());
        DriverRun run;
        const ConversionOutcome outcome = run.Run(reader, dir / "csx.dat");
        // WhyNot is read before reset unlocks the folder, so the folder is writable again before
        // any skip or assertion returns.
        const std::string whyNot = lockedWhileReading->WhyNot();
        lockedWhileReading.reset();
        if (!whyNot.empty()) GTEST_SKIP() << whyNot;
        EXPECT_EQ(outcome.status, ConversionStatus::FolderNotWritable);
        EXPECT_EQ(outcome.listPath, dir / "Client.list");
        // A failed save under either policy gives only the folder message, never a reader message
        // as well.
        ASSERT_EQ(run.ui.messages.size(), 1u); // no reader message before it
        EXPECT_EQ(run.ui.messages[0].text.rfind("不能在文件夹“" + dir.path() + "”中保存 Client.list：", 0), 0u);
        EXPECT_TRUE(run.ui.messages[0].text.ends_with(kWhatToDo));
        EXPECT_EQ(FolderEntries(dir.path()), before);
        EXPECT_EQ(ReadFile(dir / "Client.list"), kEarlierList);
    }
}

TEST(ConversionDriver, AnOutputFolderThatTakesNoFileIsSaidWithItsName) {
    TempDir source, output;
    WriteFile(source / "csx.dat", "x");
    DriverRun run;
    ConversionOutcome outcome;
    {
        ReadOnlyFolder readOnly(output.path());
        if (!readOnly.WhyNot().empty()) GTEST_SKIP() << readOnly.WhyNot();
        outcome = run.Run(WritesOneRecord, source / "csx.dat", output.path());
    }
    EXPECT_EQ(outcome.status, ConversionStatus::FolderNotWritable);
    EXPECT_EQ(outcome.listPath, output.path() + kSeparator + "Client.list");
    ASSERT_EQ(run.ui.messages.size(), 1u);
    // The message names the output folder exactly as given, not the source's folder.
    EXPECT_EQ(FolderNamedIn(run.ui.messages[0].text), output.path());
    EXPECT_FALSE(FileExists(source / "Client.list"));
    EXPECT_FALSE(FileExists(output / "Client.list"));
}

struct MessageCase {
    const char* name;
    std::string folder;
    std::string reason;
    std::string expected;
};
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class FolderNotWritableText : public testing::TestWithParam<MessageCase> {};

TEST_P(FolderNotWritableText, NamesTheFolderTheReasonAndWhatToDo) {
    const MessageCase& c = GetParam();
    // The trailing separator is dropped except for the root "/", and "。" is added only when the
    // reason does not already end with it.
    EXPECT_EQ(FolderNotWritableMessage(c.folder, c.reason), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderNotWritableText,
                         testing::Values(MessageCase{"Plain", "/srv/cafe/", "Permission denied",
                                                     "不能在文件夹“/srv/cafe”中保存 Client.list：Permission denied。\n"
                                                     "请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。"},
                                         MessageCase{"RootKeepsItsSlash", "/", "Read-only file system",
                                                     "不能在文件夹“/”中保存 Client.list：Read-only file system。\n"
                                                     "请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。"},
                                         MessageCase{
                                             "ReasonEndingInAStop", "/srv/cafe", "拒绝访问。",
                                             "不能在文件夹“/srv/cafe”中保存 Client.list：拒绝访问。\n"
                                             "请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。"}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty folder names the current directory. equivalent compares the two paths as the same
// location, so differing spellings of one path still match.
TEST(FolderNotWritableText, TheCurrentDirectoryIsNamed) {
    TempDir dir;
    WorkingFolder here(dir.path());
    const std::string message = FolderNotWritableMessage("", "Permission denied");
    EXPECT_TRUE(std::filesystem::equivalent(NativePath(FolderNamedIn(message)), NativePath(dir.path()))) << message;
}
