#pragma once
// The rules of the bank reconciliation without its widgets: the bank dates text handed to the
// engine, and the lines of the reconciliation statement.
#include <utility>
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

// One listed entry: the serial of its line on the bank ledger and its bank date (0: none).
struct BankDateRow {
  int detSno = 0;
  core::DayNumber bankDate = 0;
};

// "<ROOT> " CR LF, then per entry with a line serial "<ROW DetSno = "17" BankDate = "45500">"
// CR LF "</ROW>" CR LF, then "</ROOT>" with nothing after it.
QString BankDatesText(const std::vector<BankDateRow>& rows);

// A line of the statement: its grid row, row code, particulars and amount text.
struct StatementLine {
  int row = 0;
  QString code;
  QString particulars;
  QString amount;
};

// The four lines for the engine's three signed figures (credit positive): the balance, less the
// deposits not cleared, add the cheques issued not cleared, and the actual bank balance
// (deposits − balance + issued, its words reversed). asOnText is what the As On box shows.
std::vector<StatementLine> statementLines(core::Money balance, core::Money deposits, core::Money issued,
                                          core::DayNumber asOn, const QString& asOnText);
