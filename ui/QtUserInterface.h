// The dialog's face of a conversion: message boxes owned by the dialog and the desktop's
// file manager for the output folder.
#pragma once

#include "UserInterface.h"

#include <QString>

class QWidget;

namespace clientlist::ui {

// The program file's name up to its first ".": the caption of the simple message dialogs.
QString ApplicationTitle();

class QtUserInterface : public UserInterface {
  public:
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void ShowMessage(const std::string& text) override;
    void ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void ShowCompletion(const std::string& text, const std::string& caption, const std::string& detail) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& startFolder) override;
    int ChooseOne(const std::string& text, const std::string& caption,
                  const std::vector<std::string>& entries) override;
    void OpenFolder(const std::string& directory) override;

  private:
    QWidget* owner_ = nullptr;
};

} // namespace clientlist::ui
