#pragma once
// "Loan Export to Xml": writes every live loan with its party and area into "LiveLoans.xml" in
// the program folder and says how many loans went out, or "No XML returned." when nothing did.
#include <QWidget>

class QLabel;
namespace vorn {
class CmdButton;
}

class frmLoanExport : public QWidget {
  Q_OBJECT

public:
  frmLoanExport();

  vorn::CmdButton* startButton() const { return cmd_; }
  QLabel* messageLabel() const { return lbMsg_; }
  QLabel* pathLabel() const { return lbPath_; }

private:
  void start();

  QLabel* lbDate_;
  QLabel* lbMsg_;
  QLabel* lbPath_;
  vorn::CmdButton* cmd_;
};
