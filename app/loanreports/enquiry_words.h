#pragma once
// Texts the enquiry screens share: the loan type with its collection day, the colours of a
// loan's state, and a heading or amount cell that stays blank for nothing.
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace enquiry {

// Colours as the system gives them (0x00BBGGRR).
constexpr quint32 Black = 0x000000;
constexpr quint32 Red = 0x0000FF;
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 DarkRed = 0x000080;

// "Daily", "Weekly-Tuesday" ("Weekly-" without a day), "Bi Weekly", and "Monthly" for type 3
// and any other type.
QString loanTypeText(int loanType, int colnDay);

// The colour of a live loan's state on a day: red from its bad-debt day on, blue from its
// maturity on, else none (black).
quint32 loanStateColour(core::DayNumber asOn, core::DayNumber dueMature, core::DayNumber nippuOn);

// An amount as "0.00", blank when it is zero; a count as digits, blank when it is zero.
QString amountCell(core::Money amount);
QString countCell(int count);

// "True" or "False": the end of a layout name, keeping a group company's layouts apart.
QString groupWord(bool isGroup);

}  // namespace enquiry
