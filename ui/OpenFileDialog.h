// The file-open dialog behind "...": a filter of description/pattern pairs set before each
// use, then shown; the chosen file's full path when the user confirms.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace clientlist::ui {

class OpenFileDialog {
  public:
    virtual ~OpenFileDialog() = default;
    // Name filters such as "网众导出文件 (*.ini)"; the first is preselected.
    virtual void SetFilter(const QStringList& nameFilters) = 0;
    // Shows the dialog; true when the user chose a file.
    virtual bool Execute(QWidget* owner) = 0;
    virtual QString FileName() const = 0;
};

// The desktop's dialog, through Qt. Patterns match file names ignoring letter case, as the
// products' own Windows dialogs did ("*.Ini" finds info.ini).
class QtOpenFileDialog : public OpenFileDialog {
  public:
    void SetFilter(const QStringList& nameFilters) override { filters_ = nameFilters; }
    bool Execute(QWidget* owner) override;
    QString FileName() const override { return fileName_; }

  private:
    QStringList filters_;
    QString fileName_;
};

} // namespace clientlist::ui
