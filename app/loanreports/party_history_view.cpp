/*
 * Builds the party history in one pass over the report set. The party's own details come from the
 * first row alone, so the set is taken to hold the loans of a single party. Each row then becomes
 * one tab-joined line, coloured by its closed status or, for a live loan, by its dates against the
 * as-on day.
 */
#include "party_history_view.h"
#include <QStringList>
#include "clsUtility.h"
#include "enquiry_words.h"
#include "loan_type_words.h"

namespace enquiry {

PartyHistoryView partyHistoryView(db::Recordset& loans, core::DayNumber asOn) {
  const auto text = [&](const char* name) { return loans.Fields(name).toText(); };
  const auto money = [&](const char* name) { return loans.Fields(name).toMoney(); };
  const auto number = [&](const char* name) { return loans.Fields(name).toInt(); };
  const auto date = [&](const char* name) { return clsUtility::DateToText(number(name)); };
  PartyHistoryView view;
  loans.MoveFirst();
  // An empty set gives a view with blank particulars and no rows.
  if (loans.Eof()) return view;
  view.particulars = {text("Party_ID"), text("Led_PrintName"), text("Led_Add1"), text("Area_Name"),
                      text("Ph_Resi"),  text("Party_Grnt"),    text("Group_Name")};
  view.imgFile = text("Party_ImgFile");
  // The set still stands on its first row, which is a loan as well as the source of the
  // particulars, so the loop must not move before reading.
  for (; !loans.Eof(); loans.MoveNext()) {
    const bool closed = number("Status") == 1;
    PartyHistoryRow row;
    row.text = QStringList{text("Loan_Sno"),
                           text("Loan_Serial"),
                           date("Loan_Date"),
                           registerLoanTypeWord(number("Loan_Type")),
                           weekdayWord(number("Loan_ColnDay")),
                           money("Loan_Amount").toText2(),
                           money("Loan_Interest").toText2(),
                           money("Loan_Total").toText2(),
                           money("Loan_RcvdAmt").toText2(),
                           money("Loan_RcptAmt").toText2(),
                           (money("Loan_RcvdAmt") + money("Loan_RcptAmt")).toText2(),
                           text("Loan_TotDues"),
                           money("Loan_DueAmt").toText2(),
                           date("Loan_DueStarts"),
                           date("Loan_DueMature"),
                           closed ? QStringLiteral("Closed") : QStringLiteral("Live"),
                           QString(),
                           text("Loan_Remarks")}
                   .join(u'\t');
    // Closed is tested before the dates, so a closed loan past maturity stays dark red. For a live
    // loan, Black leaves the colour unset.
    if (closed) {
      row.colour = DarkRed;
    } else if (const quint32 colour = loanStateColour(asOn, number("Loan_DueMature"), number("Loan_NippuOn"));
               colour != Black) {
      row.colour = colour;
    }
    view.rows.push_back(row);
  }
  return view;
}

}  // namespace enquiry
