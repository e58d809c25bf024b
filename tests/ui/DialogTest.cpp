// The dialog on the offscreen platform, with message boxes and the file-open dialog recorded
// instead of shown.
#include "MatrixCtrls.h"
#include "OpenFileDialog.h"
#include "Readers.h"
#include "SourceCatalogue.h"
#include "TestSupport.h"
#include "UnitMain.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include <algorithm>

using namespace clientlist;
using namespace clientlist::test;
using namespace clientlist::ui;

namespace {

// This is a test double: it records the filter it is given, counts each Execute call in shown, and
// returns the preset answer as the picked file.
class RecordingOpenDialog : public OpenFileDialog {
  public:
    void SetFilter(const QStringList& nameFilters) override { filters = nameFilters; }
    bool Execute(QWidget*) override {
        ++shown;
        // An empty answer makes Execute return false, which the dialog sees as a cancelled pick.
        return !answer.isEmpty();
    }
    QString FileName() const override { return answer; }

    QStringList filters;
    QString answer; // empty: the user cancels
    int shown = 0;
};

// The first value is the gateway, as startupState checks through Context().GateWay.
HostNetworkDefaults TestHost() { return {"10.9.9.1", "255.255.0.0", "10.9.9.53"}; }

// Sends a drop of the paths onto the widget, as the desktop would.
bool Drop(QWidget* target, const QStringList& paths) {
    // The mime data lives on the stack and both events point at it, so it has to outlive the two
    // sendEvent calls.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The enter event comes first, as the desktop sends it, so the target can accept the drag
    // before the drop is delivered.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // The result is whether the target accepted the drop; widgets that ignore drops leave it
    // unaccepted.
    return drop.isAccepted();
}

} // namespace

class DialogTest : public QObject {
    Q_OBJECT

    RecordingUserInterface ui;
    RecordingOpenDialog openDialog;
    std::unique_ptr<TFrmImportDataBase> dialog;

  private slots:
    // Before each test function, the recorders are replaced and a new dialog is built on them, so
    // no message, question or typed path carries over from an earlier test.
    void init() {
        ui = RecordingUserInterface();
        openDialog = RecordingOpenDialog();
        dialog = std::make_unique<TFrmImportDataBase>(ui, openDialog, TestHost);
        dialog->show();
    }
    // Runs after each test function and destroys the dialog while ui and openDialog are still
    // alive.
    void cleanup() { dialog.reset(); }

    void startupState() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("客户机列表生成工具"));
        QCOMPARE(dialog->size(), QSize(472, 236));
        // The 29 rows must match SourceCatalogue's captions one for one and in order.
        QCOMPARE(dialog->cbbtype->count(), 29);
        for (int i = 0; i < 29; ++i)
            QCOMPARE(dialog->cbbtype->itemText(i),
                     QString::fromStdString(SourceCatalogue()[static_cast<size_t>(i)].caption));
        QCOMPARE(dialog->cbbtype->currentText(), QStringLiteral("ClientConfig.xml(网维无盘数据库)"));
        QCOMPARE(dialog->EdtFile->text(), QString());
        QCOMPARE(dialog->cbbtype->geometry(), QRect(90, 29, 351, 20));
        // The path box grows about its middle only for a font whose lines need more (HighDpiTest).
        const int boxHeight = std::max(20, dialog->EdtFile->minimumSizeHint().height());
        // The box keeps its middle at y 79. With boxHeight 20 the rectangle is (90, 69, 329, 20);
        // with 24, (20 - 24) / 2.0 = -2 puts it at y 67.
        QCOMPARE(dialog->EdtFile->geometry(), QRect(90, qRound(69 + (20 - boxHeight) / 2.0), 329, boxHeight));
        QCOMPARE(dialog->btnOPen->geometry(), QRect(418, 68, 23, 22));
        QCOMPARE(dialog->btnGen->geometry(), QRect(274, 184, 75, 25));
        QCOMPARE(dialog->Button1->geometry(), QRect(366, 184, 75, 25));
        QCOMPARE(dialog->btnGen->text(), QStringLiteral("生成"));
        QCOMPARE(dialog->Button1->text(), QStringLiteral("取消"));
        QCOMPARE(dialog->btnOPen->focusPolicy(), Qt::NoFocus);
        // The chain goes straight from the path box to 生成 because btnOPen has NoFocus.
        QCOMPARE(dialog->cbbtype->nextInFocusChain(), static_cast<QWidget*>(dialog->EdtFile));
        QCOMPARE(dialog->EdtFile->nextInFocusChain(), static_cast<QWidget*>(dialog->btnGen));
        QCOMPARE(dialog->btnGen->nextInFocusChain(), static_cast<QWidget*>(dialog->Button1));
        QCOMPARE(dialog->Context().GateWay, std::string("10.9.9.1"));
        // The explanation wraps (to two lines with Debian's fonts, more with wider ones): whole
        // pitches of 20 plus one text height.
        const int textHeight = TMatrixLabel::TextHeight(dialog->LblReadme->font());
        // The height must be one text height plus whole steps of 20. For example, a text height of
        // 17 over two lines gives 37, and (37 - 17) % 20 is 0.
        QCOMPARE((dialog->LblReadme->height() - textHeight) % 20, 0);
        // At least one step of 20 above the text height, so the label takes two or more lines.
        QVERIFY(dialog->LblReadme->height() >= 20 + textHeight);
    }

    void generateChecksThePath() {
        TempDir dir;
        struct Case {
            QString path;
            const char* message;
        };
        for (const Case& c : {Case{"", "请选择要导出的数据库文件！"},
                              Case{QString::fromStdString(dir / "none.ini"), "指定的数据库文件不存在！"},
                              Case{QString::fromStdString(dir.path()), "指定的数据库文件不存在！"}}) {
            ui.messages.clear();
            dialog->EdtFile->setText(c.path);
            QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
            QCOMPARE(ui.messages.size(), size_t(1));
            QCOMPARE(ui.messages[0].text, std::string(c.message));
            QCOMPARE(ui.messages[0].caption, std::string("提示"));
        }
        // None of these failures opens a folder.
        QVERIFY(ui.openedFolders.empty());
    }

    void generateConvertsWithTheSelectedFormat() {
        TempDir dir;
        WriteFile(dir / "wks.ini", "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n");
        dialog->EdtFile->setText(QString::fromStdString(dir / "wks.ini"));
        // The format picked after the path was typed is the one applied when 生成 is clicked.
        dialog->cbbtype->setCurrentIndex(12); // wks.ini, chosen after the file
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        // A success shows one message holding the full path of the new list, and the list goes
        // beside the source file.
        QCOMPARE(ui.Texts(), std::vector<std::string>{"完成！导出的文件位置：" + dir.path() + "/Client.list"});
        QCOMPARE(ui.messages[0].caption, std::string("关于"));
        // The folder that gets opened is the source's own folder, given with a trailing "/".
        QCOMPARE(ui.openedFolders, std::vector<std::string>{dir.path() + "/"});
        // The section name and mac are uppercased. Subnetmask and gateway stay empty because the
        // file gives none, and DNS comes from the test host.
        QCOMPARE(ReadFile(dir / "Client.list"),
                 Section("00-1A-2B-3C-4D-5E", {"mac=00-1A-2B-3C-4D-5E", "ip=10.0.0.1", "computer=PC01",
                                               "subnetmask=", "gateway=", kHostDns}));

        // The same file read as i8.xml: the driver's general error, nothing opened.
        ui = RecordingUserInterface();
        // Row 27 is i8.xml, which cannot read an INI file.
        dialog->cbbtype->setCurrentIndex(27);
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        // This is the reader's general error message, and no folder is opened after it.
        QCOMPARE(ui.Texts(), std::vector<std::string>{"导出时出现错误。请检查数据来源的格式是否正确。"});
        QVERIFY(ui.openedFolders.empty());
    }

    void aWrongPickIsQuestionedBeforeConverting() {
        TempDir dir;
        WriteFile(dir / "wks.ini", "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n");
        dialog->EdtFile->setText(QString::fromStdString(dir / "wks.ini"));

        // The right format: no question.
        dialog->cbbtype->setCurrentIndex(12); // wks.ini
        // When the pick matches the file, no question is asked.
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        QVERIFY(ui.questions.empty());

        // csx.dat says no and wks.ini says yes: 否 converts with csx.dat as chosen.
        ui = RecordingUserInterface();
        // csx.dat is picked for a file that the dialog recognises as wks.ini, so it asks about it
        // first, naming wks.ini.
        dialog->cbbtype->setCurrentIndex(10); // csx.dat
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        QCOMPARE(ui.questions.size(), size_t(1));
        QVERIFY(ui.questions[0].text.find("wks.ini(锐起/网众无盘客户机列表文件)") != std::string::npos);
        QCOMPARE(ui.questions[0].caption, std::string("提示"));
        QCOMPARE(dialog->cbbtype->currentIndex(), 10);
        // With 否, the csx.dat reader runs anyway and its SQLite error is shown.
        QCOMPARE(ui.Texts(),
                 std::vector<std::string>{"连接数据库异常：文件不是 SQLite 数据库：file is not a database"});

        // 是 selects wks.ini and converts with it.
        ui = RecordingUserInterface();
        // The recorded question is answered 是, so the combo box moves to row 12 and the conversion
        // runs as wks.ini.
        ui.answerYes = true;
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        QCOMPARE(ui.questions.size(), size_t(1));
        QCOMPARE(dialog->cbbtype->currentIndex(), 12);
        QCOMPARE(ui.Texts(), std::vector<std::string>{"完成！导出的文件位置：" + dir.path() + "/Client.list"});
        // The detail line counts the single client read from the file.
        QCOMPARE(ui.messages[0].detail, std::string("共 1 台客户机。"));
    }

    // Paths as operators paste them: Explorer's "Copy as path" quotes, blanks and line breaks.
    void pastedPathsNameTheFileInside_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // Each row gives the text typed before and after the native path, as it might arrive from
        // a paste.
        QTest::newRow("quoted") << "\""
                                << "\"";
        QTest::newRow("trailing blank") << ""
                                        << " ";
        QTest::newRow("line break") << ""
                                    << "\r\n";
        QTest::newRow("quoted and padded") << " \t\""
                                           << "\"\n ";
    }
    void pastedPathsNameTheFileInside() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        TempDir dir;
        WriteFile(dir / "wks.ini", "[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n");
        dialog->cbbtype->setCurrentIndex(12); // wks.ini
        dialog->EdtFile->setText(before + QDir::toNativeSeparators(QString::fromStdString(dir / "wks.ini")) + after);
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        // No question is asked, so the trimmed path was recognised as wks.ini and converted.
        QCOMPARE(ui.questions.size(), size_t(0));
        QCOMPARE(ui.Texts().size(), size_t(1));
        QVERIFY2(ui.Texts()[0].starts_with("完成！导出的文件位置："), ui.Texts()[0].c_str());
        QVERIFY(ReadFile(dir / "Client.list").find("computer=PC01\r\n") != std::string::npos);
    }

    // A folder the operator may not write: said, then 是 and a folder chosen convert again
    // there, taking over an earlier list in that folder; 否, or no folder chosen, ends it.
    void aFolderThatTakesNoListOffersAnother_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("choose");
        QTest::newRow("是, then a folder") << true << true;
        QTest::newRow("是, then cancel") << true << false;
        QTest::newRow("否") << false << false;
    }
    // The rows try 是 with a folder chosen, 是 with the choice cancelled, and 否; only the first
    // writes anywhere.
    void aFolderThatTakesNoListOffersAnother() {
        QFETCH(bool, yes);
        QFETCH(bool, choose);
        TempDir source, elsewhere;
        WriteFile(source / "export.txt", "1|PC1|aa-bb-cc-dd-ee-ff|10.0.0.5|x|x|x|x|x|x|x\r\n");
        WriteFile(source / "Client.list", kEarlierList);
        WriteFile(elsewhere / "Client.list", "[00-11-22-33-44-55]\r\nmac=00-11-22-33-44-55\r\n");
        // These names are compared after the click to prove that the read-only source folder
        // gained no file.
        const std::vector<std::string> sourceFolder = FolderEntries(source.path());
        // This format merges into an earlier Client.list, which is why both folders hold one
        // beforehand.
        dialog->cbbtype->setCurrentIndex(26); // 方格子 export: merges into an earlier list
        dialog->EdtFile->setText(QString::fromStdString(source / "export.txt"));
        ui.answerYes = yes;
        if (choose) ui.chosenFolder = elsewhere.path();
        {
            // The read-only state lasts only for the click. A non-empty WhyNot means the folder
            // could not be made read-only on this system, and the test is skipped.
            ReadOnlyFolder readOnly(source.path());
            if (!readOnly.WhyNot().empty()) QSKIP(readOnly.WhyNot().c_str());
            QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        }
        QVERIFY(!ui.messages.empty());
        QCOMPARE(ui.messages[0].caption, std::string("错误"));
        QVERIFY2(ui.messages[0].text.starts_with("不能在文件夹“" + source.path() + "”中保存 Client.list："),
                 ui.messages[0].text.c_str());
        QCOMPARE(ui.questions.size(), size_t(1));
        QCOMPARE(ui.questions[0].text, std::string("是否把 Client.list 保存到其他文件夹？"));
        QCOMPARE(ui.questions[0].caption, std::string("提示"));
        // The folder picker opens only after 是.
        QCOMPARE(ui.folderChoices.size(), size_t(yes ? 1 : 0));
        // The picker starts in the source's folder, given with a trailing "/".
        if (yes) QCOMPARE(ui.folderChoices[0].second, source.path() + "/"); // starts beside the source
        // Neither the failed save nor the retry leaves anything in the source folder, and its
        // earlier list stays as it was.
        QCOMPARE(FolderEntries(source.path()), sourceFolder);
        QCOMPARE(ReadFile(source / "Client.list"), kEarlierList);
        if (!choose) {
            QCOMPARE(ui.messages.size(), size_t(1));
            QVERIFY(ui.openedFolders.empty());
            QCOMPARE(ReadFile(elsewhere / "Client.list"),
                     std::string("[00-11-22-33-44-55]\r\nmac=00-11-22-33-44-55\r\n"));
            return;
        }
        // The second message is the success reported after the list is saved in the chosen folder.
        QCOMPARE(ui.messages.size(), size_t(2));
        QCOMPARE(ui.messages[1].text, "完成！导出的文件位置：" + elsewhere.path() + kSeparator + "Client.list");
        QCOMPARE(ui.messages[1].detail.rfind("共 2 台客户机。", 0), size_t(0));
        QCOMPARE(ui.openedFolders, std::vector<std::string>{elsewhere.path() + kSeparator});
        // The earlier list in the chosen folder comes first, then a blank line, then the new
        // section; so the merge took over that folder's list, and the detail line counts 2
        // clients.
        QCOMPARE(ReadFile(elsewhere / "Client.list"),
                 "[00-11-22-33-44-55]\r\nmac=00-11-22-33-44-55\r\n\r\n" +
                     Section("AA-BB-CC-DD-EE-FF", {"mac=AA-BB-CC-DD-EE-FF", "ip=10.0.0.5", "computer=PC1", kHostMask,
                                                   kHostGateway, kHostDns}));
    }

    void accessFilesAreReadFromTheDialogToo() {
        // The Access reader runs in a process of its own, started from the dialog's process.
        TempDir dir(kAccessFolder);
        WriteFile(dir / "Data.mdb", AccessFixture("Data.mdb"));
        dialog->EdtFile->setText(QString::fromStdString(dir / "Data.mdb"));
        dialog->cbbtype->setCurrentIndex(9); // Data.mdb
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        QCOMPARE(ui.Texts(), std::vector<std::string>{"完成！导出的文件位置：" + dir.path() + "/Client.list"});
        QVERIFY(ReadFile(dir / "Client.list").find("computer=PC-A01\r\n") != std::string::npos);
    }

    void dropsOnlyOntoThePathBox() {
        TempDir dir;
        const QString a = QString::fromStdString(dir / "a.ini"), b = QString::fromStdString(dir / "b.ini"),
                      c = QString::fromStdString(dir / "c.ini");
        // When several paths are dropped, only the last one is kept, written with native
        // separators.
        QVERIFY(Drop(dialog->EdtFile, {a, b, c}));
        QCOMPARE(dialog->EdtFile->text(), QDir::toNativeSeparators(c)); // "C:\...\c.ini" on Windows

        // The results are ignored; the point is that drops on these widgets leave both the path
        // and the format as they were.
        for (QWidget* other :
             std::initializer_list<QWidget*>{dialog->cbbtype, dialog->Label1, dialog->btnGen, dialog->LblReadme})
            Drop(other, {a});
        QCOMPARE(dialog->EdtFile->text(), QDir::toNativeSeparators(c));
        // Dropping a file never changes the format row.
        QCOMPARE(dialog->cbbtype->currentIndex(), 0);

        // A folder is taken as it is; "生成" then says there is no such file.
        QVERIFY(Drop(dialog->EdtFile, {QString::fromStdString(dir.path())}));
        QCOMPARE(dialog->EdtFile->text(), QDir::toNativeSeparators(QString::fromStdString(dir.path())));
        QTest::mouseClick(dialog->btnGen, Qt::LeftButton);
        QCOMPARE(ui.Texts(), std::vector<std::string>{"指定的数据库文件不存在！"});

        // A long path is never cut.
        const QString longPath = QString::fromStdString(dir.path()) + "/" + QString(300, u'x') + ".ini";
        // The 300-character file name must arrive whole, so the box has no length limit that cuts
        // it.
        QVERIFY(Drop(dialog->EdtFile, {longPath}));
        QCOMPARE(dialog->EdtFile->text(), QDir::toNativeSeparators(longPath));
    }

    void browseSetsTheFilterOfTheSelectedRow() {
        dialog->cbbtype->setCurrentIndex(18); // nmenu.xml or nmenu.db
        QTest::mouseClick(dialog->btnOPen, Qt::LeftButton);
        QCOMPARE(openDialog.filters, QStringList({"方格子数据库xml (nmenu.xml)", "方格子数据库db (nmenu.db)"}));
        // The recorded answer is empty, so Execute reports a cancel and the path box keeps its
        // text.
        QCOMPARE(dialog->EdtFile->text(), QString()); // cancelled

        dialog->cbbtype->setCurrentIndex(13);
        openDialog.answer = "/srv/cafe/disklist.ini";
        QTest::mouseClick(dialog->btnOPen, Qt::LeftButton);
        QCOMPARE(openDialog.filters, QStringList({"网众导出文件 (*.ini)", "网众数据库 (disklist.ini)"}));
        QCOMPARE(dialog->EdtFile->text(), QDir::toNativeSeparators(QStringLiteral("/srv/cafe/disklist.ini")));
        // Both browses showed the dialog, the cancelled one included.
        QCOMPARE(openDialog.shown, 2);
    }

    void cancelCloses() {
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_Escape); // Escape alone does not close
        QVERIFY(dialog->isVisible());
        // Only the cancel button hides the dialog.
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }
};

#include "DialogTest.moc"
// Returns a new test object; the caller owns it.
QObject* NewDialogTest() { return new DialogTest; }
