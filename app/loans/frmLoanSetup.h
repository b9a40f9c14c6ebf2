#pragma once
// Loan settings: the loan features and the group and ledgers loan and receipt vouchers post
// to. It edits gLoanSetup itself; a save the database refuses puts gLoanSetup back as it was.
#include <QWidget>

class QLabel;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmLoanSetup : public QWidget {
  Q_OBJECT

public:
  // Boxes: 0 to 9 the features (9 the photo folder), 10 the loan ledger group, 11 to 15 ledgers.
  static constexpr int FolderBox = 9;
  static constexpr int GroupBox = 10;
  static constexpr int LastBox = 15;

  explicit frmLoanSetup(QWidget* parent = nullptr);

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* browseButton() const { return cmdBrowse_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  bool filled() const { return filled_; }

  // Runs the browse for the photo folder.
  void BrowseFolder();
  // True when the settings were stored (the screen then closes).
  bool SaveData();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildUi();
  void FillData();
  void fillAccountBox(int index, const QString& name, int sno);
  void ShowList(int index, bool place);
  bool checkBox(int index);
  void storeBoxes();
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void onBoxGotFocus(int index);

  vorn::Txt* txt_[16] = {};
  vorn::CmdButton* cmdBrowse_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  bool filled_ = false;
};
