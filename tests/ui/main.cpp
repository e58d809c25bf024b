// Runs the dialog's test classes in one program on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

QObject* NewDialogTest();
QObject* NewMatrixLabelTest();
QObject* NewStartupTest();

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
#ifdef Q_OS_WIN
    // On Windows QtTest logs to the debugger channel when its output is a pipe: each class
    // logs to a file instead, printed afterwards.
    QTemporaryDir logs;
#endif
    int failures = 0;
    for (auto make : {NewDialogTest, NewMatrixLabelTest, NewStartupTest}) {
        std::unique_ptr<QObject> test(make());
        QStringList run = arguments;
#ifdef Q_OS_WIN
        const QString log = logs.filePath(QString::fromLatin1(test->metaObject()->className()) + ".txt");
        run << QStringLiteral("-o") << log + QStringLiteral(",txt");
#endif
        failures += QTest::qExec(test.get(), run);
#ifdef Q_OS_WIN
        QFile written(log);
        if (written.open(QIODevice::ReadOnly)) std::fputs(written.readAll().constData(), stdout);
        std::fflush(stdout);
#endif
    }
    return failures == 0 ? 0 : 1;
}
