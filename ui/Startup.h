// What the dialog program does before its window exists: make sure there is a display to
// show it on, and let Qt's own parts (standard buttons, the file dialog) speak Chinese.
#pragma once

#include <QString>

class QCoreApplication;

namespace clientlist::ui {

// Call before the application object exists. When there is plainly no display to connect
// to, or Qt later fails to open the one named, the program says so on standard error, with
// the command line as the way out, and ends with status 1 instead of aborting.
void ExitClearlyWithoutDisplay();

// Installs Qt's own Chinese translation of its standard texts; false when none is found.
bool InstallQtChineseTranslation(QCoreApplication& application);

// The text shown when the dialog cannot start for want of a display.
QString NoDisplayMessage(const QString& reason);

} // namespace clientlist::ui
