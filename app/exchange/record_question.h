#pragma once
// The question the hand-held machine imports put about one record that fails a check or names
// no loan: Abort (abandon the whole import), Retry (look again) or Ignore (pass it over).
#include <QString>

namespace exchange {

enum class RecordAnswer { Abort, Retry, Ignore };

// A box titled `title` with `text`, the exclamation icon and Ignore as the default button: what
// is ignored is kept aside by the caller, so the default loses nothing.
RecordAnswer askAboutRecord(const QString& title, const QString& text);
// The text of a failed check: the check's text, the record ("Bill No: 1234", "Loan No: 7") with
// "...!", and "What to do..?" on a line of its own.
QString recordQuestionText(const QString& check, const QString& record);

}  // namespace exchange
