/*
 * Builds two results from plain values: the text of entry serials and bank dates, and the
 * statement lines with their signed figures turned into amount and side word.
 */
#include "bank_rec_rules.h"
#include "clsUtility.h"

namespace {
const QString Mask = QStringLiteral("99,99,99,99,999.99");

QString amountWith(core::Money amount, const QString& word) {
  return clsUtility::FormatAmount(amount, Mask) + word;
}
}  // namespace

QString BankDatesText(const std::vector<BankDateRow>& rows) {
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("<ROOT> ") + crlf;
  // Both attribute values are numbers, so they need no XML escaping; a bankDate of 0 is written as
  // "0".
  for (const BankDateRow& row : rows)
    text += QStringLiteral("<ROW DetSno = \"%1\" BankDate = \"%2\">").arg(row.detSno).arg(row.bankDate) + crlf +
            QStringLiteral("</ROW>") + crlf;
  return text + QStringLiteral("</ROOT>");
}

std::vector<StatementLine> statementLines(core::Money balance, core::Money deposits, core::Money issued,
                                          core::DayNumber asOn, const QString& asOnText) {
  // Subtracting the credit-positive balance turns the sign round, hence the swapped words below:
  // balance -1000, deposits -200 and issued 300 give -200 + 1000 + 300 = 1100, written with Dr.
  const core::Money actual = deposits - balance + issued;
  const QString dr = QStringLiteral(" Dr");
  const QString cr = QStringLiteral(" Cr");
  QString balanceText;
  if (balance.isNegative()) balanceText = amountWith(balance.abs(), dr);
  else if (!balance.isZero()) balanceText = amountWith(balance, cr);
  QString actualText;
  if (actual.isNegative()) actualText = amountWith(actual.abs(), cr);
  else if (!actual.isZero()) actualText = amountWith(actual, dr);
  // A zero figure leaves only its amount text empty; its line is still returned, so the four grid
  // rows stay fixed.
  return {
      {3, QStringLiteral("3"), QStringLiteral("Bank Balance as per ledger as on ") + clsUtility::DateToText(asOn, 0),
       balanceText},
      {5, QStringLiteral("1"), QStringLiteral("Less : Cheques deposited but not cleared"),
       deposits.isZero() ? QString() : amountWith(deposits.abs(), dr)},
      {7, QStringLiteral("2"), QStringLiteral("Add  : Cheques issued but not cleared"),
       issued.isZero() ? QString() : amountWith(issued, cr)},
      {9, QString(), QStringLiteral("Actual Bank Balance as on ") + asOnText, actualText},
  };
}
