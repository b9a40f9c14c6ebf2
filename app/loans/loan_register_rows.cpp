/*
 * Turns loan records into what the register grid shows. columns() and rowText() are a matched
 * pair: cell n of the TAB-joined row falls under entry n of the table. The Column enum names some
 * of the same positions, so adding or moving a column means changing all three together. rowText
 * reads the recordset's current record and does not move it, which leaves stepping through the
 * loans to the caller.
 */
#include "loan_register_rows.h"
#include <QStringList>
#include "Recordset.h"
#include "clsAccArea.h"
#include "clsUtility.h"
#include "loan_type_words.h"

namespace loanregister {
namespace {
constexpr int Left = 1;
constexpr int Right = 7;

QString money(const db::Recordset& loans, const char* name) {
  return loans.Fields(name).toMoney().toText2();
}
QString text(const db::Recordset& loans, const char* name) { return loans.Fields(name).toText(); }
QString date(const db::Recordset& loans, const char* name) {
  return clsUtility::DateToText(loans.Fields(name).toInt());
}
}  // namespace

// Columns of width 0 still take a position, so values such as the entry type and party key travel
// in the row without being given any width. The table is built on the first call and the returned
// reference stays valid afterwards.
const std::vector<RegisterColumn>& columns() {
  static const std::vector<RegisterColumn> table = {
      {QStringLiteral("Sno"), 0},           {QString(), 0},
      {QString(), 0},                       {QStringLiteral("Serial"), 700},
      {QStringLiteral("Loan Date"), 1100, Left}, {QStringLiteral("EntryType"), 0, Left},
      {QStringLiteral("PartyID"), 900, Left},   {QStringLiteral("Party Name"), 2250, Left},
      {QStringLiteral("Print Name"), 0, Left},  {QStringLiteral("Area"), 1500, Left},
      {QStringLiteral("Phone"), 0, Left},       {QStringLiteral("Limit"), 0, Right},
      {QStringLiteral("Index"), 0, Right},      {QStringLiteral("Guarantor"), 0, Left},
      {QStringLiteral("Group"), 0, Left},       {QStringLiteral("Remarks"), 0, Left},
      {QStringLiteral("LoanType"), 900, Left},  {QStringLiteral("Coln Day"), 0, Left},
      {QStringLiteral("Loan Amt"), 1100, Right}, {QStringLiteral("Interest"), 1100, Right},
      {QStringLiteral("Doc Chg"), 0, Right},    {QStringLiteral("PaidBy"), 0, Left},
      {QStringLiteral("Tot Dues"), 0, Right},   {QStringLiteral("Due Amt"), 0, Right},
      {QStringLiteral("Due Starts"), 0, Left},  {QStringLiteral("Due Mature"), 0, Left},
      {QStringLiteral("Agent"), 0, Left},       {QStringLiteral("User"), 0, Left},
      {QStringLiteral("Cancel"), 0, Left},
  };
  return table;
}

QString rowText(const db::Recordset& loans) {
  // The entry type fills two cells: its number at position 1, and at position 5 the word Opn for
  // type 2 or nothing for other types.
  const int entryType = loans.Fields(QStringLiteral("Loan_EntryType")).toInt();
  // A position of 0 is shown as a blank cell rather than as 0.
  const int index = loans.Fields(QStringLiteral("Party_IndexPos")).toInt();
  // This object serves only to turn the collection day number into its weekday text.
  clsAccArea weekday;
  weekday.setColnWDay(loans.Fields(QStringLiteral("Loan_ColnDay")).toInt());
  return QStringList{text(loans, "Loan_Sno"),
                     QString::number(entryType),
                     text(loans, "Party_Sno"),
                     text(loans, "Loan_Serial"),
                     date(loans, "Loan_Date"),
                     entryType == 2 ? QStringLiteral("Opn") : QString(),
                     text(loans, "Party_Id"),
                     text(loans, "Led_Name"),
                     text(loans, "Led_PrintName"),
                     text(loans, "Area_Name"),
                     text(loans, "Ph_Resi"),
                     money(loans, "Limit_Amount"),
                     index != 0 ? QString::number(index) : QString(),
                     text(loans, "Party_Grnt"),
                     text(loans, "Group_Name"),
                     text(loans, "Loan_Remarks"),
                     registerLoanTypeWord(loans.Fields(QStringLiteral("Loan_Type")).toInt()),
                     weekday.ColnDayText(),
                     money(loans, "Loan_Amount"),
                     money(loans, "Loan_Interest"),
                     money(loans, "Loan_DocChg"),
                     text(loans, "PaidBy"),
                     QString::number(loans.Fields(QStringLiteral("Loan_TotDues")).toInt()),
                     money(loans, "Loan_DueAmt"),
                     date(loans, "Loan_DueStarts"),
                     date(loans, "Loan_DueMature"),
                     text(loans, "Loan_AgentName"),
                     text(loans, "User_Name"),
                     loans.Fields(QStringLiteral("Loan_Cancel")).toBool() ? QStringLiteral("True")
                                                                           : QStringLiteral("False")}
      .join(u'\t');
}

// Both sorts end in Loan_Sno, so loans that agree in the earlier fields still come in a fixed
// sequence. An unknown order gives the same empty sort as DefaultOrder.
QString sortOf(int order) {
  if (order == AreaOrder) return QStringLiteral("Area_SlNo,Area_Sno,Party_IndexPos,Loan_Date,Loan_Sno");
  if (order == NameOrder) return QStringLiteral("Led_Name,Loan_Sno");
  return {};
}

QString countCaption(int count, int opening) {
  const QString total = QStringLiteral("Total : ");
  // The count includes the opening loans: 10 with 3 opening leaves 7 fresh and reads 7+3 (Opn),
  // while 3 with 3 opening leaves 0 and reads 3 (Opn).
  const int fresh = count - opening;
  if (fresh != 0 && opening != 0) return total + QString::number(fresh) + u'+' + QString::number(opening) + QStringLiteral(" (Opn)");
  if (fresh == 0 && opening != 0) return total + QString::number(opening) + QStringLiteral(" (Opn)");
  // With no opening loans the count stands alone, and an empty register reads 0.
  return total + QString::number(count);
}

}  // namespace loanregister
