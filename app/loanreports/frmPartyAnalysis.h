#pragma once
// The party analysis: the parties of the current branch with their live and closed loan
// counts, narrowed by a condition on each count, an area and a party, in one of five orders.
// Enter or F8 opens the shared party history, F10 the party's photo.
#include <memory>
#include "enquiry_screen.h"

class QFrame;
class QRadioButton;
namespace db {
class Recordset;
}
namespace vorn {
class Sel;
}

class frmPartyAnalysis : public EnquiryScreen {
  Q_OBJECT

public:
  enum Button { RefreshButton, PrintButton, OptionButton, LoadButton };
  enum Box { LiveOperatorBox, LiveCountBox, ClosedOperatorBox, ClosedCountBox, AreaBox, PartyBox };

  explicit frmPartyAnalysis(QWidget* parent = nullptr);
  ~frmPartyAnalysis() override;

  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }
  int PartySno() const { return partySno_; }
  void setPartySno(int value) { partySno_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  QFrame* optionFrame() const { return frOption_; }
  QRadioButton* order(int index) const { return opt_[index]; }
  QLabel* totalLabel() const { return lbTotal_; }
  vorn::Sel* list() const { return sel_; }
  // The condition and sort of the last load.
  QString conditionText() const;
  QString sortText() const;

  void LoadData();

protected:
  void formLoad() override;
  void activated() override;
  void buttonClicked(int index) override;
  void escapePressed() override;
  bool keepsKey(int keyCode, int shift) const override;
  // Enter on an order option moves on; Backspace goes back to the party box.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildOptionFrame();
  void SetGridHeader();
  void ShowAreaList();
  void ShowPartyList();
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxKeyPress(int index, int& keyAscii);
  void onBoxDone(int index, bool& valid);
  void onGridKeyDown(int keyCode, int shift);
  void printAnalysis();

  int areaSno_ = 0;
  int partySno_ = 0;
  vorn::Txt* txt_[6] = {};
  QFrame* frOption_ = nullptr;
  QRadioButton* opt_[5] = {};
  QLabel* lbTotal_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  std::unique_ptr<db::Recordset> listRows_;
};
