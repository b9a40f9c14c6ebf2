#pragma once
// "Loan Details": which of a borrower's loans a receipt means. A borrower with one live loan
// is answered at once; with several, the loans are listed and Enter picks one.
#include <QDialog>
#include "DayNumber.h"

class QLabel;
namespace vorn {
class Msf;
}

class frmPartyLoanList : public QDialog {
  Q_OBJECT

public:
  frmPartyLoanList();

  // The loan chosen among the party's loans of the current branch dated up to AsOn and not yet
  // fully received (AlterSno: the receipt whose own lines do not count); 0 for none, for Esc,
  // and after a failed query, which is logged.
  int GetPartyLoanSno(int PartySno, core::DayNumber AsOn, int AlterSno);
  // The picker GetPartyLoanSno is waiting on, if any.
  static frmPartyLoanList* current();

  vorn::Msf* grid() const { return msf_; }
  QLabel* title() const { return lbTitle_; }
  void cancel() { reject(); }

protected:
  void showEvent(QShowEvent* event) override;

private:
  vorn::Msf* msf_;
  QLabel* lbTitle_;
  int chosen_ = 0;
};
