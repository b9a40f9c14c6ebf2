/*
 * Turns loan types, dates, amounts and counts into the texts and colours the enquiry screens show.
 */
#include "enquiry_words.h"
#include "loan_type_words.h"

namespace enquiry {

QString loanTypeText(int loanType, int colnDay) {
  if (loanType == 2) return QStringLiteral("Weekly-") + weekdayWord(colnDay);
  return registerLoanTypeWord(loanType);
}

// Both limits include the day itself. Red is tested first, so it wins when both days have been
// reached.
quint32 loanStateColour(core::DayNumber asOn, core::DayNumber dueMature, core::DayNumber nippuOn) {
  if (asOn >= nippuOn) return Red;
  if (asOn >= dueMature) return Blue;
  return Black;
}

QString amountCell(core::Money amount) { return amount.isZero() ? QString() : amount.toText2(); }

QString countCell(int count) { return count == 0 ? QString() : QString::number(count); }

QString groupWord(bool isGroup) { return isGroup ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace enquiry
