/*
 * Finds which loan of a party is meant and returns its number, asking the user only when there is
 * a choice. GetPartyLoanSno queries the loans: none gives 0, a single one is returned without
 * showing the dialog, and several fill the grid before exec() waits for an answer. The key
 * handlers set in the constructor end that wait, Enter by storing the row's loan number in
 * chosen_, Esc by leaving it at 0.
 */
#include "frmPartyLoanList.h"
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>
#include "Msf.h"
#include "Recordset.h"
#include "clsLoanLedger.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "loan_type_words.h"
#include "twips.h"

namespace {
// Set only while a picker waits in exec(), so current() gives null at other times. Being a
// QPointer, it also turns null by itself if the dialog is destroyed.
QPointer<frmPartyLoanList> openPicker;
constexpr int Left = 1;
constexpr int Right = 7;
constexpr int ListWidthTwips = 5400;
}  // namespace

frmPartyLoanList* frmPartyLoanList::current() { return openPicker.data(); }

frmPartyLoanList::frmPartyLoanList() : msf_(new vorn::Msf(this)), lbTitle_(new QLabel(this)) {
  setObjectName(QStringLiteral("frmPartyLoanList"));
  setWindowFlag(Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbTitle_);
  layout->addWidget(msf_);
  // Every column in sight, with room for the frame and a scroll bar.
  msf_->setMinimumWidth(basekit::twipsToPixels(ListWidthTwips));
  clsUtility::SetupForm(this, true);
  connect(msf_, &vorn::Msf::MsfKeyPress, this, [this](int& keyAscii) {
    if (keyAscii != vorn::KeyCode::Enter) return;
    keyAscii = 0;
    // Column 0 has width 0 and holds Loan_Sno. On a blank row its empty text converts to 0, which
    // the caller gets just as after Esc.
    chosen_ = msf_->TextMatrix(msf_->Row(), 0).toInt();
    accept();
  });
  vorn::setKeyPreview(this, {[this](int& code, int) {
                               if (code != vorn::KeyCode::Esc) return;
                               code = 0;
                               reject();
                             },
                             {}});
}

void frmPartyLoanList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  msf_->setFocus();
}

// A result of 0 covers no party, no loans, a cancelled choice and a failure, which is logged; the
// caller cannot tell them apart.
int frmPartyLoanList::GetPartyLoanSno(int PartySno, core::DayNumber AsOn, int AlterSno) {
  if (PartySno == 0) return 0;
  try {
    clsLoanLedger ledger;
    auto loans = ledger.GetPartyLoanList(gCnnStr, 0, PartySno, 0, 0, 0, gBranch->BranchSno(), AsOn, AlterSno);
    if (!loans) throw std::runtime_error(ledger.SQLError().toStdString());
    // The same order every time.
    loans->setSort(QStringLiteral("Loan_Date,Loan_Sno"));
    if (loans->RecordCount() == 0) return 0;
    if (loans->RecordCount() == 1) {
      loans->MoveFirst();
      return loans->Fields(QStringLiteral("Loan_Sno")).toInt();
    }
    msf_->Clear();
    // Room for the heading in row 0 and three loans. The fourth loan reaches row 4, equal to
    // Rows(), so the grid grows to 5 first; with two loans row 3 stays blank.
    msf_->setRows(4);
    msf_->setCols(6);
    msf_->SetColumn(0, QString(), 0);
    msf_->SetColumn(1, QStringLiteral("Serial"), 1000, Left, Left, Left);
    msf_->SetColumn(2, QStringLiteral("Loan Date"), 1100, Left, Left, Left);
    msf_->SetColumn(3, QStringLiteral("Loan Amt"), 1100, Right, Right, Right);
    msf_->SetColumn(4, QStringLiteral("Type"), 500, Left, Left, Left);
    msf_->SetColumn(5, QStringLiteral("Due Amt"), 1000, Right, Right, Right);
    msf_->setCol(1);
    int row = 0;
    for (loans->MoveFirst(); !loans->Eof(); loans->MoveNext()) {
      ++row;
      if (row == msf_->Rows()) msf_->setRows(msf_->Rows() + 1);
      msf_->setTextMatrix(row, 0, loans->Fields(QStringLiteral("Loan_Sno")).toText());
      msf_->setTextMatrix(row, 1, loans->Fields(QStringLiteral("Loan_Serial")).toText());
      msf_->setTextMatrix(row, 2, clsUtility::DateToText(loans->Fields(QStringLiteral("Loan_Date")).toInt()));
      msf_->setTextMatrix(row, 3, loans->Fields(QStringLiteral("Loan_Total")).toMoney().toShortText());
      msf_->setTextMatrix(row, 4, loanTypeLetter(loans->Fields(QStringLiteral("Loan_Type")).toInt()));
      msf_->setTextMatrix(row, 5, loans->Fields(QStringLiteral("Loan_DueAmt")).toMoney().toShortText());
    }
    // Starts on the first loan, the one with the earliest date after the sort, so Enter pressed at
    // once chooses it.
    msf_->setRow(1);
    lbTitle_->setText(QStringLiteral("Loan Details"));
    // Reset before each showing, so that Esc cannot return the choice of an earlier call on the
    // same dialog.
    chosen_ = 0;
    openPicker = this;
    exec();
    openPicker = nullptr;
    return chosen_;
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("GetPartyLoanSno"), true);
    return 0;
  }
}
