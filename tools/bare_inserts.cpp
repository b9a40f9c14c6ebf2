/*
 * Writes a loan issue or a collection receipt straight into the tables as a single SQL statement
 * and returns the new key. Both entry points build a list of voucher lines, let voucherSteps turn
 * it into the leading WITH steps, and append their own INSERT, which reads the voucher's key from
 * vm. One BoundRows object serves the whole build, so the placeholder numbers in the text match
 * the order of the bound values.
 */
#include "bare_inserts.h"

#include <initializer_list>
#include "Connection.h"
#include "company_book.h"

namespace devtools {

namespace {

// Rows of a VALUES list: each row gives its "($n, ...)" text. Texts are bound; the program's own
// numbers (keys, amounts, day numbers) are written as they stand, so a receipt of many thousand
// lines stays within the protocol's 65,535 parameters.
class BoundRows {
public:
  // A text is pushed first and numbered by the new size, which gives the 1-based $n. With nothing
  // bound yet, the integers 1 and 7 followed by a text give (1,7,$1).
  QString row(std::initializer_list<db::Value> values) {
    QStringList places;
    for (const db::Value& value : values) {
      if (value.kind() != db::Value::Kind::Text) {
        places << QString::fromLatin1(value.wireText());
        continue;
      }
      params_.push_back(value);
      places << QStringLiteral("$%1").arg(params_.size());
    }
    return QLatin1Char('(') + places.join(QLatin1Char(',')) + QLatin1Char(')');
  }
  // Binds the value whatever its kind, unlike row(). Each call adds a parameter, even for a value
  // bound before.
  QString place(const db::Value& value) {
    params_.push_back(value);
    return QStringLiteral("$%1").arg(params_.size());
  }
  const db::Params& params() const { return params_; }

private:
  db::Params params_;
};

// Credit stands before debit and both are Money, so swapping them in a braced initialiser compiles
// and reverses the entry.
struct VoucherLine {
  int ledger;
  core::Money credit, debit;
  QString remarks;
};

// The voucher with its lines and their bills, as data-modifying steps named vm (its key), vd
// and bb, ahead of the statement that uses vm.
QString voucherSteps(BoundRows& rows, int type, int seriesSno, core::DayNumber date, const QString& remarks,
                     const std::vector<VoucherLine>& lines) {
  // Bound once and used twice: %4 dates both the voucher in vm and the bills in bb.
  const QString dateValue = rows.place(db::Value::day(date));
  QStringList values;
  qint16 number = 0;
  for (const VoucherLine& line : lines) {
    values << rows.row({db::Value::smallInt(++number), db::Value::integer(line.ledger), db::Value::money(line.credit),
                        db::Value::money(line.debit), db::Value::text(line.remarks)});
  }
  // Rows pass between the steps through RETURNING, since the parts of one PostgreSQL statement
  // don't see each other's inserts in the tables: bb gets the generated Det_Sno from vd. The
  // place() calls may run in any order, as each returned $n names its own value.
  return QStringLiteral(
             "WITH vm AS (INSERT INTO AccVoucher_Master (VchType_Sno, Series_Sno, Branch_Sno, Vch_Date, "
             "Vch_Remarks, User_Sno) VALUES (%1, %2, %3, %4, %5, %6) RETURNING Mas_Sno), "
             "vd AS (INSERT INTO AccVoucher_Detail (Mas_Sno, RowNo, Led_Sno, Credit, Debit, IndRemarks) "
             "SELECT vm.Mas_Sno, r.* FROM vm, (VALUES %7) r(RowNo, Led_Sno, Credit, Debit, IndRemarks) "
             "RETURNING Det_Sno, Mas_Sno, RowNo, Led_Sno, Credit, Debit), "
             "bb AS (INSERT INTO AccBillBreak_Detail (VchDet_Sno, Mas_Sno, RowNo, Led_Sno, Vch_Date, Credit, Debit) "
             "SELECT Det_Sno, Mas_Sno, RowNo, Led_Sno, %4, Credit, Debit FROM vd) ")
      .arg(rows.place(db::Value::integer(type)), rows.place(db::Value::integer(seriesSno)),
           rows.place(db::Value::integer(MainBranch)), dateValue, rows.place(db::Value::text(remarks)),
           rows.place(db::Value::integer(BuiltInUser)), values.join(QLatin1Char(',')));
}

// A receipt returns one row per detail line, each with the same master key, so the first cell is
// enough.
int keyOf(const db::Recordset& result) { return result.cell(0, 0).toInt(); }

}  // namespace

// Credits each party and debits cash with the sum: lines of 100 and 250 give a debit of 350. lines
// must not be empty, because the detail INSERT needs at least one VALUES row.
int insertBareReceipt(db::Connection& connection, int seriesSno, core::DayNumber date, int agentLedger,
                      const std::vector<BareReceiptLine>& lines) {
  BoundRows rows;
  std::vector<VoucherLine> voucher;
  core::Money total;
  for (const BareReceiptLine& line : lines) {
    voucher.push_back({line.partyLedger, line.amount, core::Money(), QString()});
    total += line.amount;
  }
  voucher.push_back({CashLedger, core::Money(), total, QString()});
  QString sql = voucherSteps(rows, 13, seriesSno, date, QStringLiteral("Collection"), voucher);
  QStringList values;
  for (const BareReceiptLine& line : lines) {
    values << rows.row({db::Value::integer(line.loanSno), db::Value::text(QString()), db::Value::money(line.amount)});
  }
  // The leading comma makes rm one more step of the WITH list that voucherSteps began.
  sql += QStringLiteral(
             ", rm AS (INSERT INTO ColLoanReceipt_Master (Rcpt_SeriesSno, Rcpt_Date, Rcpt_AgentSno, Rcpt_AreaSno, "
             "Rcpt_ExcessAmt, Rcpt_Total, Rcpt_VchSno, Rcpt_Cancel, Rcpt_CRemarks, Rcpt_UserSno, Rcpt_BranchSno) "
             "SELECT %1, %2, %3, 0, 0, %4, vm.Mas_Sno, false, '', %5, %6 FROM vm RETURNING Mas_Sno) "
             "INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_RefNo, Rcpt_Amount, Rcpt_Default, Rcpt_Less) "
             "SELECT rm.Mas_Sno, r.*, 0, 0 FROM rm, (VALUES %7) r(Loan_Sno, RefNo, Amount) RETURNING Mas_Sno")
             .arg(rows.place(db::Value::integer(seriesSno)), rows.place(db::Value::day(date)),
                  rows.place(db::Value::integer(agentLedger)), rows.place(db::Value::money(total)),
                  rows.place(db::Value::integer(BuiltInUser)), rows.place(db::Value::integer(MainBranch)),
                  values.join(QLatin1Char(',')));
  return keyOf(connection.execute(sql, rows.params()));
}

// Debits the party with amount and interest; the credits add up to the same. Amount 10000,
// interest 2000 and charge 100 give a debit of 12000 against 2000 + 100 + 9900.
int insertBareLoan(db::Connection& connection, const BareLoan& loan) {
  BoundRows rows;
  const core::Money none;
  const std::vector<VoucherLine> voucher = {{loan.partyLedger, none, loan.amount + loan.interest, QString()},
                                            {InterestLedger, loan.interest, none, QString()},
                                            {DocChargeLedger, loan.docCharge, none, QString()},
                                            {CashLedger, loan.amount - loan.docCharge, none, QString()}};
  QString sql = voucherSteps(rows, 12, loan.seriesSno, loan.date, QStringLiteral("Loan"), voucher);
  // The voucher's key also serves as Loan_Serial, so no counter is read. The first arg() call
  // fills the nine lowest markers, %1 to %9, and the second fills %10 to %14.
  sql += QStringLiteral(
             "INSERT INTO ColLoanPayment (Loan_SeriesSno, Loan_Serial, Loan_Date, Loan_EntryType, Loan_LedType, "
             "Loan_PartySno, Loan_Remarks, Loan_Type, Loan_ColnDay, Loan_Amount, Loan_Interest, Loan_RcvdAmt, "
             "Loan_RcptAmt, Loan_DocChg, Loan_PaidBy, Loan_TotDues, Loan_DueAmt, Loan_DueStarts, Loan_DueMature, "
             "Loan_AgentSno, Loan_VchSno, Loan_Cancel, Loan_CRemarks, Loan_BranchSno, User_Sno) "
             "SELECT %1, vm.Mas_Sno::text, %2, 1, 2, %3, 'Loan', 1, 0, %4, %5, 0, 0, %6, %7, %8, %9, %10, %11, "
             "%12, vm.Mas_Sno, false, '', %13, %14 FROM vm RETURNING Loan_Sno")
             .arg(rows.place(db::Value::integer(loan.seriesSno)), rows.place(db::Value::day(loan.date)),
                  rows.place(db::Value::integer(loan.partySno)), rows.place(db::Value::money(loan.amount)),
                  rows.place(db::Value::money(loan.interest)), rows.place(db::Value::money(loan.docCharge)),
                  rows.place(db::Value::integer(CashLedger)), rows.place(db::Value::smallInt(loan.dues)),
                  rows.place(db::Value::money(loan.dueAmount)))
             .arg(rows.place(db::Value::day(loan.dueStarts)), rows.place(db::Value::day(loan.dueMature)),
                  rows.place(db::Value::integer(loan.agentLedger)), rows.place(db::Value::integer(MainBranch)),
                  rows.place(db::Value::integer(BuiltInUser)));
  return keyOf(connection.execute(sql, rows.params()));
}

}  // namespace devtools
