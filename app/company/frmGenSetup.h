#pragma once
// The general settings of the open company: currency words, date and number styles, entry
// date rules, lock date, print options, logo and printer, edited on the shared gGenSetup and
// stored as row 1 of its table.
#include <QWidget>

class QComboBox;
class QLabel;
class QMenu;

namespace vorn {
class CmdButton;
class Txt;
}

class frmGenSetup : public QWidget {
  Q_OBJECT

public:
  static constexpr int BoxCount = 11;

  explicit frmGenSetup(QWidget* parent = nullptr);

  vorn::Txt* Txt(int index) const { return txt_[index]; }
  QComboBox* CmbPrinter() const { return cmbPrinter_; }
  QLabel* ImgLogo() const { return imgLogo_; }
  QLabel* lbMsg() const { return lbMsg_; }
  vorn::CmdButton* CmdSave() const { return cmdSave_; }
  // The logo file shown; empty when none.
  const QString& LogoPath() const { return logoPath_; }
  // Shows the picture of the file; false (nothing changed) when it is no picture.
  bool setLogo(const QString& path);
  void clearLogo();

  // Run when the Save button gets the focus.
  void Save();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildUi();
  void fillFromSettings();
  void keyDown(int& keyCode, int shift);
  bool checkBox(int index);
  void languageClicked();
  void storePrinterChoice();

  vorn::Txt* txt_[BoxCount] = {};
  QComboBox* cmbPrinter_ = nullptr;
  QLabel* imgLogo_ = nullptr;
  QLabel* lbMsg_ = nullptr;
  QMenu* popLogoMenu_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  QString logoPath_;
  bool shown_ = false;
};
