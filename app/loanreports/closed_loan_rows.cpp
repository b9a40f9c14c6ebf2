/*
 * Turns a set of closed loans into TAB-joined rows, one per record, with the receipt day and the
 * loan type put into words and the other cells taken as the fields' text.
 */
#include "closed_loan_rows.h"
#include "clsUtility.h"
#include "loan_type_words.h"

namespace enquiry {

QStringList closedLoanRows(db::Recordset& loans) {
  QStringList rows;
  const auto text = [&](const char* name) { return loans.Fields(name).toText(); };
  // Starts from the first record wherever the set stood, and leaves it at its end; an empty set
  // gives an empty list.
  for (loans.MoveFirst(); !loans.Eof(); loans.MoveNext()) {
    rows << QStringList{text("Loan_Sno"),
                        text("Party_Sno"),
                        clsUtility::DateToText(loans.Fields(QStringLiteral("Vch_Date")).toInt()),
                        text("Loan_Serial"),
                        text("Party_ID"),
                        text("Party_Name"),
                        text("Party_PrintName"),
                        loanTypeWord(loans.Fields(QStringLiteral("Loan_Type")).toInt()),
                        text("Area_Name"),
                        text("Loan_LedType")}
                .join(u'\t');
  }
  return rows;
}

}  // namespace enquiry
