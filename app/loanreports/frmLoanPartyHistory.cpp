/*
 * Shows one party's particulars above a grid of its loans, as on a chosen day. The party number
 * must be set before the load, which resets the day to the default entry day and fills labels and
 * grid in one pass. A validated change of day or the refresh button fills them again. Hidden
 * column 0 of each row carries the loan number, through which the keyboard actions find their
 * loan. Those actions do nothing when the company is a group, and they put the grid back on the
 * row they started from.
 */
#include "frmLoanPartyHistory.h"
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
#include "frmShowPhoto.h"
#include "globals.h"
#include "key_codes.h"
#include "party_history_view.h"
#include "load_progress.h"
#include "working_period.h"
#include "report_connection.h"

using namespace enquiry;

namespace {
constexpr int F10 = 121;
constexpr int CtrlOnly = 2;
// The low byte is red here, which makes this yellow; read as a Qt RGB value the same number would
// be cyan, hence the conversion through colorFromValue.
constexpr quint32 Yellow = 0x00FFFF;

const char* const Captions[7] = {"Party ID", "Party Name", "Address", "Area", "Phone", "Guarantor", "Group"};

struct Column {
  const char* heading;
  int width;
  int align;  // 0: the grid's own
  bool figures = false;  // serials and dates, shown whole
};
// A column's position is fixed by use: column 0, with no heading or width, holds the loan number
// that currentLoan reads, and column 2 is the date cell that LoadData colours.
const Column Columns[18] = {{"", 0, 0},          {"Serial", 900, 0, true}, {"Date", 990, 0, true},
                            {"Type", 900, 0},      {"Coln Day", 0, 0},     {"Loan Amt", 0, 7},
                            {"Int Amt", 0, 7},     {"Total Paid", 1200, 7}, {"Opn Rcvd", 0, 7},
                            {"Rcpt Amt", 0, 7},    {"Total Rcvd", 1200, 7}, {"Tot Due", 750, 7},
                            {"Due Amt", 750, 7},   {"Starts On", 990, 0, true}, {"Mature On", 990, 0, true},
                            {"Status", 900, 0},    {"Last Paid", 0, 0, true}, {"Remarks", 0, 1}};
}  // namespace

frmLoanPartyHistory::frmLoanPartyHistory(QWidget* parent)
    : EnquiryScreen(QStringLiteral("frmLoanPartyHistory"), QStringLiteral("    Party History"),
                    {QStringLiteral("&Refresh"), QStringLiteral("&Print")}, parent) {
  asOnBox_ = addDateBox(QStringLiteral("&AsOn"), 0);
  auto* header = new QWidget(this);
  auto* grid = new QGridLayout(header);
  grid->setContentsMargins(10, 4, 10, 4);
  grid->setVerticalSpacing(2);
  for (int k = 0; k < 7; ++k) {
    lb_[k] = new QLabel(QString::fromLatin1(Captions[k]), header);
    lbl_[k] = new QLabel(header);
    vorn::LoadProgress::holdsFigure(*lbl_[k]);
    lbl_[k]->setObjectName(QStringLiteral("lbl%1").arg(k));
    QPalette yellow = lb_[k]->palette();
    yellow.setColor(QPalette::WindowText, basekit::colorFromValue(Yellow));
    lb_[k]->setPalette(yellow);
    QPalette white = lbl_[k]->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lbl_[k]->setPalette(white);
    QFont bold = lbl_[k]->font();
    bold.setBold(true);
    lbl_[k]->setFont(bold);
    grid->addWidget(lb_[k], k, 0);
    grid->addWidget(lbl_[k], k, 1);
  }
  grid->setColumnStretch(1, 1);
  addAboveGrid(header);
  auto* detail = new vorn::CmdButton(QStringLiteral("&Detail"), this);
  detail->setbackOnBackspace(true);
  detail->setObjectName(QStringLiteral("Cmd2"));
  buttonLine()->addWidget(detail);
  // This button opens nothing by itself. It moves the focus to the grid, where Enter opens the
  // summary of the current row.
  connect(detail, &vorn::CmdButton::ButtonClick, this, [this](int) { focusGrid(); });
  // takeAsOn receives asOn_ to update and the reload as a callback, so the history is read with
  // the new day already in place.
  connect(asOnBox_, &vorn::Txt::Validate, this, [this](int, bool&) { takeAsOn(*asOnBox_, asOn_, [this] { LoadData(); }); });
  connect(msf_, &vorn::Msf::MsfKeyPress, this, [this](int& keyAscii) {
    if (keyAscii == vorn::KeyCode::Enter) onGridEnter();
  });
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int shift) { onGridKeyDown(keyCode, shift); });
  wireActions();
}

void frmLoanPartyHistory::takeNewPeriod() {
  formLoad();
}

void frmLoanPartyHistory::formLoad() {
  rememberedRow_ = 1;
  InitAsOn();
  LoadData();
}

void frmLoanPartyHistory::InitAsOn() {
  boundByWorkingPeriod(*asOnBox_);
  asOn_ = gCompany->lDo();
  asOnBox_->setText(clsUtility::DateToText(asOn_));
  // OldText holds the day number and not the text shown, so a day can be compared whatever way it
  // is written.
  asOnBox_->setOldText(QString::number(asOn_));
}

void frmLoanPartyHistory::SetGridHeader() {
  // Cuts the grid down to its heading row, so that rows of an earlier load do not remain above the
  // ones LoadData appends.
  msf_->setRows(1);
  msf_->setCols(18);
  for (int col = 0; col < 18; ++col) {
    const Column& c = Columns[col];
    // An align of 0 takes the shorter call, which leaves the alignment to the grid; any other
    // value is applied to all three alignment arguments.
    if (c.align == 0)
      msf_->SetColumn(col, QString::fromLatin1(c.heading), c.width);
    else
      msf_->SetColumn(col, QString::fromLatin1(c.heading), c.width, c.align, c.align, c.align);
    msf_->setColumnFitsText(col, c.figures);
  }
}

// Ends in one of three ways: rows were found and laid out, the read failed and was reported, or
// there were no rows. Each path calls endLoad once to match beginLoad, with false when nothing was
// laid out.
void frmLoanPartyHistory::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  beginLoad();
  SetGridHeader();
  clsColReport report;
  std::unique_ptr<db::Recordset> loans = report.GetPartyHistoryRs(reportCnnStr(), partySno_);
  try {
    if (!loans) throw std::runtime_error(report.SQLError().toStdString());
    const PartyHistoryView view = partyHistoryView(*loans, asOn_);
    if (!view.rows.empty()) {
      for (int k = 0; k < 7; ++k) {
        // Only the name and the address, entries 1 and 2, may switch to the regional font, and
        // only when their text is not Latin.
        if ((k == 1 || k == 2) && !clsUtility::IsLatinText(view.particulars[k])) takeRegionalFont(lbl_[k]);
        lbl_[k]->setText(view.particulars[k]);
      }
      imgFile_ = view.imgFile;
      for (const PartyHistoryRow& row : view.rows) {
        msf_->AddItem(row.text);
        // AddItem appends, so Rows() - 1 is the row just added. A row without a colour keeps the
        // grid's own.
        if (row.colour) msf_->SetCellStyle(msf_->Rows() - 1, 2, 0, false, false, false, *row.colour);
      }
      applyLayout(objectName() + groupWord(gCompany->IsGroup()));
      placeOnRememberedRow(1);
      endLoad();
      return;
    }
  } catch (const std::exception& error) {
    // Said once: a record that could not be read is not a record that is not there.
    reportFailure(QString::fromUtf8(error.what()));
    endLoad(false);
    return;
  }
  // A load that was stopped has not shown that the party has no loans, so the message is left out
  // then.
  if (!progress.stopped()) clsUtility::ShowMessage(QStringLiteral("No Records Found.."), 1, true, QString());
  endLoad(false);
}

// Must accept the same keys as onGridKeyDown. Only a shift value of exactly 2 is excluded, so F10
// with Shift still counts.
bool frmLoanPartyHistory::keepsKey(int keyCode, int shift) const { return keyCode == F10 && shift != CtrlOnly; }

int frmLoanPartyHistory::currentLoan() const {
  // Row 0 is the heading. After an empty load Rows() is 1, so row 1 fails the last test and the
  // result is 0, meaning no loan.
  if (!msf_->isVisible() || msf_->Row() < 1 || msf_->Row() >= msf_->Rows()) return 0;
  return msf_->TextMatrix(msf_->Row(), 0).toInt();
}

void frmLoanPartyHistory::onGridEnter() {
  if (gCompany->IsGroup()) return;
  const int loan = currentLoan();
  if (loan < 1) return;
  // The row is kept in a member and set again after the summary call, so the user returns to the
  // same loan.
  rememberedRow_ = msf_->Row();
  ShowLoanSummary(loan, asOn_);
  msf_->setRow(rememberedRow_);
}

void frmLoanPartyHistory::onGridKeyDown(int keyCode, int shift) {
  if (gCompany->IsGroup() || currentLoan() < 1) return;
  rememberedRow_ = msf_->Row();
  if (keyCode == F10 && shift != CtrlOnly) frmShowPhoto::ShowPhoto(imgFile_, objectName());
  msf_->setRow(rememberedRow_);
}

void frmLoanPartyHistory::buttonClicked(int index) {
  if (index == RefreshButton) {
    LoadData();
    focusGrid();
  } else if (index == PrintButton) {
    printHistory();
  }
}

void frmLoanPartyHistory::printHistory() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2);
  print.AddHeading(1, gCompany->PrintName(), 1, 2);
  print.AddHeading(0, QString(), 2, 0);
  print.AddHeading(0, QString(), 3, 0);
  // Headings go on numbered lines: the seven particulars fill 4 to 10, which puts the title below
  // on 11. The longest caption has 10 characters, so padding to 12 gives every label the same
  // length before its colon.
  for (int k = 0; k < 7; ++k)
    print.AddHeading(0, lb_[k]->text().leftJustified(12) + QStringLiteral(": ") + lbl_[k]->text(), 4 + k, 0);
  print.AddHeading(1, QStringLiteral("Details Of Transaction"), 11, 0);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}
