#pragma once
// Receipt entry's rows without the window: the loan writers (single load, pick, AutoLoad, a
// stored line, a mobile collection), the duplicate test, the totals, the dues panel, the checks
// at the save button and the receipt built from the rows. Works on any ReceiptCells.
#include <functional>
#include <memory>
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "receipt_cells.h"
#include "receipt_columns.h"

class clsLoanReceipt;
class clsReceiptDetail;
namespace db {
class Recordset;
}

namespace receipt {

// One loan as the loan lists give it (GetPartyLoanList, GetPartyLoanList1, NonPaidList,
// SelectionListLive): the current row of the set.
struct LoanFigures {
  int loanSno = 0;
  QString serial;
  QString partyId;
  int partySno = 0;
  QString ledName;
  QString ledMName;
  QString printName;
  QString areaName;
  int loanType = 0;
  core::DayNumber loanDate = 0;
  core::Money total;
  core::Money received;  // before this receipt: RcvdAmt + RcptAmt - Rcpt_Cur
  int totDues = 0;
  core::Money dueAmt;
  core::DayNumber dueStarts = 0;
  core::DayNumber dueMature = 0;
  core::DayNumber nippuOn = 0;
  int ledSno = 0;
  QString photoFile;

  static LoanFigures fromRow(const db::Recordset& rows);
  core::Money balance() const { return total - received; }
  // The due amount, capped at the balance.
  core::Money proposedAmount() const;
  // The proposed amount when one of the loan's dues falls on the day, else nothing.
  core::Money amountDueOn(core::DayNumber day) const;
};

// The three amounts of a mobile collection line.
struct CollectedAmounts {
  core::Money collected;
  core::Money defaultAmt;
  core::Money addLess;
};

struct Totals {
  QString amount;    // footers of Amount, Default, Add/Less and Total
  QString defaults;
  QString addLess;
  QString total;
  QString rowCount;  // "Total : " and the rows but the heading
  QString totalAmt;  // Excess/Shortage + the Total footer
};

// The dues panel of one row; colours are the system's colour values.
struct DuesPanel {
  QString loanTotal;
  QString received;
  QString balance;
  QString dueStarts;
  QString totalDues;
  QString paid;
  QString pending;
  QString dueAmt;
  quint32 balanceColor = 0;
};

inline constexpr quint32 Black = 0x000000;
inline constexpr quint32 Blue = 0xFF0000;
inline constexpr quint32 Red = 0x0000FF;

// The first row the save-button checks stop on, with its message and the column for the cursor.
struct SaveCheck {
  bool passed = true;
  bool hasAmounts = false;
  int row = 0;
  int col = 0;
  QString message;
};

// The header values of the receipt to store.
struct ReceiptHeader {
  int alterSno = 0;
  int vchSno = 0;
  int seriesSno = 0;
  QString vchNo;
  core::DayNumber date = 0;
  QString agentName;
  int agentSno = 0;
  QString areaName;
  int areaSno = 0;
  QString excessText;
  QString totalAmtText;
  int cashLedSno = 0;
  int userSno = 0;
  int defaultLedSno = 0;
  QString defaultLedName;
  int addLessLedSno = 0;
  QString addLessLedName;
  int excessLedSno = 0;
  QString excessLedName;
};

class ReceiptRows {
public:
  explicit ReceiptRows(ReceiptCells& cells) : cells_(cells) {}

  // The value of a cell: the number its text begins with, 0 when none.
  core::Money value(int row, int col) const;
  int whole(int row, int col) const;
  int loanOf(int row) const { return whole(row, LoanSno); }
  bool holdsLoan(int row) const { return loanOf(row) != 0; }

  // A found or picked loan into a row with its proposed amount; Ref No, Default and Add/Less
  // stay. `heldHere` is what the receipt being altered stores for the loan when the source
  // counted it as received (the live-loan pick list).
  void writeLoan(int row, const LoanFigures& loan, core::Money heldHere = {});
  // AutoLoad: the rows become the set's loans in its order, each row emptied first; the number
  // of loans (0 leaves the heading and no loan row). Loans of every rhythm together (no type
  // chosen) propose only what falls due on `dueDay`: a weekly loan on another weekday proposes 0.
  int writeAll(db::Recordset& loans, std::optional<core::DayNumber> dueDay = std::nullopt);
  // A stored receipt line, for alteration.
  void writeStoredLine(int row, clsReceiptDetail& line);
  // A mobile collection into an emptied row: anything over the balance goes to Add/Less.
  void writeCollection(int row, const LoanFigures& loan, const CollectedAmounts& amounts);

  enum class Entered { No, Earlier, LaterRemoved };
  // Whether another row holds the loan. An earlier row empties this row; a later one is removed.
  Entered IsLoanEntered(int row, int loanSno);
  // Empties the row but its loan type code and photo file name.
  void ClearLoanRow(int row);
  void emptyRow(int row);

  // Writes each row's Total and gives the footers and Total Amt.
  Totals CalcTotals(const QString& excessText);
  DuesPanel duesPanel(int row, core::DayNumber receiptDate) const;
  // The checks at the save button, in the rows' order.
  SaveCheck checkForSave(core::DayNumber receiptDate) const;
  // The receipt to store: the header, then one line per row with a loan and an amount.
  std::unique_ptr<clsLoanReceipt> buildReceipt(const ReceiptHeader& header) const;
  // Re-reads the balance columns of every loan row; a loan the fetch no longer returns has
  // nothing left to receive. A fetch that throws stops the re-read with the rows from there on
  // as they were.
  void refreshBalances(const std::function<std::optional<LoanFigures>(int loanSno)>& fetch);

private:
  void set(int row, int col, const QString& text) { cells_.setTextMatrix(row, col, text); }
  void writeLoanColumns(int row, const LoanFigures& loan, core::Money heldHere);
  void writeAmount(int row, int col, core::Money amount);

  ReceiptCells& cells_;
};

}  // namespace receipt
