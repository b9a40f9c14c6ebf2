#pragma once
// The machine's state in a folder, for a person at a desk: one CSV file per kind
// (company.csv, users.csv, areas.csv, parties.csv, loans.csv as the office last sent them;
// receipts.csv, machine_loans.csv, expenses.csv, day_records.csv for transactions staged on
// the machine), clock.txt, footer.txt and the logo as logo.pbm.
#include <QString>
#include "handheld_machine.h"

namespace handheld {

// Reads the CSV files present; a transaction row that does not read is reported and skipped.
QStringList loadState(HandheldMachine& machine, const QString& folder);
void saveState(const HandheldMachine& machine, const QString& folder);

}  // namespace handheld
