// What a conversion needs of the person at the screen. The dialog shows boxes, the
// command line prints lines, the tests record the calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace clientlist {

enum class MessageIcon { Information, Error };

class UserInterface {
  public:
    virtual ~UserInterface() = default;
    // The simple message dialog: one OK button, captioned with the application title.
    // Readers use it for their own error messages.
    virtual void ShowMessage(const std::string& text) = 0;
    // A message box with an explicit caption and icon (the driver's messages).
    virtual void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
    // The completion message box, with what a person should know about the saved list as
    // its detail ("" for none). Without a place for the detail, it is the plain box.
    virtual void ShowCompletion(const std::string& text, const std::string& caption, const std::string& detail) {
        (void)detail;
        ShowMessageBox(text, caption, MessageIcon::Information);
    }
    // A question box with the answers 是 and 否; true for 是. Where nobody can be asked, 否.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) {
        (void)text;
        (void)caption;
        return false;
    }
    // A folder the person chooses, starting in startFolder ("" for the platform's choice);
    // nothing when they cancel. Where nobody can be asked, nothing.
    virtual std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& startFolder) {
        (void)caption;
        (void)startFolder;
        return std::nullopt;
    }
    // A short list to pick one entry from; the entry's index, or -1 when none is picked.
    // Where nobody can be asked, none.
    virtual int ChooseOne(const std::string& text, const std::string& caption,
                          const std::vector<std::string>& entries) {
        (void)text;
        (void)caption;
        (void)entries;
        return -1;
    }
    // Opens the directory in the file manager; failures are ignored.
    virtual void OpenFolder(const std::string& directory) = 0;
};

} // namespace clientlist
