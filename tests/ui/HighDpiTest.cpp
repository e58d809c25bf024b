// The dialog at the scale the screen asks for (Qt's scale factor here; Windows' display
// scaling of 125 %, 150 % or 200 % on a real machine): every control's text fits the control,
// by the metrics of its font at that scale; the explanation wraps inside its box; the controls
// keep their places relative to one another. Run once per scale (tests/CMakeLists.txt):
//   ui_scale_tests [--scale FACTOR] [--fonts FOLDER] [QtTest options]
// The options become QT_SCALE_FACTOR and QT_QPA_FONTDIR (where the offscreen platform of the
// Windows build finds fonts): Wine passes no QT_ variable on to a Windows program.
#include "MatrixCtrls.h"
#include "OpenFileDialog.h"
#include "QtTestRunner.h"
#include "TestSupport.h"
#include "UnitMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTextLayout>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <string_view>
#include <vector>

using namespace clientlist;
using namespace clientlist::test;
using namespace clientlist::ui;

namespace {

class NoOpenDialog : public OpenFileDialog {
  public:
    void SetFilter(const QStringList&) override {}
    bool Execute(QWidget*) override { return false; }
    QString FileName() const override { return {}; }
};

HostNetworkDefaults TestHost() { return {"10.9.9.1", "255.255.0.0", "10.9.9.53"}; }

QString scaleAskedFor; // empty: the screen's own

QString Describe(const QWidget* widget, const QString& text, QSizeF needed, QRect room) {
    return QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
        .arg(widget->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// The text's extent in the widget's font: its advance (the ink may reach past it by the
// bearings, which the style's margins absorb) and the font's line height.
QSizeF TextExtent(const QWidget* widget, const QString& text) {
    const QFontMetricsF metrics(widget->font(), const_cast<QWidget*>(widget));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

bool Fits(QSizeF needed, QRect room) { return needed.width() <= room.width() && needed.height() <= room.height(); }

// Where a push button draws its caption.
QRect CaptionRoom(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// Where a tool button draws its caption: inside its frame.
QRect CaptionRoom(const QToolButton* button) {
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    return button->rect().adjusted(frame, frame, -frame, -frame);
}

// Where the closed format list shows the chosen entry.
QRect CaptionRoom(const QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
}

QPoint Middle(const QWidget* widget) { return widget->geometry().center(); }

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

    RecordingUserInterface ui;
    NoOpenDialog openDialog;
    std::unique_ptr<TFrmImportDataBase> dialog;

  private slots:
    void init() {
        dialog = std::make_unique<TFrmImportDataBase>(ui, openDialog, TestHost);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void cleanup() { dialog.reset(); }

    void theScreenAsksForTheScale() {
        // Without this the other checks would only repeat those at 100 %.
        if (scaleAskedFor.isEmpty()) QSKIP("no --scale given");
        QCOMPARE(dialog->windowHandle()->devicePixelRatio(), scaleAskedFor.toDouble());
    }

    void theFontIsACjkFont() {
        // Measuring boxes of a missing font would prove nothing.
        const QFontMetricsF metrics(dialog->font());
        QVERIFY(metrics.inFontUcs4(U'国'));
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("国")), 12.0);
    }

    void labelsShowTheirWholeText() {
        for (QLabel* label : {dialog->Label1, dialog->Label2, dialog->Label3}) {
            const QSizeF needed = TextExtent(label, label->text());
            QVERIFY2(Fits(needed, label->contentsRect()),
                     qPrintable(Describe(label, label->text(), needed, label->contentsRect())));
        }
    }

    void buttonsShowTheirWholeCaption() {
        for (QPushButton* button : {dialog->btnGen, dialog->Button1}) {
            const QSizeF needed = TextExtent(button, button->text());
            QVERIFY2(Fits(needed, CaptionRoom(button)),
                     qPrintable(Describe(button, button->text(), needed, CaptionRoom(button))));
        }
        const QSizeF needed = TextExtent(dialog->btnOPen, dialog->btnOPen->text());
        QVERIFY2(Fits(needed, CaptionRoom(dialog->btnOPen)),
                 qPrintable(Describe(dialog->btnOPen, dialog->btnOPen->text(), needed, CaptionRoom(dialog->btnOPen))));
    }

    void everyFormatFitsTheListAndItsEntries() {
        QComboBox* list = dialog->cbbtype;
        for (int i = 0; i < list->count(); ++i) {
            const QSizeF needed = TextExtent(list, list->itemText(i));
            QVERIFY2(Fits(needed, CaptionRoom(list)),
                     qPrintable(Describe(list, list->itemText(i), needed, CaptionRoom(list))));
            const QSize entry = list->view()->sizeHintForIndex(list->model()->index(i, 0));
            QVERIFY2(needed.height() <= entry.height(),
                     qPrintable(Describe(list, list->itemText(i), needed, QRect(QPoint(), entry))));
        }
    }

    void aPathShowsInFullHeight() {
        QLineEdit* box = dialog->EdtFile;
        box->setText(QStringLiteral("D:\\网吧\\Client 数据\\i8desk.mdb"));
        QVERIFY2(box->minimumSizeHint().height() <= box->height(),
                 qPrintable(QStringLiteral("the path box needs %1 pixels, has %2")
                                .arg(box->minimumSizeHint().height())
                                .arg(box->height())));
    }

    void theExplanationWrapsInsideItsBox() {
        TMatrixLabel* readme = dialog->LblReadme;
        QTextLayout layout(readme->Caption(), readme->font(), readme);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
            line.setLineWidth(readme->width());
            QVERIFY2(line.naturalTextWidth() <= readme->width(),
                     qPrintable(QStringLiteral("line %1 is wider").arg(lines)));
        }
        layout.endLayout();
        QVERIFY(lines >= 2); // it does wrap
        const int pitch = TMatrixLabel::LinePitch(readme->font(), readme->LineHeight());
        QCOMPARE(readme->height(), (lines - 1) * pitch + TMatrixLabel::TextHeight(readme->font()));
        QVERIFY2(readme->geometry().bottom() < dialog->btnGen->geometry().top(),
                 "the explanation runs into the buttons");
    }

    void controlsKeepTheirPlacesRelativeToOneAnother() {
        const QRect inside = dialog->rect();
        const QList<QWidget*> controls = {dialog->Label1,    dialog->Label2,  dialog->Label3,
                                          dialog->LblReadme, dialog->cbbtype, dialog->EdtFile,
                                          dialog->btnOPen,   dialog->btnGen,  dialog->Button1};
        for (QWidget* control : controls)
            QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName() + " leaves the dialog"));
        // Each label on the row of its field, in front of it.
        for (auto [label, field] :
             {std::pair<QWidget*, QWidget*>{dialog->Label1, dialog->cbbtype}, {dialog->Label2, dialog->EdtFile}}) {
            QVERIFY2(qAbs(Middle(label).y() - Middle(field).y()) <= 2,
                     qPrintable(label->objectName() + " off its row"));
            QVERIFY(label->geometry().right() < field->geometry().left());
        }
        const int firstLineMiddle = dialog->LblReadme->y() + TMatrixLabel::TextHeight(dialog->LblReadme->font()) / 2;
        QVERIFY2(qAbs(Middle(dialog->Label3).y() - firstLineMiddle) <= 2, "Label3 off the explanation's first line");
        QVERIFY(dialog->Label3->geometry().right() < dialog->LblReadme->geometry().left());
        // The path box runs up to "...", which closes its row on the list's right edge.
        QVERIFY(qAbs(Middle(dialog->btnOPen).y() - Middle(dialog->EdtFile).y()) <= 2);
        QVERIFY(qAbs(dialog->EdtFile->geometry().right() + 1 - dialog->btnOPen->geometry().left()) <= 1);
        QCOMPARE(dialog->btnOPen->geometry().right(), dialog->cbbtype->geometry().right());
        // Rows from top to bottom, the buttons side by side at the bottom right.
        QVERIFY(dialog->cbbtype->geometry().bottom() < dialog->btnOPen->geometry().top());
        QVERIFY(dialog->btnOPen->geometry().bottom() < dialog->LblReadme->geometry().top());
        QCOMPARE(dialog->btnGen->y(), dialog->Button1->y());
        QVERIFY(dialog->btnGen->geometry().right() < dialog->Button1->geometry().left());
        QCOMPARE(dialog->Button1->geometry().right(), dialog->cbbtype->geometry().right());
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view option = argv[i];
        if ((option == "--scale" || option == "--fonts") && i + 1 < argc) {
            qputenv(option == "--scale" ? "QT_SCALE_FACTOR" : "QT_QPA_FONTDIR", argv[++i]);
            if (option == "--scale") scaleAskedFor = QString::fromLatin1(argv[i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    QApplication application(restCount, rest.data());
    HighDpiTest test;
    return RunQtTest(test, QCoreApplication::arguments()) == 0 ? 0 : 1;
}

#include "HighDpiTest.moc"
