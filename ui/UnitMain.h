// The program's one window, "客户机列表生成工具": pick the source format, name the source file
// (type it, browse with "..." or drop it on the path box), press "生成" to write "Client.list"
// beside it; "取消" closes the program.
#pragma once

#include "ConversionDriver.h"
#include "NetCfg.h"
#include "ReaderContext.h"

#include <QDialog>

#include <atomic>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace clientlist::ui {

class OpenFileDialog;
class TMatrixLabel;

class TFrmImportDataBase : public QDialog {
    Q_OBJECT

  public:
    using HostProbe = std::function<HostNetworkDefaults()>;

    // The user interface shows the messages, the open dialog serves "...", and the probe
    // gives the host's mask, gateway and DNS once, at creation.
    TFrmImportDataBase(UserInterface& ui, OpenFileDialog& openDialog, HostProbe probeHost, QWidget* parent = nullptr);

    // The controls, named as in the form of the dialog this one replaces (cbbtype the format
    // list, EdtFile the path box, btnOPen "...", btnGen "生成", Button1 "取消", LblReadme the
    // explanation), so that the dialog's description finds them under those names.
    QLabel* Label1;
    QLabel* Label2;
    QToolButton* btnOPen;
    QLabel* Label3;
    TMatrixLabel* LblReadme;
    QComboBox* cbbtype;
    QLineEdit* EdtFile;
    QPushButton* btnGen;
    QPushButton* Button1;
    OpenFileDialog* OpenDialog1;

    ReaderContext& Context() { return context_; }

  public slots:
    void btnOPenClick();
    void btnGenClick();
    void Button1Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void FormCreate(const HostProbe& probeHost);
    void FillFormatList();
    // Runs the conversion; when the list's folder takes no file, offers to save it in another
    // folder the operator chooses, and runs it again there.
    void ConvertOfferingAnotherFolder(const std::string& path, const SourceFormat& format);
    // A folder dropped on the path box: the sources in it, the one sure source put in the box.
    void LookForSourcesIn(const QString& folder);

    ReaderContext context_;
    // While a dropped folder is searched the dialog takes no input; closing it ends the search first.
    bool searching_ = false;
    std::atomic<bool> stopSearch_{false};
    bool closeAfterSearch_ = false;
};

} // namespace clientlist::ui
