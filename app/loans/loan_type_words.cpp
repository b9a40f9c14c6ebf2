/*
 * Translates between loan type numbers, which start at 1, and their words and letters by position
 * in two parallel lists.
 */
#include "loan_type_words.h"
#include <QStringList>
#include "clsAccArea.h"

namespace {
const QStringList Words = LoanTypeWordList.split(u'*');
const QStringList Letters = {QStringLiteral("D"), QStringLiteral("W"), QStringLiteral("M"), QStringLiteral("BW")};
}  // namespace

// QStringList::value gives an empty text outside the list, so type 0 (index -1) or 5 needs no
// check.
QString loanTypeWord(int loanType) { return Words.value(loanType - 1); }

QString registerLoanTypeWord(int loanType) {
  return loanType == 1 || loanType == 2 || loanType == 4 ? loanTypeWord(loanType) : loanTypeWord(3);
}

QString loanTypeLetter(int loanType) { return Letters.value(loanType - 1); }

QString LoanTypeName(int loanType) { return loanTypeWord(loanType).remove(u' '); }

// indexOf gives -1 for an unknown word, which the added 1 turns into 0; the match is
// case-sensitive.
int loanTypeOfWord(const QString& word) { return static_cast<int>(Words.indexOf(word.trimmed())) + 1; }

QString weekdayWord(int weekday) {
  clsAccArea day;
  day.setColnWDay(weekday);
  return day.ColnDayText();
}
