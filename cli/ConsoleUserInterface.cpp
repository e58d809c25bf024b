#include "ConsoleUserInterface.h"

namespace clientlist {

void ConsoleUserInterface::ShowMessage(const std::string& text) {
    // Readers only use the simple message dialog for their errors.
    errorShown_ = true;
    err_ << text << std::endl;
}

void ConsoleUserInterface::ShowMessageBox(const std::string& text, const std::string&, MessageIcon icon) {
    if (icon == MessageIcon::Information) {
        out_ << text << std::endl;
        return;
    }
    errorShown_ = true;
    err_ << text << std::endl;
}

} // namespace clientlist
