#pragma once
// Company entry: creates a company (its register row, database and own row) or alters the open
// one; Alt+D deletes the open company. A refused save is reported and the screen stays open
// with what was typed.
#include <QWidget>

class QLabel;
class QPushButton;
namespace vorn {
class Txt;
}

class frmCompany_Cre : public QWidget {
  Q_OBJECT

public:
  explicit frmCompany_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // Before the screen is shown: 0 creates, otherwise the open company is altered.
  void setAlterSno(int value);

  vorn::Txt* box(int index) const { return txt_[index]; }
  bool CheckField(int index);
  // True when the company was stored.
  bool SaveCompany();
  void DeleteCompany();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void buildUi();
  void FillFields();
  void SetFinancialYear(int day);
  void SetNextCompNo();
  bool IsCompNoFree();
  void followUp(int index);
  void browse();

  int alterSno_ = 0;
  vorn::Txt* txt_[21] = {};
  QLabel* title_ = nullptr;
  QLabel* pathLabel_ = nullptr;
  QLabel* waitLabel_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* browse_ = nullptr;
};
