// What the dialog program sets up before its window: Qt's standard texts in Chinese.
#include "Startup.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace clientlist::ui;

// Needs a running application instance, because the translation is installed into
// QCoreApplication::instance().
class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    void standardButtonsSpeakChinese() {
        // The translation goes in before any button box is built, so the boxes below take their
        // texts from it.
        QVERIFY(InstallQtChineseTranslation(*QCoreApplication::instance()));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("打开"));
        QDialogButtonBox question(QDialogButtonBox::Yes | QDialogButtonBox::No); // the question box's answers
        // Only the leading word is compared, which leaves the accelerator part free.
        QVERIFY(question.button(QDialogButtonBox::Yes)->text().startsWith(QStringLiteral("是"))); // "是(&Y)"
        QVERIFY(question.button(QDialogButtonBox::No)->text().startsWith(QStringLiteral("否")));
    }

    void noDisplayMessageNamesTheCommandLine() {
        // Whatever reason text it is given, the message must mention the graphical display and
        // spell out the command-line form.
        const QString text = NoDisplayMessage(QStringLiteral("DISPLAY is not set"));
        QVERIFY(text.contains(QStringLiteral("图形显示")));
        QVERIFY(text.contains(QStringLiteral("clientlist --format KIND SOURCE")));
        // The fragment matches both "Reinstall" and "reinstall", so neither casing may appear.
        QVERIFY(!text.contains(QStringLiteral("einstall")));
    }
};

#include "StartupTest.moc"
QObject* NewStartupTest() { return new StartupTest; }
