#include "tally_handover.h"
#include <optional>

namespace accountreports {
namespace {

const QString Primary = QStringLiteral("Primary");

QString parentOf(const QString& name) { return name == Primary ? QString() : name; }

QString field(const db::Recordset& rs, const QString& name) { return rs.Fields(name).toText(); }

// Calls step for each row from the first, reporting its place.
void walk(db::Recordset& rs, const RowProgress& progress, const std::function<void()>& step) {
  const int rows = rs.RecordCount();
  int row = 0;
  if (rows > 0) rs.MoveFirst();
  while (!rs.Eof()) {
    step();
    progress(++row, rows);
    rs.MoveNext();
  }
}

}  // namespace

void handOverGroups(db::Recordset& groups, clsTallyGroups& to, const RowProgress& progress) {
  walk(groups, progress, [&] {
    const int nature = groups.Fields(QStringLiteral("GrpNature")).toInt();
    if (nature < 1 || nature > 4) return;
    const bool firstFlag = nature == 2 || nature == 4;
    const bool secondFlag = nature >= 3;
    to.Add(field(groups, QStringLiteral("Led_GrpName")), field(groups, QStringLiteral("Led_GrpAlias")),
           parentOf(field(groups, QStringLiteral("Led_GrpUnderName"))), firstFlag, 0, secondFlag,
           groups.Fields(QStringLiteral("AffectGP")).toBool(), 0, 0, 0, QString());
  });
}

void handOverLedgers(db::Recordset& ledgers, int bookView, clsTallyLedgers& to, const RowProgress& progress) {
  walk(ledgers, progress, [&] {
    core::Money opening = ledgers.Fields(QStringLiteral("Led_Opn")).toMoney();
    if (bookView != 1) opening += ledgers.Fields(QStringLiteral("Sus_Opn")).toMoney();
    to.Add(field(ledgers, QStringLiteral("Led_Name")), field(ledgers, QStringLiteral("Led_Alias")), QString(),
           field(ledgers, QStringLiteral("Led_St")), parentOf(field(ledgers, QStringLiteral("Led_GrpName"))), 0, 0, 0,
           opening, nullptr, QString(), QString(), QString());
  });
}

void handOverVchTypes(db::Recordset& types, clsTallyVchTypes& to, const RowProgress& progress) {
  walk(types, progress, [&] {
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

void handOverVouchers(db::Recordset& lines, clsTallyVouchers& to, const RowProgress& progress) {
  struct Header {
    int masSno = 0;
    QString vchType;
    core::DayNumber date = 0;
    QString vchNo;
    QString narration;
  };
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
      handOver();
      current = Header{masSno, field(lines, QStringLiteral("VchType_Name")),
                       lines.Fields(QStringLiteral("Vch_Date")).toDay(), field(lines, QStringLiteral("Vch_No")),
                       field(lines, QStringLiteral("Vch_Remarks"))};
      currentLines = clsTallyVchLines();
    }
    currentLines.Add(credit.isZero() ? -debit : credit, field(lines, QStringLiteral("Led_Name")), !debit.isZero(), 0,
                     QString());
  });
  handOver();
}

int percentHalfEven(int n, int total) {
  if (total <= 0) return 0;
  const long long scaled = 100LL * n;
  long long quotient = scaled / total;
  const long long twiceRest = 2 * (scaled % total);
  if (twiceRest > total || (twiceRest == total && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

}  // namespace accountreports
