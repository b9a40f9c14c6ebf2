/*
 * Words what the user is told and asked about records a hand-held machine delivered but that were
 * not stored. The counts, the readable amount and the file name come from the caller's NotStored
 * fields, and described() turns them into one phrase shared by the closing headline and the erase
 * question. The two questions return the user's answer as a bool and change nothing themselves, so
 * acting on it is left to the caller.
 */
#include "not_stored.h"
#include <QDir>
#include "clsUtility.h"
#include "message_service.h"

namespace exchange {

namespace {
QString recordsText(int count) { return QString::number(count) + (count == 1 ? QStringLiteral(" Record") : QStringLiteral(" Records")); }

// "1 Record<what>, Amount 60.00", then the unreadable ones apart, their amount never a figure:
// ", and 1 unreadable, its amount not known"; only unreadable ones: "1 Record<what>: unreadable, ...".
QString described(const NotStored& n, const QString& what) {
  // unreadable is part of records, so 3 records with 1 unreadable leave 2 whose amount can be
  // named.
  const int readable = n.records - n.unreadable;
  const QString notKnown = n.unreadable == 1 ? QStringLiteral("its amount not known") : QStringLiteral("their amount not known");
  // With no readable record there is no figure to show, so the amount is left out rather than
  // printed as 0.00.
  if (readable == 0) return recordsText(n.records) + what + QStringLiteral(": unreadable, ") + notKnown;
  QString text = recordsText(readable) + what + QStringLiteral(", Amount ") + n.amount.toText2();
  if (n.unreadable > 0) text += QStringLiteral(", and %1 unreadable, ").arg(n.unreadable) + notKnown;
  return text;
}
}  // namespace

QString NotStored::headline() const { return described(*this, QStringLiteral(" not Stored")) + QStringLiteral(".."); }

QString NotStored::closingHeadline(bool failed) const {
  if (!failed && !any()) return QStringLiteral("Finished Successfully..");
  const QString finished = failed ? QStringLiteral("Finished with errors..") : QStringLiteral("Finished..");
  // A failed run that also left records unstored says both, the failure first and the headline
  // after a blank.
  return any() ? finished + u' ' + headline() : finished;
}

bool NotStored::readAgainWanted() const {
  if (unreadable == 0) return false;
  const QString text = QStringLiteral("%1 read from the Machine did not read whole: %2 not known.\r\n"
                                      "Kept in %3.\r\nRead the Machine Again before it is erased..?")
                           .arg(recordsText(unreadable),
                                unreadable == 1 ? QStringLiteral("its amount is") : QStringLiteral("their amount is"),
                                QDir::toNativeSeparators(keptIn));
  return clsUtility::ShowMessage(text, basekit::KindYesNo, true);
}

bool NotStored::eraseConfirmed() const {
  // True here means there is nothing to lose, so the caller may go on to erase without the user
  // seeing a box.
  if (!any()) return true;
  const QString text = QStringLiteral("Not stored: ") + described(*this, QStringLiteral(" read from the Machine")) +
                       QStringLiteral(".\r\nKept in ") +
                       QDir::toNativeSeparators(keptIn) +
                       QStringLiteral(".\r\nErase the Machine..? What was not stored will leave the Machine..");
  // The last argument makes No the default, unlike the Yes of readAgainWanted(), so a hasty key
  // press keeps the records on the machine.
  return clsUtility::ShowMessage(text, basekit::KindYesNo, false);
}

}  // namespace exchange
