#pragma once
// The words and letters of the loan types (1 daily, 2 weekly, 3 monthly, 4 bi-weekly) that the
// loan screens, lists and files show.
#include <QString>

// The loan entry's word list, as its Loan Type box steps through it.
inline const QString LoanTypeWordList = QStringLiteral("Daily*Weekly*Monthly*Bi Weekly");

// "Daily", "Weekly", "Monthly", "Bi Weekly"; "" for any other type.
QString loanTypeWord(int loanType);
// The register's word: as loanTypeWord, but any other type reads "Monthly".
QString registerLoanTypeWord(int loanType);
// "D", "W", "M", "BW"; "" for any other type.
QString loanTypeLetter(int loanType);
// The words the exchange files carry: "Daily", "Weekly", "Monthly", "BiWeekly"; "" for any other
// type.
QString LoanTypeName(int loanType);
// The letters the exchange files carry, as loanTypeLetter.
inline QString LoanTypeCode(int loanType) { return loanTypeLetter(loanType); }
// The type a word names (blanks around it ignored); 0 for any other text.
int loanTypeOfWord(const QString& word);
// The weekday of a collection day (1 Sunday to 7 Saturday); "" for any other value.
QString weekdayWord(int weekday);
// Weekly and bi-weekly loans are collected on a weekday.
inline bool hasCollectionDay(int loanType) { return loanType == 2 || loanType == 4; }
