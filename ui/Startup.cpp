#include "Startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace clientlist::ui {

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt ends a program whose platform plugin cannot start with a fatal message that suggests
// reinstalling it; for this program that always means the display cannot be reached.
void ReplacePlatformFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        const QByteArray display = qgetenv("DISPLAY");
        const QString reason =
            display.isEmpty()
                ? QStringLiteral("the display cannot be reached")
                : QStringLiteral("the display \"%1\" cannot be reached").arg(QString::fromLocal8Bit(display));
        std::fputs(NoDisplayMessage(reason).toUtf8().constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (previousHandler) previousHandler(type, context, message);
}

bool NeedsDisplayServer() {
#if defined(Q_OS_LINUX)
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return false; // Windows and macOS always have their own
#endif
}

} // namespace

QString NoDisplayMessage(const QString& reason) {
    return QStringLiteral("clientlist-tool: 对话框需要图形显示（%1）。\n"
                          "clientlist-tool: the dialog needs a graphical display: %1.\n"
                          "Without one, use the command line instead: clientlist --format KIND SOURCE\n"
                          "(clientlist --help, or ./run --help in the source tree, lists the options).\n")
        .arg(reason);
}

void ExitClearlyWithoutDisplay() {
    if (NeedsDisplayServer() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs(NoDisplayMessage(QStringLiteral("DISPLAY and WAYLAND_DISPLAY are not set")).toUtf8().constData(),
                   stderr);
        std::exit(1);
    }
    previousHandler = qInstallMessageHandler(ReplacePlatformFailure);
}

bool InstallQtChineseTranslation(QCoreApplication& application) {
    auto translator = std::make_unique<QTranslator>();
    // A translation built into the program comes first (the Windows build carries its own),
    // then the one installed beside Qt.
    for (const QString& directory : {QStringLiteral(":/i18n"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                             directory)) {
            if (!QCoreApplication::installTranslator(translator.get())) return false;
            translator.release()->setParent(&application); // lives as long as the application
            return true;
        }
    }
    return false;
}

} // namespace clientlist::ui
