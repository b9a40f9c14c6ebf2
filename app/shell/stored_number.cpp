#include "stored_number.h"

#include "clsUtility.h"
#include "message_service.h"

void tellStoredNumber(const QString& caption, const QString& shown, const QString& stored) {
  if (shown.trimmed().isEmpty() || stored.trimmed().isEmpty() || shown.trimmed() == stored.trimmed()) return;
  clsUtility::ShowMessage(QStringLiteral("Saved as %1 %2..").arg(caption, stored.trimmed()), basekit::KindInformation);
}
