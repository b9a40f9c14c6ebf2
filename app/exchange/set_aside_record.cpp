/*
 * Writes one collection as a compact JSON object and reads it back. On the way out, amounts given
 * as written take the place of the parsed ones. On the way in, a line of the wrong shape gives
 * none, while a field that does not read stays in the collection at its default and is named in
 * `unread`. The two functions share nothing but the short field names, so a name changed in one
 * must change in the other.
 */
#include "set_aside_record.h"
#include <QJsonDocument>
#include <QJsonObject>
#include "amount_reader.h"

namespace exchange {

namespace {

QString dateText(core::DayNumber day) { return core::dayNumberToText(day); }

// An empty Default or Add/Less is 0, as the mobile file writes it.
void readInto(core::Money& into, const QString& written, const QString& name, QMap<QString, QString>& unread) {
  // A text that does not read leaves `into` untouched. An empty "Default" therefore stays 0 with
  // no entry, while an empty "Amount" is entered in `unread` with its reason.
  const core::AmountRead read = core::readAmount(written);
  if (read.reads())
    into = *read.amount;
  else if (read.fault != core::AmountFault::Empty || name == u"Amount")
    unread.insert(name, core::amountRefusal(read.fault, name, written));
}

}  // namespace

void readAmountsInto(KeptCollection& kept, const QString& amount, const QString& penalty, const QString& less) {
  readInto(kept.receipt.amount, amount, QStringLiteral("Amount"), kept.unread);
  // Only the amount keeps its written text; a Default or Add/Less that fails leaves just its
  // reason in `unread`.
  if (kept.unread.contains(QStringLiteral("Amount"))) kept.amountWritten = amount;
  readInto(kept.receipt.penalty, penalty, QStringLiteral("Default"), kept.unread);
  readInto(kept.receipt.less, less, QStringLiteral("Add/Less"), kept.unread);
}

QByteArray setAsideRecord(const IncomingReceipt& record, const std::optional<WrittenAmounts>& written,
                          const QString& sameLine) {
  // `written` replaces all three amounts together, so its caller fills in the ones that did read
  // as well. A date of 0 goes out as an empty text, which the reader takes back as 0 with "Date"
  // unread.
  QJsonObject object{{QStringLiteral("source"), record.source},
                     {QStringLiteral("loan"), record.loanKey},
                     {QStringLiteral("amount"), written ? written->amount : record.amount.toShortText()},
                     {QStringLiteral("default"), written ? written->penalty : record.penalty.toShortText()},
                     {QStringLiteral("less"), written ? written->less : record.less.toShortText()},
                     {QStringLiteral("date"), record.date == 0 ? QString() : dateText(record.date)},
                     {QStringLiteral("agent"), record.agentSno},
                     {QStringLiteral("ref"), record.refNo},
                     {QStringLiteral("bill"), record.billText}};
  if (record.shownAmount) object.insert(QStringLiteral("shown"), record.shownAmount->toShortText());
  if (!record.logNote.isEmpty()) object.insert(QStringLiteral("note"), record.logNote);
  // Written for telling lines apart in the file only: readSetAsideRecord does not take it back.
  if (!sameLine.isEmpty()) object.insert(QStringLiteral("line"), sameLine);
  // An untracked key is left out whole, and the reader then leaves the receipt's key at its
  // defaults.
  if (record.key.tracked())
    object.insert(QStringLiteral("key"), QJsonObject{{QStringLiteral("s"), record.key.source},
                                                     {QStringLiteral("o"), record.key.origin},
                                                     {QStringLiteral("n"), record.key.number},
                                                     {QStringLiteral("d"), dateText(record.key.date)},
                                                     {QStringLiteral("h"), record.key.digest},
                                                     {QStringLiteral("c"), record.key.occurrence}});
  // Compact form keeps the record on one line, since JSON escapes any line break inside a text.
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<KeptCollection> readSetAsideRecord(const QByteArray& line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(line, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject o = document.object();
  // A missing field is not a string either, so JSON without these two is refused here. An empty
  // date is still a string and passes.
  if (!o.value(QStringLiteral("amount")).isString() || !o.value(QStringLiteral("date")).isString()) return std::nullopt;
  KeptCollection kept;
  IncomingReceipt& r = kept.receipt;
  // A date that did not read is written empty: the person gives it before the line is loaded.
  const QString date = o.value(QStringLiteral("date")).toString();
  r.date = date.isEmpty() ? 0 : core::dayNumberFromText(date);
  // A negative day refuses the whole line, whereas the 0 of an empty date goes on as a field to
  // correct.
  if (r.date < 0 || !o.value(QStringLiteral("loan")).isString()) return std::nullopt;
  if (date.isEmpty()) kept.unread.insert(QStringLiteral("Date"), QStringLiteral("Date does not read"));
  readAmountsInto(kept, o.value(QStringLiteral("amount")).toString(), o.value(QStringLiteral("default")).toString(),
                  o.value(QStringLiteral("less")).toString());
  r.loanKey = o.value(QStringLiteral("loan")).toString();
  // Tested for presence so that a record without a shown amount reads back with none.
  if (o.contains(QStringLiteral("shown"))) r.shownAmount = core::readAmount(o.value(QStringLiteral("shown")).toString()).amount;
  r.agentSno = o.value(QStringLiteral("agent")).toInt();
  r.refNo = o.value(QStringLiteral("ref")).toString();
  r.billText = o.value(QStringLiteral("bill")).toString();
  r.source = o.value(QStringLiteral("source")).toString();
  r.logNote = o.value(QStringLiteral("note")).toString();
  const QJsonObject key = o.value(QStringLiteral("key")).toObject();
  if (!key.isEmpty()) {
    r.key.source = key.value(QStringLiteral("s")).toString();
    r.key.origin = key.value(QStringLiteral("o")).toString();
    r.key.number = key.value(QStringLiteral("n")).toString();
    r.key.date = core::dayNumberFromText(key.value(QStringLiteral("d")).toString());
    r.key.digest = key.value(QStringLiteral("h")).toString();
    // A key written without its count is taken as the first occurrence.
    r.key.occurrence = key.value(QStringLiteral("c")).toInt(1);
  }
  return kept;
}

}  // namespace exchange
