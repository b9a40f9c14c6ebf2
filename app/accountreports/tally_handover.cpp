/*
 * Reads the accounts engine's lists row by row and adds each usable row to the matching collection
 * of the export object. Every hand-over function gives its main list to walk, which alone moves
 * that list, so a step may read the current row but must not move it. The bills are a second list
 * with its own cursor: for ledgers they are gathered by name beforehand, for vouchers they are
 * read in step with the lines. A voucher goes out only once the next one starts or the walk has
 * ended, because its lines must be complete first.
 */
#include "tally_handover.h"
#include <optional>
#include <tuple>
#include <QHash>

namespace accountreports {
namespace {

const QString Primary = QStringLiteral("Primary");

// The comparison is case-sensitive, so "primary" would go through as an ordinary parent name.
QString parentOf(const QString& name) { return name == Primary ? QString() : name; }

QString field(const db::Recordset& rs, const QString& name) { return rs.Fields(name).toText(); }

// Calls step for each row from the first, reporting its place.
void walk(db::Recordset& rs, const RowProgress& progress, const std::function<void()>& step) {
  const int rows = rs.RecordCount();
  int row = 0;
  if (rows > 0) rs.MoveFirst();
  while (!rs.Eof()) {
    step();
    // Runs after the step even when the step returned early, so skipped rows count too and the
    // last report is N of N.
    progress(++row, rows);
    rs.MoveNext();
  }
}

}  // namespace

void handOverGroups(db::Recordset& groups, clsTallyGroups& to, const RowProgress& progress) {
  walk(groups, progress, [&] {
    const int nature = groups.Fields(QStringLiteral("GrpNature")).toInt();
    // Leaves only this row: walk still reports it and moves on.
    if (nature < 1 || nature > 4) return;
    // The two flags tell the four natures apart: 1 gives false and false, 2 true and false, 3
    // false and true, 4 true and true.
    const bool firstFlag = nature == 2 || nature == 4;
    const bool secondFlag = nature >= 3;
    to.Add(field(groups, QStringLiteral("Led_GrpName")), field(groups, QStringLiteral("Led_GrpAlias")),
           parentOf(field(groups, QStringLiteral("Led_GrpUnderName"))), firstFlag, 0, secondFlag,
           groups.Fields(QStringLiteral("AffectGP")).toBool(), 0, 0, 0, QString());
  });
}

void handOverLedgers(db::Recordset& ledgers, db::Recordset& bills, int bookView, clsTallyLedgers& to,
                     const RowProgress& progress) {
  // Keyed by ledger name, so the bills may come in any order. Add is given pointers to the values
  // in this hash, so it must be filled before the walk and stay unchanged during it.
  QHash<QString, clsTallyBills> openingBills;
  if (bills.RecordCount() > 0) bills.MoveFirst();
  for (; !bills.Eof(); bills.MoveNext())
    openingBills[field(bills, QStringLiteral("Led_Name"))].Add(
        field(bills, QStringLiteral("Ref_Name")), QString(), bills.Fields(QStringLiteral("Bill_Date")).toDay(),
        bills.Fields(QStringLiteral("DueDays")).toInt(), bills.Fields(QStringLiteral("Pending")).toMoney());
  walk(ledgers, progress, [&] {
    core::Money opening = ledgers.Fields(QStringLiteral("Led_Opn")).toMoney();
    // With Led_Opn 100 and Sus_Opn 20, view 1 hands over 100 and every other view 120.
    if (bookView != 1) opening += ledgers.Fields(QStringLiteral("Sus_Opn")).toMoney();
    const QString name = field(ledgers, QStringLiteral("Led_Name"));
    const bool billWise = ledgers.Fields(QStringLiteral("Led_ByBill")).toBool();
    // constFind adds no entry for a ledger without bills; such a ledger gets a null pointer, as
    // does one that is not bill-wise even if bills carry its name.
    const auto found = openingBills.constFind(name);
    to.Add(name, field(ledgers, QStringLiteral("Led_Alias")), QString(), field(ledgers, QStringLiteral("Led_St")),
           parentOf(field(ledgers, QStringLiteral("Led_GrpName"))), billWise, 0, 0, opening,
           billWise && found != openingBills.constEnd() ? &found.value() : nullptr, QString(), QString(), QString());
  });
}

void handOverVchTypes(db::Recordset& types, clsTallyVchTypes& to, const RowProgress& progress) {
  walk(types, progress, [&] {
    // These values stand for every method number other than 0 and 2; only automatic numbering has
    // a beginning.
    QString method = QStringLiteral("Manual");
    QString beginning;
    switch (types.Fields(QStringLiteral("NumMethod")).toInt()) {
      case 0:
        method = QStringLiteral("Automatic");
        beginning = QStringLiteral("1");
        break;
      case 2:
        method = QStringLiteral("None");
        break;
      default:  // 1 manual, 3 semi: numbered by hand
        break;
    }
    const QString reference = field(types, QStringLiteral("VchType_Ref"));
    to.Add(field(types, QStringLiteral("VchType_Name")), QString(), field(types, QStringLiteral("Short_Name")),
           reference.isEmpty() ? QStringLiteral("Journal") : reference,
           types.Fields(QStringLiteral("Prefill")).toBool(), types.Fields(QStringLiteral("AllowDuplicate")).toBool(),
           method, beginning, QString());
  });
}

namespace {

QString billTypeOf(int adjNo) {
  switch (adjNo) {
    case 1: return QStringLiteral("New Ref");
    case 2: return QStringLiteral("Agst Ref");
    default: return QStringLiteral("On Account");
  }
}

// The bill rows beside the voucher lines: both lists come by date, voucher and row, so one walk
// over the bills serves the walk over the lines.
class LineBills {
public:
  // Keeps a reference and moves the caller's list, so the list must outlive this object and nobody
  // else may move it meanwhile.
  explicit LineBills(db::Recordset& bills) : bills_(bills) {
    if (bills_.RecordCount() > 0) bills_.MoveFirst();
  }
  // The rows of the line; rows of lines before it (cancelled or without an amount) are passed.
  clsTallyBills of(core::DayNumber date, int masSno, int rowNo) {
    clsTallyBills found;
    const Key line{date, masSno, rowNo};
    // Keys compare by date, then Mas_Sno, then RowNo. For line (d, 7, 2), a bill of (d, 7, 1) is
    // passed, both bills of (d, 7, 2) are taken, and (d, 7, 3) stops the loop and waits for a
    // later line. The cursor never goes back, so lines must be asked for in rising order.
    for (; !bills_.Eof() && keyOfRow() <= line; bills_.MoveNext()) {
      if (keyOfRow() < line) continue;
      found.Add(field(bills_, QStringLiteral("Ref_Name")), billTypeOf(bills_.Fields(QStringLiteral("AdjNo")).toInt()),
                0, bills_.Fields(QStringLiteral("DueDays")).toInt(), bills_.Fields(QStringLiteral("Amount")).toMoney());
    }
    return found;
  }

private:
  using Key = std::tuple<core::DayNumber, int, int>;
  Key keyOfRow() const {
    return {bills_.Fields(QStringLiteral("Vch_Date")).toDay(), bills_.Fields(QStringLiteral("Mas_Sno")).toInt(),
            bills_.Fields(QStringLiteral("RowNo")).toInt()};
  }
  db::Recordset& bills_;
};

}  // namespace

void handOverVouchers(db::Recordset& lines, db::Recordset& bills, clsTallyVouchers& to,
                      const RowProgress& progress) {
  LineBills lineBills(bills);
  struct Header {
    int masSno = 0;
    QString vchType;
    core::DayNumber date = 0;
    QString vchNo;
    QString narration;
  };
  // Empty until the first line with an amount, which makes the first handOver do nothing.
  std::optional<Header> current;
  clsTallyVchLines currentLines;
  const auto handOver = [&] {
    if (current)
      to.Add(current->vchType, current->date, current->date, 0, current->vchNo, current->narration, currentLines,
             QString());
  };
  walk(lines, progress, [&] {
    const core::Money debit = lines.Fields(QStringLiteral("Debit")).toMoney();
    const core::Money credit = lines.Fields(QStringLiteral("Credit")).toMoney();
    if (debit.isZero() && credit.isZero()) return;
    const int masSno = lines.Fields(QStringLiteral("Mas_Sno")).toInt();
    if (!current || current->masSno != masSno) {
      // Must come before current and currentLines are replaced, or the finished voucher would be
      // lost.
      handOver();
      current = Header{masSno, field(lines, QStringLiteral("VchType_Name")),
                       lines.Fields(QStringLiteral("Vch_Date")).toDay(), field(lines, QStringLiteral("Vch_No")),
                       field(lines, QStringLiteral("Vch_Remarks"))};
      currentLines = clsTallyVchLines();
    }
    // The date is the one kept from the voucher's first line with an amount, so it serves as the
    // key for all its lines.
    const clsTallyBills billsOfLine =
        lineBills.of(current->date, masSno, lines.Fields(QStringLiteral("RowNo")).toInt());
    // A debit of 50 goes out as -50 with the flag set, a credit of 50 as 50 without it.
    currentLines.Add(credit.isZero() ? -debit : credit, field(lines, QStringLiteral("Led_Name")), !debit.isZero(), 0,
                     QString(), billsOfLine.items().empty() ? nullptr : &billsOfLine);
  });
  // No further line follows the last voucher to push it out, so it is handed over here; after an
  // empty list this does nothing.
  handOver();
}

int percentHalfEven(int n, int total) {
  if (total <= 0) return 0;
  // Widened before multiplying, since 100 * n could overflow an int.
  const long long scaled = 100LL * n;
  long long quotient = scaled / total;
  const long long twiceRest = 2 * (scaled % total);
  // Comparing twice the rest with total finds the half without fractions. 1 of 8 is 12 rest 4, a
  // tie on an even 12, so 12; 3 of 8 is 37 rest 4, a tie on an odd 37, so 38; 2 of 3 is 66 rest 2,
  // above half, so 67.
  if (twiceRest > total || (twiceRest == total && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

}  // namespace accountreports
