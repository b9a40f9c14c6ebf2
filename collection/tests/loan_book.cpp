/*
 * Writes test data through stored procedures with positional parameter lists, filling fixed values
 * into the places a test doesn't vary. The constructor adds the defaults of branch 2, the loan
 * settings and one group before a test saves anything. Parties, loans and receipts all go through
 * call(), which returns the procedure's integer and keeps its error text. Each save replaces that
 * text, so a test has to read lastError() before the next one.
 */
#include "loan_book.h"

#include <gtest/gtest.h>
#include "Command.h"
#include "clsAccTableCreate.h"

namespace collection_test {

LoanBook::LoanBook() {
  clsAccTableCreate accounts;
  // EXPECT_TRUE records a failure without leaving the constructor, so the two setup statements
  // below still run.
  EXPECT_TRUE(accounts.AddBranchDefaults(cnn(), 2)) << accounts.ErrorText().toStdString();
  exec("SELECT Stp_ColLoanSetupInsert(0, false, false, 0, 0, 30, 5, 2, 2, false, '', 1, 1, 1, 1, "
       "1, 1, 1)");
  exec("SELECT Stp_ColGroupMasterInsert(0, '', '', 'Primary', 'PRIMARY', 'Primary', '', '', '', "
       "'', '', '', '', true, 1)");
}

int LoanBook::loanSeries(int branch) const {
  // min() settles on one series when the branch has several, so repeated calls pick the same one.
  return intValue("SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE VchType_Sno = 2 "
                  "AND Branch_Sno = $1 AND NOT Suspense",
                  {db::Value::integer(branch)});
}

int LoanBook::receiptSeries(int branch) const {
  return intValue("SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE VchType_Sno = 1 "
                  "AND Branch_Sno = $1 AND NOT Suspense",
                  {db::Value::integer(branch)});
}

int LoanBook::call(const QString& procedure, const db::Params& params) {
  db::Command command(cnn());
  const int result = command.executeValue(procedure, params);
  // Copied out while the command still exists, and after a success too, so the text belongs to the
  // latest call.
  lastError_ = command.SQLError();
  return result;
}

int LoanBook::party(const QString& name, int branch, const std::vector<int>& areas) {
  QString addresses = QStringLiteral("<ROOT>");
  int type = 1;
  for (int area : areas) {
    // %1 stands twice, so one arg() fills both the type and the street: areas {4, 7} give type 1,
    // Street 1, area 4, then type 2, Street 2, area 7. An empty list leaves just the root element.
    addresses += QStringLiteral("<ROW AddressType=\"%1\" Add1=\"Street %1\" AreaSno=\"%2\"/>")
                     .arg(type++)
                     .arg(area);
  }
  addresses += QStringLiteral("</ROOT>");
  // "Ravi Kumar" becomes RAVIKUMAR, so names that differ only in case or spaces share a key.
  const QString key = name.toUpper().remove(' ');
  return call("Stp_ColPartyMasterInsert",
              {db::Value::integer(0), db::Value::text(key), db::Value::text(key),
               db::Value::integer(0), db::Value::text(""), db::Value::text(""),
               db::Value::integer(0), db::Value::text(name), db::Value::text(key),
               db::Value::text(name), db::Value::integer(0), db::Value::integer(21),
               db::Value::money(core::Money()), db::Value::integer(1), db::Value::text(addresses),
               db::Value::integer(branch), db::Value::integer(1)});
}

int LoanBook::loan(const LoanTerms& t, int alterSno, int vchSno) {
  // The number of dues is fixed at 10 while the amounts and dates come from the terms. The default
  // terms agree with it: 1000 plus 100 interest is 1100, or ten dues of 110 on days 45307 to
  // 45316. A test that changes one of these has to adjust the others to keep the loan consistent.
  return call("Stp_ColLoanPaymentInsert",
              {db::Value::integer(alterSno), db::Value::integer(t.seriesSno ? t.seriesSno : loanSeries()),
               db::Value::text(""), db::Value::day(t.date), db::Value::tinyInt(t.entryType),
               db::Value::tinyInt(1), db::Value::integer(t.partySno), db::Value::text("Loan"),
               db::Value::tinyInt(t.loanType), db::Value::tinyInt(0), db::Value::money(t.amount),
               db::Value::money(t.interest), db::Value::money(t.received),
               db::Value::money(core::Money()), db::Value::integer(2), db::Value::smallInt(10),
               db::Value::money(t.dueAmount), db::Value::day(t.dueStarts),
               db::Value::day(t.dueMature), db::Value::integer(1), db::Value::integer(vchSno),
               db::Value::boolean(false), db::Value::text(""), db::Value::integer(1),
               db::Value::text(""), db::Value::text("")});
}

int LoanBook::receipt(const std::vector<ReceiptLine>& lines, int date, int alterSno, int branch) {
  return call("Stp_ColLoanReceiptInsert", receiptParams(lines, date, alterSno, branch));
}

db::Params LoanBook::receiptParams(const std::vector<ReceiptLine>& lines, int date, int alterSno,
                                   int branch) const {
  QString data = QStringLiteral("<ROOT> \r\n");
  for (const ReceiptLine& line : lines) {
    // The two-string arg() fills %2 and %3 in one pass, so a reference that itself contains %3 is
    // not overwritten with the amount.
    data += QStringLiteral("<ROW LoanSno = \"%1\" RefNo = \"%2\" Amount = \"%3\" Default = \"0\" "
                           "Less = \"0\">\r\n</ROW>\r\n")
                .arg(line.loanSno)
                .arg(line.refNo, line.amount.toText4());
  }
  data += QStringLiteral("</ROOT>");
  // An altered receipt keeps its voucher, looked up here so the caller needs only the receipt's
  // serial; loan() instead takes the voucher from its caller. A new receipt passes 0 and runs no
  // query.
  const int vchSno = alterSno == 0 ? 0
                                   : intValue("SELECT Rcpt_VchSno FROM ColLoanReceipt_Master "
                                              "WHERE Mas_Sno = $1",
                                              {db::Value::integer(alterSno)});
  return {db::Value::integer(alterSno), db::Value::integer(receiptSeries(branch)),
          db::Value::text(""), db::Value::day(date), db::Value::integer(1),
          db::Value::integer(0), db::Value::money(core::Money()),
          db::Value::money(core::Money()), db::Value::text("Collection"),
          db::Value::integer(vchSno), db::Value::boolean(false), db::Value::text(""),
          db::Value::integer(1), db::Value::text(data), db::Value::text(""),
          db::Value::text("")};
}

core::Money LoanBook::money(const QString& sql, const db::Params& params) const {
  // Text that doesn't parse as a number becomes zero, so a zero result alone doesn't prove that an
  // amount was stored.
  return core::Money::parseNumeric(value(sql, params)).value_or(core::Money());
}

core::Money LoanBook::receivedOn(int loanSno) const {
  // Reads the total kept on the loan's own row instead of adding up receipts, so a test sees what
  // the procedures left there.
  return money("SELECT Loan_RcptAmt FROM ColLoanPayment WHERE Loan_Sno = $1",
               {db::Value::integer(loanSno)});
}

}  // namespace collection_test
