/*
 * Writes the upgrade's over-precise amounts to the error log one by one, then shows the same lines
 * together in a single message.
 */
#include "finer_amounts_report.h"

#include "clsUtility.h"
#include "shell/helpers.h"

namespace company {

void tellFinerAmounts(const QString& databaseName, const QStringList& lines) {
  // An upgrade that found none stays silent: no log line and no box.
  if (lines.isEmpty()) return;
  for (const QString& line : lines) appendErrorLine(line, databaseName, QStringLiteral("Upgrade"));
  clsUtility::ShowMessage(QStringLiteral("These Amounts have more than 2 decimals. They are kept as they were stored, "
                                         "nothing is rounded, and every new Amount is held to 2 decimals "
                                         "(listed in ErrList.Txt)..\n") +
                              lines.join(QLatin1Char('\n')),
                          7);
}

}  // namespace company
