#include "amount_reader.h"
#include <QRegularExpression>

namespace core {

namespace {

// Sign, whole digits (plain, or grouped in threes, or in twos before the last three as Indian
// numbers are written; a first group never starts with 0, so "0,500" is no grouped number) and
// the decimals, all of the field.
const QRegularExpression& amountForm() {
  static const QRegularExpression form(QStringLiteral(
      "^([+-]?)([0-9]*|[1-9][0-9]{0,2}(?:,[0-9]{3})+|[1-9][0-9]?(?:,[0-9]{2})*,[0-9]{3})(?:\\.([0-9]*))?\\z"));
  return form;
}

QStringView withoutBlanks(QStringView field) {
  qsizetype from = 0, to = field.size();
  while (from < to && field[from] == u' ') ++from;
  while (to > from && field[to - 1] == u' ') --to;
  return field.sliced(from, to - from);
}

}  // namespace

AmountRead readAmount(QStringView field) {
  const QStringView text = withoutBlanks(field);
  if (text.isEmpty()) return {std::nullopt, AmountFault::Empty};
  const QRegularExpressionMatch match = amountForm().match(text.toString());
  if (!match.hasMatch()) return {std::nullopt, AmountFault::NotAnAmount};
  const QString whole = match.captured(2).remove(u',');
  QString decimals = match.captured(3);
  if (whole.isEmpty() && decimals.isEmpty()) return {std::nullopt, AmountFault::NotAnAmount};
  // Zeros after the second place change nothing ("1.500" is 1.50); any other digit there would
  // have to be rounded away.
  while (decimals.size() > 2 && decimals.endsWith(u'0')) decimals.chop(1);
  if (decimals.size() > 2) return {std::nullopt, AmountFault::MoreThanTwoDecimals};
  const std::optional<Money> amount =
      Money::parse(match.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + decimals + u'0');
  if (!amount) return {std::nullopt, AmountFault::TooLarge};
  return {amount, AmountFault::None};
}

QString amountFaultText(AmountFault fault) {
  switch (fault) {
    case AmountFault::None: return QString();
    case AmountFault::Empty: return QStringLiteral("Amount is empty..");
    case AmountFault::NotAnAmount: return QStringLiteral("Amount does not read..");
    case AmountFault::MoreThanTwoDecimals: return QStringLiteral("Amount has more than 2 decimals..");
    case AmountFault::TooLarge: return QStringLiteral("Amount is too large..");
  }
  return QString();
}

QString amountRefusal(AmountFault fault, const QString& fieldName, QStringView written) {
  QString text = amountFaultText(fault);
  text.chop(2);
  return text + QStringLiteral(": ") + fieldName + QStringLiteral(" \"") + written.toString() + u'"';
}

}  // namespace core
