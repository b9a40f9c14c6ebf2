#pragma once
// The change of the open company's working period: checked, written to its own row and to
// its register row, and only then taken into gCompany.
#include <QString>
#include "DayNumber.h"

class clsGenCompany;

namespace company {

// The refusal text for a period, empty when it can be taken. The start may not lie before
// the company's own start, and the period may not end before it starts.
QString periodRefusal(core::DayNumber from, core::DayNumber to, core::DayNumber companyFrom);
QString startRefusal(core::DayNumber from, core::DayNumber companyFrom);

// The selection text of the open company for a new period end: the name in 40 columns, the
// day numbers, the company's own number in three digits.
QString periodSelectionText(const QString& name, core::DayNumber companyFrom, core::DayNumber yearTo, int number);

// Writes the period and the selection text into both rows of the company (its own database by
// companyCnn, the register by registerCnn), the company's row first, each in its own
// transaction. False with the server's text when a row could not be written; the object is
// left as it was.
bool writePeriod(clsGenCompany& company, const QString& companyCnn, const QString& registerCnn, core::DayNumber from,
                 core::DayNumber to, QString& error);

// Writes the period and the selection text into both rows of the open company, then into
// gCompany. False with the server's text when a row could not be written; gCompany is then
// unchanged, but when only the register's commit failed the company's row already holds the
// new period. Both writes set the same values each time, so running it again completes it.
bool ChangePeriod(core::DayNumber from, core::DayNumber to, QString& error);

}  // namespace company
