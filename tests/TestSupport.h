// Helpers the test suites share: a scratch directory, a user interface that records what
// would have been shown, file helpers and a SQLite file builder.
#pragma once

#include "ReaderContext.h"
#include "UserInterface.h"

#include <string>
#include <vector>

namespace clientlist::test {

// A fresh directory under /tmp, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct RecordedMessage {
    std::string text;
    std::string caption; // "" for the simple message dialog
    MessageIcon icon = MessageIcon::Error;
};

class RecordingUserInterface : public UserInterface {
public:
    void ShowMessage(const std::string& text) override { messages.push_back({text, "", MessageIcon::Error}); }
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override {
        messages.push_back({text, caption, icon});
    }
    void OpenFolder(const std::string& directory) override { openedFolders.push_back(directory); }

    std::vector<std::string> Texts() const;

    std::vector<RecordedMessage> messages;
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

} // namespace clientlist::test
