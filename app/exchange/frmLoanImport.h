#pragma once
// The loan import screen: the user picks another company of the register in "Import From" and
// presses Start; its loans pending on the day before the open company's books begin become
// opening loans of the current branch (exchange::LoanImport). While the import runs, Start is
// disabled and Esc and the window's close are ignored.
#include <memory>
#include <QString>
#include <QWidget>

class QLabel;
namespace db {
class Recordset;
}
namespace vorn {
class CmdButton;
class Sel;
class Txt;
}

class frmLoanImport : public QWidget {
  Q_OBJECT

public:
  explicit frmLoanImport(QWidget* parent = nullptr);
  ~frmLoanImport() override;

  int AlterSno() const { return alterSno_; }
  void setAlterSno(int value) { alterSno_ = value; }
  const QString& SourceDbName() const { return sourceDbName_; }
  bool running() const { return running_; }

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  enum Box { CompanyBox = 0, BookFromBox = 1 };

  void buildUi();
  void formLoad();
  void keyDown(int& keyCode, int shift);
  void boxKeyDown(int index, int& keyCode, int shift);
  void ShowCompanyList();
  // Whether the chosen company may be the source; the refusal is shown.
  bool CheckTxt(int index);
  void CopyLoans();

  vorn::Txt* txt_[2] = {};
  vorn::CmdButton* cmd_ = nullptr;
  QLabel* lbMsg_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  std::unique_ptr<db::Recordset> companies_;
  int hiddenCompanyCount_ = 0;
  QString sourceDbName_;
  int alterSno_ = 0;
  bool running_ = false;
};
