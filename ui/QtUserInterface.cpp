/*
 * Implements the dialog-facing side of a conversion with Qt. Each dialog method first creates a
 * NormalCursorWhileShown guard, then shows a modal box or dialog owned by owner_, converting the
 * std::string arguments with QString::fromStdString. Results come back as a bool, an optional
 * native path, or an index with -1 for a cancel. OpenFolder is the one method that shows no
 * dialog: it hands a local-file URL to the desktop's file manager.
 */
#include "QtUserInterface.h"

#include "FileIO.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace clientlist::ui {

namespace {

// A conversion shows a busy cursor; a message box in the middle of it gets the normal one.
class NormalCursorWhileShown {
  public:
    // Pops Qt's override-cursor stack until it is empty, saving each top cursor before restoring
    // it, so cursors_ holds the stack from top to bottom.
    NormalCursorWhileShown() {
        while (QApplication::overrideCursor()) {
            cursors_.push_back(*QApplication::overrideCursor());
            QApplication::restoreOverrideCursor();
        }
    }
    ~NormalCursorWhileShown() {
        // Pushing in reverse puts back the bottom cursor first, so the stack ends in its old
        // order: saved [wait, busy] is pushed as busy, then wait.
        for (auto it = cursors_.rbegin(); it != cursors_.rend(); ++it) QApplication::setOverrideCursor(*it);
    }

  private:
    // Holds the cursors taken off Qt's stack, top first, until the guard is destroyed.
    std::vector<QCursor> cursors_;
};

} // namespace

QString ApplicationTitle() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Keeps the text before the first dot: "clientlist-tool.exe" gives "clientlist-tool", and
    // "a.b.exe" gives "a".
    return name.section(u'.', 0, 0);
}

void QtUserInterface::ShowMessage(const std::string& text) {
    // The guard lives until the method returns, so the busy cursor comes back only after the box
    // has closed.
    NormalCursorWhileShown cursor;
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok, owner_);
    box.exec();
}

void QtUserInterface::ShowMessageBox(const std::string& text, const std::string& caption, MessageIcon icon) {
    NormalCursorWhileShown cursor;
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Critical,
                    QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok, owner_);
    box.exec();
}

void QtUserInterface::ShowCompletion(const std::string& text, const std::string& caption, const std::string& detail) {
    NormalCursorWhileShown cursor;
    QMessageBox box(QMessageBox::Information, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok, owner_);
    box.setInformativeText(QString::fromStdString(detail)); // read before the box is closed
    box.exec();
}

bool QtUserInterface::AskYesNo(const std::string& text, const std::string& caption) {
    NormalCursorWhileShown cursor;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, owner_);
    // Enter answers Yes; any other way out of the box returns false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtUserInterface::ChooseFolder(const std::string& caption, const std::string& startFolder) {
    NormalCursorWhileShown cursor;
    const QString folder =
        QFileDialog::getExistingDirectory(owner_, QString::fromStdString(caption), QString::fromStdString(startFolder));
    // An empty result means the user cancelled.
    if (folder.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(folder).toStdString(); // "C:\cafe" on Windows, as typed there
}

int QtUserInterface::ChooseOne(const std::string& text, const std::string& caption,
                               const std::vector<std::string>& entries) {
    NormalCursorWhileShown cursor;
    QStringList items;
    for (const std::string& entry : entries) items << QString::fromStdString(entry);
    bool chosen = false;
    const QString item = QInputDialog::getItem(owner_, QString::fromStdString(caption), QString::fromStdString(text),
                                               items, 0, /*editable=*/false, &chosen);
    // indexOf returns the first entry with equal text, so when two entries are the same, the first
    // one's index is returned.
    return chosen ? static_cast<int>(items.indexOf(item)) : -1;
}

void QtUserInterface::OpenFolder(const std::string& directory) {
    // A path without a directory part lies in the current directory. A folder too long for
    // Explorer is handed over in a form it opens.
    const QString folder =
        directory.empty() ? QDir::currentPath() : QString::fromStdString(PathForFileManager(directory));
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath())); // a failure is ignored
}

} // namespace clientlist::ui
