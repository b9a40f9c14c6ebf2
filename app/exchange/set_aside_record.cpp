#include "set_aside_record.h"
#include <QJsonDocument>
#include <QJsonObject>

namespace exchange {

namespace {

QString dateText(core::DayNumber day) { return core::dayNumberToText(day); }

std::optional<core::Money> moneyOf(const QJsonValue& value) {
  return value.isString() ? core::Money::parse(value.toString()) : std::nullopt;
}

}  // namespace

QByteArray setAsideRecord(const IncomingReceipt& record) {
  QJsonObject object{{QStringLiteral("source"), record.source},
                     {QStringLiteral("loan"), record.loanKey},
                     {QStringLiteral("amount"), record.amount.toShortText()},
                     {QStringLiteral("default"), record.penalty.toShortText()},
                     {QStringLiteral("less"), record.less.toShortText()},
                     {QStringLiteral("date"), dateText(record.date)},
                     {QStringLiteral("agent"), record.agentSno},
                     {QStringLiteral("ref"), record.refNo},
                     {QStringLiteral("bill"), record.billText}};
  if (record.shownAmount) object.insert(QStringLiteral("shown"), record.shownAmount->toShortText());
  if (!record.logNote.isEmpty()) object.insert(QStringLiteral("note"), record.logNote);
  if (record.key.tracked())
    object.insert(QStringLiteral("key"), QJsonObject{{QStringLiteral("s"), record.key.source},
                                                     {QStringLiteral("o"), record.key.origin},
                                                     {QStringLiteral("n"), record.key.number},
                                                     {QStringLiteral("d"), dateText(record.key.date)},
                                                     {QStringLiteral("h"), record.key.digest},
                                                     {QStringLiteral("c"), record.key.occurrence}});
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<IncomingReceipt> readSetAsideRecord(const QByteArray& line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(line, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject o = document.object();
  IncomingReceipt r;
  const auto amount = moneyOf(o.value(QStringLiteral("amount")));
  const auto penalty = moneyOf(o.value(QStringLiteral("default")));
  const auto less = moneyOf(o.value(QStringLiteral("less")));
  r.date = core::dayNumberFromText(o.value(QStringLiteral("date")).toString());
  if (!amount || !penalty || !less || r.date < 0 || !o.value(QStringLiteral("loan")).isString()) return std::nullopt;
  r.loanKey = o.value(QStringLiteral("loan")).toString();
  r.amount = *amount;
  r.penalty = *penalty;
  r.less = *less;
  if (o.contains(QStringLiteral("shown"))) r.shownAmount = moneyOf(o.value(QStringLiteral("shown")));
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
    r.key.occurrence = key.value(QStringLiteral("c")).toInt(1);
  }
  return r;
}

}  // namespace exchange
