#pragma once
// Company entry: creates a company (its register row, database and own row) or alters the open
// one; Alt+D deletes the open company. A refused save is reported and the screen stays open
// with what was typed.
#include <functional>
#include <QWidget>

class QLabel;
class QPushButton;
namespace vorn {
class Txt;
class CmdButton;
}

class frmCompany_Cre : public QWidget {
  Q_OBJECT

public:
  explicit frmCompany_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // Before the screen is shown: 0 creates, otherwise the open company is altered.
  void setAlterSno(int value);
  // The login that follows a successful save; frmLogin::LoadUser unless replaced.
  void setLoginStep(std::function<bool()> login) { login_ = std::move(login); }

  vorn::Txt* box(int index) const { return txt_[index]; }
  QWidget* saveButton() const;
  QString helpText() const;
  bool CheckField(int index);
  // True when the company was stored.
  bool SaveCompany();
  void DeleteCompany();

private:
  void buildUi();
  // The screen sees keys before its boxes: Alt+D deletes, Ctrl+C (the first built-in user)
  // opens the year boxes, Esc closes.
  void keyDown(int& keyCode, int shift);
  void FillFields();
  // The second print language's font for the boxes that are printed, and the regional font
  // for a text that is not Latin.
  void regionalFonts();
  void SetFinancialYear(int day);
  // The lowest number nothing holds, or an empty box when the server gives no answer.
  void SetNextCompNo();
  // Whether the number in the box (the next free one when it is blank) is free; the reason it
  // is not in refusal_.
  bool IsCompNoFree();
  void entryDone(int index, bool& valid);
  void followUp(int index);
  void browse();

  int alterSno_ = 0;
  QString refusal_;
  vorn::Txt* txt_[21] = {};
  QLabel* title_ = nullptr;
  QLabel* pathLabel_ = nullptr;
  QLabel* waitLabel_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QLabel* lbHelp_ = nullptr;
  vorn::CmdButton* save_ = nullptr;
  QPushButton* browse_ = nullptr;
  std::function<bool()> login_;
};
