// Runs the dialog's test classes in one program on the offscreen platform.
#include "QtTestRunner.h"

#include <QApplication>

#include <memory>

QObject* NewDialogTest();
QObject* NewMatrixLabelTest();
QObject* NewStartupTest();

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int failures = 0;
    for (auto make : {NewDialogTest, NewMatrixLabelTest, NewStartupTest}) {
        std::unique_ptr<QObject> test(make());
        failures += RunQtTest(*test, QCoreApplication::arguments());
    }
    return failures == 0 ? 0 : 1;
}
