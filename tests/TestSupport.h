// Helpers the test suites share: a scratch directory, a user interface that records what
// would have been shown, file helpers and a SQLite file builder.
#pragma once

#include "ConversionDriver.h"
#include "ReaderContext.h"
#include "UserInterface.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace clientlist::test {

enum class FolderName { Chinese, Ascii };

// Access tests run in a Chinese folder too: on Windows the driver reads a private copy with
// a plain name (under Wine the driver is mdbtools', which cannot open other paths).
inline constexpr FolderName kAccessFolder = FolderName::Chinese;

// What the platform puts between a folder and a name it joins to it.
#ifdef _WIN32
inline const std::string kSeparator = "\\";
#else
inline const std::string kSeparator = "/";
#endif

// The bytes of an Access file of tests/data/access.
std::string AccessFixture(const std::string& name);

// A fresh directory in the system's folder for temporary files, named in Chinese with a
// blank unless asked otherwise, removed with everything in it at the end of the test.
class TempDir {
  public:
    explicit TempDir(FolderName name = FolderName::Chinese);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Runs in the given folder for as long as it lives.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::string& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    std::string before_;
};

// Makes a folder refuse new files for as long as it lives, as a folder the operator may not
// write does: on Linux mode 0555, and a process running as root sets aside its power to
// override permissions (CAP_DAC_OVERRIDE) meanwhile, so the refusal holds for root too; on
// Windows an entry in the folder's access list that denies adding files. WhyNot() is ""
// when a trial file is refused, else why the folder still takes files (a test then skips).
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(const std::string& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    const std::string& WhyNot() const { return whyNot_; }

  private:
    std::string folder_;
    std::string whyNot_;
    struct Saved;
    Saved* saved_ = nullptr; // what is put back at the end
};

// The names in a folder, sorted: to show a folder holds exactly what it held.
std::vector<std::string> FolderEntries(const std::string& folder);

struct RecordedMessage {
    std::string text;
    std::string caption; // "" for the simple message dialog
    MessageIcon icon = MessageIcon::Error;
    std::string detail; // the completion box's summary of the saved list
};

class RecordingUserInterface : public UserInterface {
  public:
    void ShowMessage(const std::string& text) override { messages.push_back({text, "", MessageIcon::Error, ""}); }
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override {
        messages.push_back({text, caption, icon, ""});
    }
    void ShowCompletion(const std::string& text, const std::string& caption, const std::string& detail) override {
        messages.push_back({text, caption, MessageIcon::Information, detail});
    }
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        questions.push_back({text, caption, MessageIcon::Information, ""});
        return answerYes;
    }
    std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& startFolder) override {
        folderChoices.push_back({caption, startFolder});
        return chosenFolder;
    }
    int ChooseOne(const std::string& text, const std::string& caption,
                  const std::vector<std::string>& entries) override {
        choices.push_back({text, caption, entries});
        return choiceAnswer;
    }
    void OpenFolder(const std::string& directory) override { openedFolders.push_back(directory); }

    std::vector<std::string> Texts() const;

    std::vector<RecordedMessage> messages;
    std::vector<RecordedMessage> questions;
    bool answerYes = false;
    std::vector<std::pair<std::string, std::string>> folderChoices; // caption, start folder
    std::optional<std::string> chosenFolder;                        // nothing: the person cancels
    struct Choice {
        std::string text, caption;
        std::vector<std::string> entries;
    };
    std::vector<Choice> choices;
    int choiceAnswer = -1; // none picked
    std::vector<std::string> openedFolders;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// Runs the SQL script on a new SQLite database file at path.
void MakeSqliteFile(const std::string& path, const std::string& sql);

// Modification time in nanoseconds, to show a source was not touched.
long long ModificationTime(const std::string& path);

// Joins lines with CR LF after each, the way "Client.list" ends its lines.
std::string CrLf(const std::vector<std::string>& lines);

// What keeps a text of the program's own from reading as Chinese ("" when nothing does): no
// Chinese outside brackets and quotation marks, or three or more English words in a row
// there. Inside (...), （...）, “...” and "..." anything goes, as do {n} and a short technical
// name ("--format KIND", "Client.list", "UTF-8") outside them.
std::string NotChinese(std::string_view text);

// A reader run the way the driver runs it, with distinctive host values.
struct ReaderRun {
    RecordingUserInterface ui;
    ReaderContext context{ui};
    ReaderRun() {
        context.GateWay = "10.9.9.1";
        context.SubNetMask = "255.255.0.0";
        context.ServerDns = "10.9.9.53";
    }
};

// One section's lines (header, keys, blank line) as "Client.list" holds them.
std::string Section(const std::string& name, const std::vector<std::string>& keys);

// A workstation written with the host values of ReaderRun.
std::string HostSection(const std::string& mac, const std::string& ip, const std::string& computer);

// Host values set by ReaderRun, as "Client.list" lines.
inline const std::string kHostMask = "subnetmask=255.255.0.0";
inline const std::string kHostGateway = "gateway=10.9.9.1";
inline const std::string kHostDns = "dns=10.9.9.53";

// What a reader left behind: the list ("<unchanged>" when the earlier one stayed, "<none>"
// when there is none), the messages shown, and the text of an error it raised.
struct ConversionResult {
    std::string clientList;
    std::vector<std::string> messages;
    bool raised = false;
    std::string raisedText;
};

inline const std::string kEarlierList = "[EARLIER]\r\nmac=EARLIER\r\n\r\n";

// Writes the source bytes under fileName in a fresh directory beside an earlier "Client.list"
// (none when earlier is empty), and runs the reader as the driver would.
ConversionResult ConvertFile(ReaderFunction reader, const std::string& fileName, const std::string& sourceBytes,
                             const std::string& earlier = kEarlierList, FolderName folder = FolderName::Chinese);

} // namespace clientlist::test
