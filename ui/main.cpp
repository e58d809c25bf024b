// clientlist-tool: the dialog a café operator starts.
#include "NetCfg.h"
#include "OpenFileDialog.h"
#include "PrivateFolder.h"
#include "QtUserInterface.h"
#include "Startup.h"
#include "UnitMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    clientlist::ui::ExitClearlyWithoutDisplay();
    QApplication application(argc, argv);
    clientlist::RemoveAbandonedPrivateFolders(); // left by a run that was killed
    clientlist::ui::InstallQtChineseTranslation(application);
    clientlist::ui::QtUserInterface ui;
    clientlist::ui::QtOpenFileDialog openDialog;
    auto* dialog =
        new clientlist::ui::TFrmImportDataBase(ui, openDialog, [] { return clientlist::ProbeHostNetworkDefaults(); });
    dialog->setAttribute(Qt::WA_DeleteOnClose); // closing the dialog ends the program
    ui.SetOwner(dialog);
    dialog->show();
    return application.exec();
}
