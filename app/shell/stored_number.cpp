#include "stored_number.h"

#include "clsUtility.h"
#include "commit_outcome.h"
#include "message_service.h"

void tellStoredNumber(const QString& caption, const QString& shown, const QString& stored) {
  // The link dropped with the COMMIT's answer and the server said the record is stored: the
  // person is told so, whatever number the box showed.
  if (db::lastCommitAnswerLost()) {
    clsUtility::ShowMessage(stored.trimmed().isEmpty()
                                ? QStringLiteral("Saved.. the %1 it took could not be read now..").arg(caption)
                                : QStringLiteral("Saved as %1 %2..").arg(caption, stored.trimmed()),
                            basekit::KindInformation);
    return;
  }
  if (shown.trimmed().isEmpty() || stored.trimmed().isEmpty() || shown.trimmed() == stored.trimmed()) return;
  clsUtility::ShowMessage(QStringLiteral("Saved as %1 %2..").arg(caption, stored.trimmed()), basekit::KindInformation);
}
