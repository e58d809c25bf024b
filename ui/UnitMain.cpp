#include "UnitMain.h"

#include "ClientListWriter.h"
#include "FileIO.h"
#include "ListSummary.h"
#include "PastedPath.h"
#include "SourceCatalogue.h"

#include "MatrixCtrls.h"
#include "OpenFileDialog.h"
#include "SourceSearch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <QtMath>

#include <algorithm>

#include <memory>

namespace clientlist::ui {

namespace {

constexpr int kClientWidth = 472;
constexpr int kClientHeight = 236;

const char* kSaveElsewhereQuestion = "是否把 Client.list 保存到其他文件夹？";
const char* kChooseFolderCaption = "选择保存 Client.list 的文件夹";

const char* kReadme = "请选择要处理的文件并且确定该文件的类型，点击生成，会在选择的文件所在目录下生成Client.list，"
                      "从管理端中导入该文件即可。";

// SimSun where it exists; otherwise a CJK font Debian ships, so the Chinese texts render.
QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback")});
    font.setPixelSize(12);
    return font;
}

// The height a line of text in the font takes, in the dialog's pixels at any scale.
int LineHeightOf(const QFont& font) { return qCeil(QFontMetricsF(font).height()); }

// Entries of the format list are 14 pixels high, or as high as a taller font needs.
class FixedHeightItems : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), std::max(14, LineHeightOf(option.font))};
    }
};

// The geometry is designed for SimSun at 12 pixels. A font that needs more room (the fallback
// where SimSun is missing, or a font hinted differently at 125 % to 200 %) gets it around the
// same middle (a label grows to the left, away from its field), so that no text is cut off.
void GrowAroundMiddle(QWidget* widget, int width, int height) {
    const QRect designed = widget->geometry();
    QRect grown = designed;
    if (height > designed.height()) {
        grown.setTop(qRound(designed.y() + (designed.height() - height) / 2.0));
        grown.setHeight(height);
    }
    if (width > designed.width()) grown.setLeft(designed.x() + designed.width() - width);
    widget->setGeometry(grown);
}

void FitToFont(QLabel* label) {
    GrowAroundMiddle(label, qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text())),
                     LineHeightOf(label->font()));
}

void FitToFont(QLineEdit* box) { GrowAroundMiddle(box, box->width(), box->minimumSizeHint().height()); }

// "a|b|c|d" pairs as Qt name filters: "a (b)", "c (d)".
QStringList NameFilters(const SourceFormat& format) {
    QStringList filters;
    for (const auto& [description, pattern] : FilterPairs(format))
        filters << QString::fromStdString(description) + " (" + QString::fromStdString(pattern) + ")";
    return filters;
}

// What the completion box shows under its message: the saved list's summary. A list that
// cannot be read back goes without one; it was saved all the same.
std::string SummaryDetail(const std::string& listPath) {
    try {
        return SummaryText(SummarizeClientListFile(listPath));
    } catch (const std::exception&) {
        return {};
    }
}

// Searches the folder on a thread of its own while this one goes on dispatching events, so
// that the dialog still repaints; stop ends the search early.
std::vector<FoundSource> FindSourcesWhileRepainting(const std::string& folder, std::atomic<bool>& stop) {
    std::vector<FoundSource> found;
    std::unique_ptr<QThread> search(
        QThread::create([&] { found = FindSources(folder, [&](size_t, size_t) { return !stop; }); }));
    QEventLoop waiting;
    QObject::connect(search.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    search->start();
    if (!search->isFinished()) waiting.exec();
    stop = true; // the waiting may have ended early: the application is quitting
    search->wait();
    return found;
}

// A found file with the format that is sure of it, as an entry of the list to choose from:
// the path below the folder, then the format.
std::string ChoiceText(const QString& folder, const FoundSource& source, const SourceFormat& format) {
    const QString below = QDir(folder).relativeFilePath(QString::fromStdString(source.path));
    return QDir::toNativeSeparators(below).toStdString() + "  " + format.caption;
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

} // namespace

TFrmImportDataBase::TFrmImportDataBase(UserInterface& ui, OpenFileDialog& openDialog, HostProbe probeHost,
                                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      OpenDialog1(&openDialog), context_(ui) {
    CreateControls();
    FormCreate(probeHost);
}

void TFrmImportDataBase::CreateControls() {
    setObjectName(QStringLiteral("FrmImportDataBase"));
    setWindowTitle(QStringLiteral("客户机列表生成工具"));
    setFont(DialogFont());
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);

    Label1 = Place(new QLabel(QStringLiteral("文件类型："), this), "Label1", 24, 33, 60, 12);
    Label2 = Place(new QLabel(QStringLiteral("选择文件："), this), "Label2", 24, 73, 60, 12);
    btnOPen = Place(new QToolButton(this), "btnOPen", 418, 68, 23, 22);
    btnOPen->setText(QStringLiteral("..."));
    btnOPen->setFocusPolicy(Qt::NoFocus); // a speed button takes no focus
    Label3 = Place(new QLabel(QStringLiteral("说明："), this), "Label3", 48, 118, 36, 12);

    LblReadme = Place(new TMatrixLabel(this), "LblReadme", 90, 118, 359, 32);
    LblReadme->setFont(DialogFont());
    LblReadme->SetTransparent(true);
    LblReadme->SetCaption(QString::fromUtf8(kReadme)); // fits the height to the wrapped text

    cbbtype = Place(new QComboBox(this), "cbbtype", 90, 29, 351, 20);
    cbbtype->setEditable(false);
    cbbtype->setItemDelegate(new FixedHeightItems(cbbtype));
    EdtFile = Place(new QLineEdit(this), "EdtFile", 90, 69, 329, 20);
    btnGen = Place(new QPushButton(QStringLiteral("生成"), this), "btnGen", 274, 184, 75, 25);
    Button1 = Place(new QPushButton(QStringLiteral("取消"), this), "Button1", 366, 184, 75, 25);
    for (QLabel* label : {Label1, Label2, Label3}) FitToFont(label);
    FitToFont(EdtFile);
    // Enter in the path box does not press a button.
    btnGen->setAutoDefault(false);
    Button1->setAutoDefault(false);

    setTabOrder(cbbtype, EdtFile);
    setTabOrder(EdtFile, btnGen);
    setTabOrder(btnGen, Button1);

    // Only the path box takes dropped files; everything else ignores drops.
    EdtFile->setAcceptDrops(true);
    EdtFile->installEventFilter(this);

    connect(btnOPen, &QToolButton::clicked, this, &TFrmImportDataBase::btnOPenClick);
    connect(btnGen, &QPushButton::clicked, this, &TFrmImportDataBase::btnGenClick);
    connect(Button1, &QPushButton::clicked, this, &TFrmImportDataBase::Button1Click);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
}

void TFrmImportDataBase::FormCreate(const HostProbe& probeHost) {
    FillFormatList();
    context_.SetHostDefaults(probeHost());
}

void TFrmImportDataBase::FillFormatList() {
    cbbtype->clear();
    for (const SourceFormat& format : SourceCatalogue()) cbbtype->addItem(QString::fromStdString(format.caption));
    cbbtype->setCurrentIndex(0);
}

void TFrmImportDataBase::btnOPenClick() {
    const int row = cbbtype->currentIndex();
    if (row < 0) return;
    OpenDialog1->SetFilter(NameFilters(SourceCatalogue()[static_cast<size_t>(row)]));
    // The path as the platform writes it ("C:\cafe\wks.ini" on Windows).
    if (OpenDialog1->Execute(this)) EdtFile->setText(QDir::toNativeSeparators(OpenDialog1->FileName()));
}

void TFrmImportDataBase::btnGenClick() {
    const int row = cbbtype->currentIndex();
    if (row < 0) return;
    // UTF-8, as every path inside the program; quotes and blanks of a pasted path dropped
    const std::string path = PathFromPastedText(EdtFile->text().toStdString());
    const SourceFormat* format = &SourceCatalogue()[static_cast<size_t>(row)];
    // A file the chosen format does not recognise, but exactly one other does: ask before a
    // wrong pick replaces a good list with an empty one.
    if (RegularFileExists(path)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const SourceFormat* better = BetterFormatFor(path, *format);
        QApplication::restoreOverrideCursor();
        if (better &&
            context_.ui().AskYesNo(std::string("所选格式“") + format->caption + "”不能识别这个文件，它看起来是“" +
                                       better->caption + "”。\n是否按“" + better->caption + "”读取？",
                                   "提示")) {
            format = better;
            cbbtype->setCurrentIndex(static_cast<int>(better - SourceCatalogue().data())); // its row in the list
        }
    }
    ConvertOfferingAnotherFolder(path, *format);
}

void TFrmImportDataBase::ConvertOfferingAnotherFolder(const std::string& path, const SourceFormat& format) {
    std::string outputFolder; // "": beside the source
    for (;;) {
        // The conversion runs here, on the GUI thread; the cursor says the dialog is busy.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ConversionOutcome outcome = RunConversion(context_, path, format, outputFolder);
        if (outcome.status == ConversionStatus::Completed)
            ShowCompletion(context_.ui(), outcome, SummaryDetail(outcome.listPath));
        QApplication::restoreOverrideCursor();
        // A folder that takes no list (Program Files without elevation, a read-only share) was
        // said before the source was read: the operator may choose another, and it runs again.
        if (outcome.status != ConversionStatus::FolderNotWritable) return;
        if (!context_.ui().AskYesNo(kSaveElsewhereQuestion, "提示")) return;
        const std::optional<std::string> chosen =
            context_.ui().ChooseFolder(kChooseFolderCaption, ClientListWriter::DirectoryPart(outcome.listPath));
        if (!chosen) return;
        outputFolder = *chosen;
    }
}

void TFrmImportDataBase::Button1Click() { reject(); }

bool TFrmImportDataBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched != EdtFile) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData()->hasUrls()) return false; // dragged text behaves as in any edit box
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls()) return false;
        drop->acceptProposedAction();
        if (searching_) return true;
        // With several files the box ends up showing the last one; a folder, last, is searched.
        QString last;
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile()) last = url.toLocalFile();
        if (!last.isEmpty() && QFileInfo(last).isDir()) {
            // Searched once the drop is over: the program it came from is not kept waiting.
            QMetaObject::invokeMethod(
                this, [this, last] { LookForSourcesIn(last); }, Qt::QueuedConnection);
            return true;
        }
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile()) EdtFile->setText(QDir::toNativeSeparators(url.toLocalFile()));
        return true;
    }
    return false;
}

void TFrmImportDataBase::LookForSourcesIn(const QString& folder) {
    if (searching_) return;
    searching_ = true;
    stopSearch_ = false;
    setEnabled(false); // still painted, but nothing else starts meanwhile
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<FoundSource> found = FindSourcesWhileRepainting(folder.toStdString(), stopSearch_);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    searching_ = false;
    if (closeAfterSearch_) {
        closeAfterSearch_ = false;
        close();
        return;
    }

    // Every file that a format is sure of, with that format.
    std::vector<std::pair<const FoundSource*, const SourceFormat*>> sure;
    for (const FoundSource& source : found)
        for (const FormatVerdict& v : source.verdicts)
            if (v.verdict == Identification::Yes) sure.emplace_back(&source, v.format);
    const std::string folderText = QDir::toNativeSeparators(folder).toStdString();
    size_t pick = 0;
    if (sure.empty()) {
        context_.ui().ShowMessageBox("在文件夹“" + folderText + "”中没有找到能确定格式的数据库文件。", "提示",
                                     MessageIcon::Information);
        return;
    }
    if (sure.size() > 1) {
        std::vector<std::string> entries;
        for (const auto& [source, format] : sure) entries.push_back(ChoiceText(folder, *source, *format));
        const int chosen = context_.ui().ChooseOne("在文件夹“" + folderText + "”中找到 " + std::to_string(sure.size()) +
                                                       " 个数据库文件，请选择要导出的文件：",
                                                   "提示", entries);
        if (chosen < 0 || static_cast<size_t>(chosen) >= sure.size()) return;
        pick = static_cast<size_t>(chosen);
    }
    EdtFile->setText(QDir::toNativeSeparators(QString::fromStdString(sure[pick].first->path)));
    cbbtype->setCurrentIndex(static_cast<int>(sure[pick].second - SourceCatalogue().data())); // its row in the list
}

void TFrmImportDataBase::closeEvent(QCloseEvent* event) {
    if (searching_) { // the search ends first; the dialog closes then
        stopSearch_ = true;
        closeAfterSearch_ = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmImportDataBase::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the dialog: "取消", the close box and Alt+F4 do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace clientlist::ui
