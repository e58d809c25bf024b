// The command line's face: messages the dialog would show in a box become lines, errors on
// standard error and the completion message on standard output. No folder is opened.
#pragma once

#include "UserInterface.h"

#include <ostream>

namespace clientlist {

class ConsoleUserInterface : public UserInterface {
  public:
    ConsoleUserInterface(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    void ShowMessage(const std::string& text) override;
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void OpenFolder(const std::string&) override {}

    bool ErrorShown() const { return errorShown_; }

  private:
    std::ostream& out_;
    std::ostream& err_;
    bool errorShown_ = false;
};

} // namespace clientlist
