#include "not_stored.h"
#include <QDir>
#include "clsUtility.h"
#include "message_service.h"

namespace exchange {

namespace {
QString recordsText(int count) { return QString::number(count) + (count == 1 ? QStringLiteral(" Record") : QStringLiteral(" Records")); }
}  // namespace

QString NotStored::headline() const {
  QString text = recordsText(records) + QStringLiteral(" not Stored, Amount ") + amount.toText2();
  if (unreadable > 0) text += QStringLiteral(", %1 of them unreadable").arg(unreadable);
  return text + QStringLiteral("..");
}

QString NotStored::closingHeadline(bool failed) const {
  if (!failed && !any()) return QStringLiteral("Finished Successfully..");
  const QString finished = failed ? QStringLiteral("Finished with errors..") : QStringLiteral("Finished..");
  return any() ? finished + u' ' + headline() : finished;
}

bool NotStored::eraseConfirmed() const {
  if (!any()) return true;
  const QString text = QStringLiteral("Not stored: ") + recordsText(records) +
                       QStringLiteral(" read from the Machine, Amount ") + amount.toText2() +
                       (unreadable > 0 ? QStringLiteral(" (%1 unreadable)").arg(unreadable) : QString()) +
                       QStringLiteral(".\r\nKept in ") + QDir::toNativeSeparators(keptIn) +
                       QStringLiteral(".\r\nErase the Machine..? What was not stored will leave the Machine..");
  return clsUtility::ShowMessage(text, basekit::KindYesNo, false);
}

}  // namespace exchange
