#include "OpenFileDialog.h"

#include <QFileDialog>

namespace clientlist::ui {

bool QtOpenFileDialog::Execute(QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog: its pattern matching ignores case on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(filters_);
    if (!filters_.isEmpty()) dialog.selectNameFilter(filters_.front());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = dialog.selectedFiles().front();
    return true;
}

} // namespace clientlist::ui
