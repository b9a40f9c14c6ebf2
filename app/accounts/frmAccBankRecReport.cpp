/*
 * Shows the reconciliation statement of one bank ledger as on a chosen day and opens the detail
 * behind a line on Enter. ComputeStatement gets three sums from one query, and statementLines
 * turns them into grid rows whose hidden first column holds a code. drillDown reads that code to
 * choose between the ledger and the bank date entry screen. The statement is computed on first
 * activation, on Refresh, after a change of date, and on a later activation if gReloadLists has
 * been raised, as a save of bank dates does.
 */
#include "frmAccBankRecReport.h"
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "report_branch.h"
#include "Txt.h"
#include "bank_rec_rules.h"
#include "busy_pointer.h"
#include "clsAccQuery.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "frmAccBankRecEntry.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "later_screens.h"
#include "screen_activation.h"
#include "screen_host.h"

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7200;
}  // namespace

frmAccBankRecReport::frmAccBankRecReport(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAccBankRecReport"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips, true);
  onScreenActivate(this, [this] {
    if (!opened_) {
      // The opener has set the properties by now.
      opened_ = true;
      lbBank_->setText(bankName_);
      SetStatementGrid();
      SetAsOnBox();
    }
    // Coming back from a detail screen costs no query unless something was saved meanwhile.
    if (!computed_ || gReloadLists) ComputeStatement();
    msf_->show();
    msf_->setFocus();
  });
}

void frmAccBankRecReport::buildUi() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* title = new QLabel(QStringLiteral("   Reconciliation Statement"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  top->addWidget(title, 1);
  txtAsOn_ = new vorn::Txt(this);
  txtAsOn_->settexttype(vorn::Txt::Date);
  txtAsOn_->setAlignment(Qt::AlignCenter);
  auto* caption = new QLabel(QStringLiteral("&AsOn"), this);
  caption->setBuddy(txtAsOn_);
  top->addWidget(caption);
  top->addWidget(txtAsOn_);
  layout->addLayout(top);
  lbBank_ = new QLabel(QStringLiteral("Bank"), this);
  QFont large = lbBank_->font();
  large.setBold(true);
  large.setUnderline(true);
  large.setPointSizeF(large.pointSizeF() * 1.5);
  lbBank_->setFont(large);
  layout->addWidget(lbBank_);
  msf_ = new vorn::Msf(this);
  msf_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msf_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  msf_->hide();
  layout->addWidget(msf_, 1);
  auto* bottom = new QHBoxLayout;
  cmdRefresh_ = new vorn::CmdButton(QStringLiteral("&Refresh"), this);
  cmdPrint_ = new vorn::CmdButton(QStringLiteral("&Print"), this);
  bottom->addWidget(cmdRefresh_);
  bottom->addWidget(cmdPrint_);
  bottom->addStretch(1);
  layout->addLayout(bottom);

  connect(cmdRefresh_, &vorn::CmdButton::ButtonClick, this, [this](int) { ComputeStatement(); });
  connect(cmdPrint_, &vorn::CmdButton::ButtonClick, this, [this](int) { printStatement(); });
  connect(txtAsOn_, &vorn::Txt::EntryDone, this, [this](int, bool&) { onAsOnDone(); });
  connect(msf_, &vorn::Msf::MsfKeyPress, this, [this](int& keyAscii) {
    if (keyAscii == vorn::KeyCode::Enter) drillDown();
  });
  // Esc closes the screen. Other keys are offered to the main window, and one it accepts is zeroed
  // so that it is not handled a second time.
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) {
                               if (keyCode == vorn::KeyCode::Esc) {
                                 keyCode = 0;
                                 closeScreen(this);
                               } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
                                 keyCode = 0;
                               }
                             },
                             {}});
}

// A stored 0 stands for today and is worked out at each call, so callers should use this and not
// asOn_.
core::DayNumber frmAccBankRecReport::AsOn() const {
  return asOn_ != 0 ? asOn_ : core::toDayNumber(QDate::currentDate());
}

// Before the first activation the name is only stored; the activation then puts it in the label.
void frmAccBankRecReport::setBankName(const QString& value) {
  bankName_ = value;
  if (opened_) lbBank_->setText(bankName_);
}

void frmAccBankRecReport::SetStatementGrid() {
  // Cutting the grid to its heading row first means the statement rows are created afresh.
  msf_->setRows(1);
  msf_->setRows(RowCount);
  msf_->setCols(3);
  // The zero-width column keeps the line code that drillDown reads.
  msf_->SetColumn(0, QString(), 0, 1, 1, 1);
  msf_->SetColumn(1, QStringLiteral("Particulars"), 7500, 1, 1, 1);
  msf_->SetColumn(AmountCol, QStringLiteral("Amount"), 1965, 7, 7, 7);
}

void frmAccBankRecReport::SetAsOnBox() {
  txtAsOn_->setText(clsUtility::DateToText(AsOn(), 0));
  // The tag remembers the day last taken, so that onAsOnDone can tell a real change from merely
  // leaving the box.
  txtAsOn_->setTag(QString::number(AsOn()));
}

// Fills the statement for the current day and puts the cursor back on the line last opened. The
// line texts are written even when the query fails; the amounts are then blank.
void frmAccBankRecReport::ComputeStatement() {
  setMousePointer(99);
  core::Money balance;
  core::Money deposits;
  core::Money issued;
  clsAccQuery query;
  const bool ok = query.BankRecStatement(gCnnStr, bankSno_, AsOn(), reportBranchSno(), gAccountsType, balance,
                                         deposits, issued);
  for (const StatementLine& line : statementLines(balance, deposits, issued, AsOn(), txtAsOn_->text())) {
    msf_->setTextMatrix(line.row, 0, line.code);
    msf_->setTextMatrix(line.row, 1, line.particulars);
    // No figures of an earlier date under a new one.
    msf_->setTextMatrix(line.row, AmountCol, ok ? line.amount : QString());
  }
  for (int col : {1, AmountCol}) msf_->SetCellStyle(ActualRow, col, {}, {}, {}, {}, ActualColour);
  // Set after a failure as well, so the next activation does not repeat the failing query by
  // itself; Refresh or a new date tries again.
  computed_ = true;
  gReloadLists = false;
  if (!ok) LogError(query.ErrorText(), objectName(), QStringLiteral("ComputeStatement"), true);
  setMousePointer(0);
  msf_->show();
  msf_->setRow(curRow_);
  msf_->setCol(AmountCol);
  msf_->setFocus();
}

void frmAccBankRecReport::onAsOnDone() {
  const core::DayNumber day = clsUtility::TextToDate(txtAsOn_->text());
  if (QString::number(day) == txtAsOn_->Tag()) return;
  asOn_ = day;
  // Takes AsOn() and not day: a day of 0 is thereby remembered as today's number, the day the
  // statement is computed for.
  txtAsOn_->setTag(QString::number(AsOn()));
  ComputeStatement();
}

// Opens the detail behind the current line. Lines without a code have none, and Enter does nothing
// there.
void frmAccBankRecReport::drillDown() {
  const int row = msf_->Row();
  const QString code = msf_->TextMatrix(row, 0);
  if (code.isEmpty()) return;
  // Remembered so that ComputeStatement can return the cursor to this line after the detail screen
  // closes.
  curRow_ = std::min(row, msf_->Rows() - 1);
  // Code 3 opens the bank's own ledger, from the start of the period holding the statement day up
  // to that day.
  if (code == QStringLiteral("3")) {
    OpenLedgerVoucher(bankSno_, bankName_, clsUtility::PeriodStart(AsOn()), AsOn());
    return;
  }
  // The properties must be set before showScreen, because the entry screen reads them when first
  // activated. They go by name, and Qt accepts an unknown name as a new dynamic property, so a
  // misspelling would not stop the build.
  auto& entry = newScreen<frmAccBankRecEntry>();
  // Starts at the beginning of the books, not of the current period, so that old entries still
  // uncleared are listed too.
  entry.setProperty("FromDt", gCompany->BookFrom());
  entry.setProperty("ToDt", AsOn());
  entry.setProperty("BankName", bankName_);
  entry.setProperty("BankSno", bankSno_);
  entry.setProperty("ClearType", 2);
  // Code 1 lists the deposits (view type 1); any other code that gets this far lists the
  // withdrawals (view type 2).
  entry.setProperty("ViewType", code == QStringLiteral("1") ? 1 : 2);
  showScreen(&entry);
}

void frmAccBankRecReport::printStatement() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2);
  print.AddHeading(0, QStringLiteral("Reconciliation Statement"), 2, 2);
  print.AddHeading(0, QStringLiteral("Bank  : ") + bankName_, 3, 0);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}
