/*
 * Fills a screen with one loan: its particulars in two columns of labels above a ledger grid. The
 * loan number and, if wished, the day are set before the first load; formLoad settles the day and
 * LoadData then reads both parts from one report call, the loan first and its ledger as the next
 * result set. A successful load leaves behind the party number that F8 needs and, in zero-width
 * grid columns, the type and number by which Enter finds the entry to open.
 */
#include "frmLoanSummary.h"
#include <QGridLayout>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "clsColReport.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "color_value.h"
#include "enquiry_windows.h"
#include "enquiry_words.h"
#include "globals.h"
#include "key_codes.h"
#include "later_screens.h"
#include "loan_summary_view.h"
#include "schema/clsGenSetup.h"
#include "load_progress.h"
#include "working_period.h"
#include "report_connection.h"

using namespace enquiry;

namespace {
constexpr int F8 = 119;
// Colour values are written blue, green, red, so 0x00FFFF is green plus red; read as RGB it would
// be cyan.
constexpr quint32 Yellow = 0x00FFFF;

// A caption's position is its pair index, shared with lb_, lbl_ and LoanParticulars::values, so
// reordering this list alone would put captions beside the wrong figures.
const char* const Captions[ParticularCount] = {
    "Serial No", "Loan Date", "Party ID",      "Party Name",    "Address",  "Area",      "Phone",
    "Guarantor", "Group",     "Loan Type",     "Loan Amt",      "Balance",  "Due Amt",   "Due Starts On",
    "Due Mature On", "Tot Dues", "Paid Dues", "Pend Dues"};

// Hands out a reference to a function-local static, so an opener set once serves every loan
// summary until it is set again.
std::function<void(int)>& receiptOpener() {
  static std::function<void(int)> open = OpenLoanReceiptEntry;
  return open;
}

void colourLabel(QLabel* label, quint32 colour, bool opaqueWhite = false) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, basekit::colorFromValue(colour));
  if (opaqueWhite) pal.setColor(QPalette::Window, Qt::white);
  label->setAutoFillBackground(opaqueWhite);
  label->setPalette(pal);
}
}  // namespace

// An empty opener restores the default, because calling an empty std::function from onGridEnter
// would throw std::bad_function_call.
void frmLoanSummary::setReceiptEntryOpener(std::function<void(int)> opener) {
  receiptOpener() = opener ? std::move(opener) : std::function<void(int)>(OpenLoanReceiptEntry);
}

frmLoanSummary::frmLoanSummary(QWidget* parent)
    : EnquiryScreen(QStringLiteral("frmLoanSummary"), QStringLiteral("    Loan Summary"),
                    {QStringLiteral("&Refresh"), QStringLiteral("&Print")}, parent) {
  asOnBox_ = addDateBox(QStringLiteral("&AsOn"), 0);
  auto* particulars = new QWidget(this);
  auto* grid = new QGridLayout(particulars);
  grid->setContentsMargins(10, 4, 10, 4);
  grid->setVerticalSpacing(2);
  for (int pair = 0; pair < ParticularCount; ++pair) {
    lb_[pair] = new QLabel(QString::fromLatin1(Captions[pair]), particulars);
    lbl_[pair] = new QLabel(particulars);
    vorn::LoadProgress::holdsFigure(*lbl_[pair]);
    lbl_[pair]->setObjectName(QStringLiteral("lbl%1").arg(pair));
    colourLabel(lb_[pair], Yellow);
    QFont bold = lbl_[pair]->font();
    bold.setBold(true);
    lbl_[pair]->setFont(bold);
    colourLabel(lbl_[pair], 0xFFFFFF, false);
    // Nine pairs to a column: pair 12 goes to row 3, with its caption in column 2 and its value in
    // column 3.
    const int row = pair % 9;
    const int col = pair < 9 ? 0 : 2;
    grid->addWidget(lb_[pair], row, col);
    grid->addWidget(lbl_[pair], row, col + 1);
  }
  colourLabel(lbl_[PendDues], Black, true);
  // Names and addresses give up their room first (cut at the edge), so the amounts, dates and
  // counts beside them always show whole.
  for (int pair : {PartyName, Address, Area, Guarantor, GroupName}) lbl_[pair]->setMinimumWidth(1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  addAboveGrid(particulars);
  auto* detail = new vorn::CmdButton(QStringLiteral("&Detail"), this);
  detail->setbackOnBackspace(true);
  detail->setObjectName(QStringLiteral("Cmd2"));
  buttonLine()->addWidget(detail);
  connect(asOnBox_, &vorn::Txt::Validate, this, [this](int, bool&) { takeAsOn(*asOnBox_, asOn_, [this] { LoadData(); }); });
  connect(msf_, &vorn::Msf::MsfKeyPress, this, [this](int& keyAscii) {
    if (keyAscii == vorn::KeyCode::Enter) onGridEnter();
  });
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int) { onGridKeyDown(keyCode); });
  wireActions();
}

void frmLoanSummary::closeEvent(QCloseEvent* event) {
  // Closing any summary, shared or new, lets the next list request make a fresh shared one.
  forgetSharedLoanSummary();
  EnquiryScreen::closeEvent(event);
}

// Clearing the day first makes SetDefaults fall back to the company's day; otherwise the day
// chosen in the old period would be kept.
void frmLoanSummary::takeNewPeriod() {
  asOn_ = 0;
  formLoad();
}

// Row 1 is the first ledger line, below the heading row. SetDefaults has to run before LoadData,
// which counts the dues and picks the colour by asOn_.
void frmLoanSummary::formLoad() {
  rememberedRow_ = 1;
  SetDefaults();
  LoadData();
}

// Zero in asOn_ means that no day was chosen; a day given through setAsOn before the load is kept.
void frmLoanSummary::SetDefaults() {
  boundByWorkingPeriod(*asOnBox_);
  const core::DayNumber day = asOn_ != 0 ? asOn_ : gCompany->lDo();
  asOnBox_->setText(clsUtility::DateToText(day));
  asOn_ = day;
  // The old text holds the day number, not the date as shown.
  asOnBox_->setOldText(QString::number(day));
}

// Reads everything before it writes a label: both result sets are turned into plain values first,
// so a read that throws cannot leave the particulars of one loan half mixed with those of another.
void frmLoanSummary::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  beginLoad();
  msf_->setRows(1);
  msf_->setCols(10);
  // Columns 0 to 3 are zero wide and carry the line type, its number, the ledger type and the
  // loan's entry type from ledgerLines; onGridEnter reads the first two.
  for (int col = 0; col < 4; ++col) msf_->SetColumn(col, QString(), 0);
  msf_->SetColumn(4, QStringLiteral("Date"), 1200);
  msf_->SetColumn(5, QStringLiteral("Particulars"), 2880);
  for (int col : {4, 5}) msf_->setColumnFitsText(col, true);  // the loan line's "amount+interest"
  msf_->SetColumn(6, QStringLiteral("Receipts"), 1230, 7, 7, 7);
  msf_->SetColumn(7, QStringLiteral("Payments"), 1230, 7, 7, 7);
  msf_->SetColumn(8, QStringLiteral("Balance"), 1230, 7, 7, 7);
  msf_->SetColumn(9, QStringLiteral("Remarks"), 1800, 1, 1, 7);
  clsColReport report;
  std::unique_ptr<db::Recordset> loan = report.GetLoanSummaryRs(reportCnnStr(), loanSno_);
  try {
    // A null result means the query failed. Throwing sends it to the handler below, apart from an
    // empty result, which ends in the "No Records" message.
    if (!loan) throw std::runtime_error(report.SQLError().toStdString());
    loan->MoveFirst();
    if (!loan->Eof()) {
      // The particulars are read before NextRecordset is called, and their entry type goes into
      // each ledger row.
      const LoanParticulars particulars = loanParticulars(*loan, asOn_);
      std::unique_ptr<db::Recordset> lines = loan->NextRecordset();
      const LedgerLines ledger = ledgerLines(lines.get(), particulars.entryType);
      partySno_ = particulars.partySno;
      for (int pair = 0; pair < ParticularCount; ++pair) lbl_[pair]->setText(particulars.values[pair]);
      for (int pair : {PartyName, Address})
        if (!clsUtility::IsLatinText(particulars.values[pair])) takeRegionalFont(lbl_[pair]);
      colourLabel(lbl_[PendDues], particulars.pendingColour, true);
      for (const QString& row : ledger.rows) msf_->AddItem(row);
      msf_->setFooterText(6, ledger.receipts);
      msf_->setFooterText(7, ledger.payments);
      msf_->setFooterText(8, ledger.balance);
      applyLayout(objectName() + groupWord(gCompany->IsGroup()));
      // Column 4, the date, is the first one with a width.
      placeOnRememberedRow(4);
      endLoad();
      return;
    }
  } catch (const std::exception& error) {
    // Said once: a record that could not be read is not a record that is not there.
    reportFailure(QString::fromUtf8(error.what()));
    endLoad(false);
    return;
  }
  if (!progress.stopped()) clsUtility::ShowMessage(QStringLiteral("No Records Found.."), 1, true, QString());
  endLoad(false);
}

bool frmLoanSummary::keepsKey(int keyCode, int) const { return keyCode == F8; }

// Opens the entry behind the current ledger line: type 1 a payment, type 2 a receipt. A line with
// a number below 1 has nothing to open, and a group company opens nothing.
void frmLoanSummary::onGridEnter() {
  if (gCompany->IsGroup()) return;
  try {
    const int sno = msf_->TextMatrix(msf_->Row(), 1).toInt();
    if (sno < 1) return;
    rememberedRow_ = msf_->Row();
    const int lineType = msf_->TextMatrix(msf_->Row(), 0).toInt();
    if (lineType == 1)
      OpenLoanPaymentEntry(sno);
    else if (lineType == 2)
      receiptOpener()(sno);
    if (msf_) msf_->setRow(rememberedRow_);
  } catch (const std::exception& error) {
    reportFailure(QString::fromUtf8(error.what()), QStringLiteral("Msf_KeyPress"));
  }
}

// The row is noted at each key, before the F8 test, so a later refresh can return to it. The
// history is that of the loan's party, whichever line is current.
void frmLoanSummary::onGridKeyDown(int keyCode) {
  rememberedRow_ = msf_->Row();
  if (keyCode != F8 || gCompany->IsGroup()) return;
  OpenNewPartyHistory(partySno_);
  msf_->setRow(rememberedRow_);
}

void frmLoanSummary::buttonClicked(int index) {
  if (index == RefreshButton) {
    LoadData();
    focusGrid();
  } else if (index == PrintButton) {
    printSummary();
  }
}

void frmLoanSummary::printSummary() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2);
  print.AddHeading(1, gCompany->PrintName(), 1, 2);
  for (int pair = 0; pair <= GroupName; ++pair) {
    const QString caption = lb_[pair]->text();
    print.AddHeading(0, caption.leftJustified(12) + QStringLiteral(": ") + lbl_[pair]->text(), 2 + pair, 0);
  }
  print.AddHeading(1, QStringLiteral("Details Of Transaction"), 11, 0);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}
