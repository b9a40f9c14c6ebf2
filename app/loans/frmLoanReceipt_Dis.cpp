/*
 * Lists receipts between two dates in the grid that PeriodRegisterScreen provides, and opens or
 * deletes the one under the cursor. fillList queries clsLoanReceipt, turns each record into one
 * tab-separated line with rowText and hands the lines with the column table to fillRegisterGrid,
 * summing two amounts on the way. The other overrides give the base class what is special to
 * receipts: the entry screen to open, the delete call and the query behind listedRows. The flag
 * deleted_ carries the outcome of deleteNumbered back to deleteRecord.
 */
#include "frmLoanReceipt_Dis.h"
#include <QLabel>
#include <exception>
#include <vector>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "clsLoanReceipt.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "later_screens.h"
#include "register_grid.h"
#include "load_progress.h"
#include "report_connection.h"

namespace {
constexpr int FormWidthTwips = 10800;
constexpr int FormHeightTwips = 7200;
constexpr int Left = 1;
constexpr int Right = 7;

// Entries stand in the order of the Column enum and of the fields in rowText, so a new column goes
// into all three at the same place. Width 0 keeps a column out of sight while its text stays in
// the row: the record number, the area and the cancel mark.
const std::vector<RegisterColumn>& columns() {
  static const std::vector<RegisterColumn> table = {
      {QString(), 0},
      {QStringLiteral("Vch No"), 700},
      {QStringLiteral("Rcpt Date"), 1200},
      {QStringLiteral("Agent Name"), 4000, Left},
      {QStringLiteral("Area Name"), 0, Left},
      {QStringLiteral("Ex/Short"), 1200, Right},
      {QStringLiteral("Net Total"), 1200, Right},
      {QStringLiteral("User"), 1200, Left},
      {QStringLiteral("Cancel"), 0, Left},
  };
  return table;
}

// Tabs separate the cells, one for each column, empty ones included. A zero excess becomes empty
// text, so only receipts with a difference show a figure there.
QString rowText(const db::Recordset& receipts) {
  const auto field = [&](const char* name) { return receipts.Fields(name); };
  const core::Money excess = field("Rcpt_ExcessAmt").toMoney();
  return QStringList{field("Mas_Sno").toText(),
                     field("Vch_No").toText(),
                     clsUtility::DateToText(field("Vch_Date").toInt()),
                     field("Agent_PrintName").toText(),
                     field("Area_Name").toText(),
                     excess.isZero() ? QString() : excess.toText2(),
                     field("Rcpt_Total").toMoney().toText2(),
                     field("User_Name").toText(),
                     field("Vch_Cancel").toBool() ? QStringLiteral("True") : QStringLiteral("False")}
      .join(u'\t');
}
}  // namespace

frmLoanReceipt_Dis::frmLoanReceipt_Dis(QWidget* parent)
    : PeriodRegisterScreen(QStringLiteral("frmLoanReceipt_Dis"), QStringLiteral("    Loan Receipt Display"), parent,
                           QSize(FormWidthTwips, FormHeightTwips)) {
  try {
    Cmd(PrintButton).setVisible(CheckRights(QStringLiteral("mEntry_LoanReceipt_Dis_Prn")));
    Cmd(DeleteButton).setVisible(CheckRights(QStringLiteral("mEntry_LoanReceipt_Dis_Del")));
    ResetDates();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Form_Load"), true);
  }
  // Stands after the try block, so it runs even when a rights check or the dates have thrown.
  wireActions();
}

void frmLoanReceipt_Dis::ResetDates() {
  setFromDt(0);
  setToDt(0);
  SetDates();
}

void frmLoanReceipt_Dis::RefreshList() { LoadData(); }

// The frame reloads through here (activation, the To date, Refresh, Delete), so this is where
// ViewDetail holds the grid as it is.
void frmLoanReceipt_Dis::loadList() {
  if (!viewDetail_) fillList();
  markFilled();
}

// Reading and showing are guarded separately: when the read fails, the error is logged and the
// second step still fills the grid with the rows gathered so far, perhaps none.
void frmLoanReceipt_Dis::fillList() {
  vorn::LoadProgress progress(*this, msf_);
  setMousePointer(99);
  QStringList rows;
  core::Money excess;
  core::Money total;
  int count = 0;
  try {
    clsLoanReceipt receipt;
    auto receipts = receipt.Display(reportCnnStr(), FromDt(), ToDt(), gBranch->BranchSno(),
                                    static_cast<AccTypeEnum>(gAccountsType));
    // A null result becomes an exception, so a refused query takes the same logged path as a
    // failure while reading.
    if (!receipts) throw std::runtime_error(receipt.SQLError().toStdString());
    count = receipts->RecordCount();
    for (receipts->MoveFirst(); !receipts->Eof(); receipts->MoveNext()) {
      rows << rowText(*receipts);
      excess += receipts->Fields(QStringLiteral("Rcpt_ExcessAmt")).toMoney();
      total += receipts->Fields(QStringLiteral("Rcpt_Total")).toMoney();
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
  try {
    lbCount_->setText(QStringLiteral("Total : ") + QString::number(count));
    // The layout name differs by company kind, ending in Normal-True for a group company and
    // Normal-False otherwise, which keeps the two layouts apart.
    const QString layoutName =
        objectName() + QStringLiteral("Normal-") + (gCompany->IsGroup() ? QStringLiteral("True") : QStringLiteral("False"));
    fillRegisterGrid(*msf_, columns(), rows, curRow_, VchNoCol, layoutName);
    msf_->setFooterText(ExcessCol, excess.toText2());
    msf_->setFooterText(TotalCol, total.toText2());
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
  setMousePointer(0);
}

void frmLoanReceipt_Dis::alterRecord() {
  try {
    PeriodRegisterScreen::alterRecord();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Msf_KeyCode"), true);
  }
}

void frmLoanReceipt_Dis::openRecord(int number) { OpenLoanReceiptEntry(number); }

// After a delete the cursor stands in column 2 of its row (clamped to the new last one).
void frmLoanReceipt_Dis::deleteRecord() {
  // Cleared first, because the base class may return without calling deleteNumbered; a value left
  // from an earlier delete would then move the cursor.
  deleted_ = false;
  PeriodRegisterScreen::deleteRecord();
  if (deleted_) msf_->setCol(DateCol);
}

std::optional<ListedRowSource> frmLoanReceipt_Dis::listedRows() const {
  // A receipt is dated by its voucher.
  return periodRows(QStringLiteral("SELECT r.Mas_Sno, r.Row_Version FROM ColLoanReceipt_Master r "
                                   "JOIN AccVoucher_Master v ON v.Mas_Sno = r.Rcpt_VchSno "
                                   "WHERE v.Vch_Date BETWEEN $1 AND $2"),
                    QStringLiteral("ColLoanReceipt_Master"), QStringLiteral("Mas_Sno"));
}

// The row versions go to the receipt before Delete is called. The refusal text is filled only when
// the delete fails and is otherwise left as the caller passed it.
bool frmLoanReceipt_Dis::deleteNumbered(int number, db::RowVersions versions, QString& refusal) {
  setMousePointer(99);
  clsLoanReceipt receipt;
  receipt.setRowVersions(std::move(versions));
  deleted_ = receipt.Delete(gCnnStr, number);
  setMousePointer(0);
  if (!deleted_) refusal = receipt.SQLError();
  return deleted_;
}
