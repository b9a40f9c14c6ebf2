/*
 * Builds in-memory result sets from short loan descriptions, so that report code can be fed rows
 * without a database. Each builder first declares its columns through emptyRows, then appends rows
 * whose values are matched to those columns by position alone. collectionRows gives a row per
 * receipt, sheetRows a row per loan.
 */
#include "report_rows.h"

namespace loanreports_test {
namespace {

using db::FieldType;

// The order of the pairs becomes the column order, which each appendRow call below has to follow.
db::Recordset emptyRows(const std::vector<std::pair<const char*, FieldType>>& fields) {
  std::vector<db::FieldInfo> infos;
  for (const auto& [name, type] : fields) infos.push_back({QString::fromLatin1(name), type});
  return db::Recordset(infos);
}

// Wrapping with fromValue keeps the Money type inside the variant, matching the columns declared
// as Money.
QVariant money(core::Money value) { return QVariant::fromValue(value); }

}  // namespace

db::Recordset collectionRows(const std::vector<ListLoan>& loans) {
  db::Recordset rows = emptyRows({{"Loan_Sno", FieldType::Int},        {"Party_Sno", FieldType::Int},
                                  {"Loan_LedType", FieldType::Int},    {"Loan_Serial", FieldType::Text},
                                  {"Party_ID", FieldType::Text},       {"Led_Name", FieldType::Text},
                                  {"Led_PrintName", FieldType::Text},  {"Area_Name", FieldType::Text},
                                  {"Group_Name", FieldType::Text},     {"Loan_AgentName", FieldType::Text},
                                  {"Party_ImgFile", FieldType::Text},  {"Loan_Date", FieldType::Int},
                                  {"Loan_Type", FieldType::Int},       {"Loan_ColnDay", FieldType::Int},
                                  {"Loan_Total", FieldType::Money},    {"Loan_DueAmt", FieldType::Money},
                                  {"Loan_DueStarts", FieldType::Int},  {"Loan_DueMature", FieldType::Int},
                                  {"Loan_NippuOn", FieldType::Int},    {"OpnBalance", FieldType::Money},
                                  {"Rcpt_Date", FieldType::Int},       {"Rcpt_Amount", FieldType::Money},
                                  {"Area_Sno", FieldType::Int},        {"Area_Slno", FieldType::Int},
                                  {"Party_IndexPos", FieldType::Int},  {"Group_Sno", FieldType::Int},
                                  {"Status", FieldType::Int}});
  for (const ListLoan& loan : loans) {
    auto receipts = loan.receipts;
    // A loan without receipts still needs a row, so it gets one with day 0 and amount 0. The list
    // is a copy, which leaves the caller's loan unchanged. Two receipts give two rows that repeat
    // the same loan fields.
    if (receipts.empty()) receipts.push_back({0, 0});
    for (const auto& [day, cents] : receipts) {
      const core::Money opening = core::Money::fromUnits(loan.opening);
      // The opening balance fills both Loan_Total and OpnBalance, and the loan date also serves as
      // Loan_DueStarts. Opening is in whole units, but receipts are in cents and the raw scale is
      // a hundred times finer: 12550 cents become raw 1255000, which is 125.50. A column added
      // above needs its value at the same place here.
      rows.appendRow({loan.sno, loan.sno, 1, QString::number(loan.sno), QStringLiteral("P%1").arg(loan.sno),
                      QStringLiteral("Party %1").arg(loan.sno), loan.printName, QStringLiteral("Area"),
                      QStringLiteral("Group"), QStringLiteral("Agent"), QString(), loan.loanDate, loan.loanType, 4,
                      money(opening), money(core::Money::fromUnits(100)), loan.loanDate, loan.dueMature,
                      loan.nippuOn, money(opening), day, money(core::Money::fromRaw(cents * 100)), 1, 1, 1, 1, 2});
    }
  }
  return rows;
}

db::Recordset sheetRows(const std::vector<SheetLoan>& loans) {
  db::Recordset rows = emptyRows({{"Loan_Serial", FieldType::Text},
                                  {"Led_PrintName", FieldType::Text},
                                  {"Party_ID", FieldType::Text},
                                  {"Loan_Date", FieldType::Int},
                                  {"Loan_Amount", FieldType::Money},
                                  {"Loan_Interest", FieldType::Money},
                                  {"Loan_RcvdAmt", FieldType::Money},
                                  {"Loan_RcptAmt", FieldType::Money},
                                  {"Area_Slno", FieldType::Int},
                                  {"Party_IndexPos", FieldType::Int}});
  // All four amounts are whole units here, unlike the receipts in collectionRows. An empty list
  // yields a set that has its columns but no rows.
  for (const SheetLoan& loan : loans)
    rows.appendRow({loan.serial, loan.printName, loan.partyId, loan.loanDate,
                    money(core::Money::fromUnits(loan.amount)), money(core::Money::fromUnits(loan.interest)),
                    money(core::Money::fromUnits(loan.received)), money(core::Money::fromUnits(loan.receipts)),
                    loan.areaSlno, loan.indexPos});
  return rows;
}

}  // namespace loanreports_test
