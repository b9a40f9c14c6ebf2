#pragma once
// "Set Aside Lines" (Import Export): the lines the USB device, the hand-held machines and the
// mobile file set aside on a day, each with its reason, the file that keeps it and whether its
// collection is stored; "&Load Again" loads the chosen line once its cause is mended (a loan
// reopened, a date unlocked) or it is corrected in the boxes under the list (amount, loan serial,
// date), under its road's rules, and never twice (exchange::loadAgain).
#include <vector>
#include <QWidget>
#include "set_aside_list.h"

class QLabel;
namespace vorn {
class CmdButton;
class Msf;
class Txt;
}

class frmSetAside : public QWidget {
  Q_OBJECT

public:
  explicit frmSetAside(QWidget* parent = nullptr);

  vorn::Txt* dateBox() const { return txt_; }
  vorn::Msf* grid() const { return msf_; }
  vorn::CmdButton* loadButton() const { return cmdLoad_; }
  // The corrections of the chosen line: amount, loan serial and date.
  vorn::Txt* amountBox() const { return txtAmount_; }
  vorn::Txt* serialBox() const { return txtSerial_; }
  vorn::Txt* correctedDateBox() const { return txtDate_; }
  QString statusText() const;
  // The lines of the day in the box, as listed.
  const std::vector<exchange::SetAsideEntry>& entries() const { return entries_; }
  // Loads the line of the grid's current row again.
  void LoadAgain();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void ListLines();
  void keyDown(int& keyCode, int shift);

  vorn::Txt* txt_ = nullptr;
  vorn::Msf* msf_ = nullptr;
  QLabel* lbMsg_ = nullptr;
  vorn::Txt* txtAmount_ = nullptr;
  vorn::Txt* txtSerial_ = nullptr;
  vorn::Txt* txtDate_ = nullptr;
  vorn::CmdButton* cmdLoad_ = nullptr;
  std::vector<exchange::SetAsideEntry> entries_;
  QString listedDay_;
  bool shown_ = false;
};
