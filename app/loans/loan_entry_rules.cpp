/*
 * Works out the loan entry's amounts, counts, due dates and refusals from box texts alone, keeping
 * no state between calls. Texts become numbers through amountOf and countOf, so every calculation
 * reads a box in the same way. Functions returning an optional give nothing when the inputs allow
 * no answer, and refusal functions give an empty text when the box passes.
 */
#include "loan_entry_rules.h"
#include <cmath>
#include "clsUtility.h"
#include "device_text.h"
#include "due_schedule.h"
#include "numeric_text.h"
#include "windows1252.h"

namespace loanentry {

core::Money amountOf(const QString& text) { return basekit::numericMoney(text); }

std::int64_t countOf(const QString& text) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
  const double value = std::nearbyint(basekit::numericValue(text));  // the default mode: halves to even
  // The negated test also catches NaN. Values too large for 64 bits are clamped here, because
  // casting them would be undefined.
  if (!(std::fabs(value) < 9e18)) return value < 0 ? INT64_MIN : INT64_MAX;
  return static_cast<std::int64_t>(value);
}

QString totalLoanText(const QString& principal, const QString& interest) {
  return (amountOf(principal) + amountOf(interest)).toText2();
}

QString netPayableText(bool opening, const QString& principal, const QString& total, const QString& charge) {
  return ((opening ? amountOf(total) : amountOf(principal)) - amountOf(charge)).toText2();
}

bool openingPaidExceedsTotal(const QString& total, const QString& paid) {
  return amountOf(total) - amountOf(paid) < core::Money();
}

std::optional<QString> dueAmountText(const QString& total, const QString& totalDues) {
  const std::int64_t dues = countOf(totalDues);
  if (dues == 0) return std::nullopt;
  return amountOf(total).dividedToCents(dues).toText2();
}

std::optional<QString> totalDuesText(const QString& total, const QString& dueAmount) {
  const core::Money due = amountOf(dueAmount);
  if (due.isZero()) return std::nullopt;
  // The quotient is rounded to a whole count: 1000 at 300 a due is 3.33, which gives 3 dues.
  return QString::number(amountOf(total).quotientHalfEven(due));
}

core::DayNumber dueStartsOn(core::DayNumber loanDate, int loanType, int gathDay, int interval) {
  return collection::firstDueDate(loanDate, loanType, gathDay, interval);
}

std::optional<core::DayNumber> matureOn(core::DayNumber dueStarts, int loanType, int gathDay, const QString& totalDues) {
  const std::int64_t dues = countOf(totalDues);
  // The upper bound also makes the cast to int below lossless.
  if (dues < 1 || dues > MostDues) return std::nullopt;
  return collection::lastDueDate(dueStarts, loanType, gathDay, static_cast<int>(dues));
}

std::optional<core::DayNumber> steppedDueStart(core::DayNumber dueStarts, int loanType, bool up,
                                               core::DayNumber loanDate) {
  if (loanType < 1 || loanType > 4) return std::nullopt;
  int ownWeekday = 0;
  // Weekly and bi-weekly loans share step kind 2, the other two types kind 1; the last argument
  // sets the direction.
  const core::DayNumber stepped = GetDueDate(dueStarts, loanType == 2 || loanType == 4 ? 2 : 1, ownWeekday, up ? 1 : -1);
  // Only a step back is held against the loan date, and landing exactly on that date is allowed.
  if (!up && stepped < loanDate) return std::nullopt;
  return stepped;
}

QString dueAmountRefusal(const QString& principal, const QString& interest, const QString& dueAmount) {
  const core::Money due = amountOf(dueAmount);
  if (due < core::Money::fromUnits(1)) return QStringLiteral("Invalid Due Amount..");
  // A due equal to the whole loan passes, so a loan may be repaid in a single due.
  if (amountOf(principal) + amountOf(interest) < due) return QStringLiteral("Due Amount exceed..");
  return {};
}

QString totalDuesRefusal(const QString& totalDues) {
  const std::int64_t dues = countOf(totalDues);
  return dues < 1 || dues > MostDues ? QStringLiteral("Invalid Tot Dues..") : QString();
}

QString emptyBoxRefusal(int box, const QString& text) {
  // The match key decides, not the raw text, so a text whose key comes out empty is refused as
  // well.
  if (!clsUtility::KeyText(text).isEmpty()) return {};
  switch (box) {
    case SerialBox: return QStringLiteral("Empty Serial No..");
    case PartyNameBox: return QStringLiteral("Empty Party Name..");
    case AreaBox: return QStringLiteral("Empty Area Name..");
    case PaidByBox: return QStringLiteral("Empty PayMode..");
    default: return {};
  }
}

QString serialRefusal(const QString& serial) {
  const QStringList letters = agentsync::lettersNotHeld(serial);
  if (letters.isEmpty()) return {};
  return QStringLiteral("The Collection Device cannot hold %1 in a Serial No: its day files name the Loan by it..")
      .arg(basekit::quotedLetters(letters));
}

}  // namespace loanentry
