/*
 * Settles which voucher series an entry uses and how its number box should look. choose gives the
 * series number; show then loads that series for a date and turns its numbering method into a
 * Look. The loaded series stays in series_, where vchSeries lets the screen reach it.
 */
#include "entry_series.h"
#include "clsBranch.h"
#include "clsSettings.h"
#include "globals.h"
#include "product.h"

// Accounts type 1 with voucher type 5 gives LastSeriesSnoOrg(5), type 2 gives LastSeriesSnoSus(5),
// and any other type gives LastSeriesSno(5).
QString EntrySeries::rememberedKey(int accountsType, int vchType) {
  const QString stem = accountsType == 1   ? QStringLiteral("LastSeriesSnoOrg(")
                       : accountsType == 2 ? QStringLiteral("LastSeriesSnoSus(")
                                           : QStringLiteral("LastSeriesSno(");
  return stem + QString::number(vchType) + u')';
}

int EntrySeries::choose(const QString& section, int vchType, int series) {
  if (series == 0)
    series = clsSettings::GetValue(product::name(), section, rememberedKey(gAccountsType, vchType), 0).toInt();
  QString typeName;
  QString seriesName;
  series_.DefaultSeries(gCnnStr, vchType, series, gBranch->BranchSno(), gAccountsType, typeName, seriesName);
  return series;
}

void EntrySeries::readShowAhead(db::ReadsAhead& reads, int series, core::DayNumber date) {
  clsVchSeries::readLoadAhead(reads, gCnnStr, series, date);
}

EntrySeries::Look EntrySeries::show(int series, core::DayNumber date, const Loaded& loaded) {
  bool ok = false;
  series_.Load(gCnnStr, series, date, ok);
  // The three parts are joined without separators: prefix "A/", number 12 and suffix "/X" propose
  // "A/12/X".
  const QString proposal = series_.BillPrefix() + series_.NextNoText() + series_.BillSuffix();
  constexpr quint32 Red = 255;
  Look look;
  switch (series_.NumMethod()) {
    case Automatic:
      // An altered record keeps its serial only while both series and date match; changing either
      // brings the proposal.
      look.text = loaded.series == series && loaded.date == date ? loaded.serial : proposal;
      look.color = Red;
      look.locked = true;
      look.tabStop = false;
      break;
    case Manual:
      // text stays unset and the box unlocked, so the user types the number.
      look.serialFirst = true;
      break;
    case Semi:
      // Unlike Automatic, the date is not compared: moving a record to another day keeps its
      // serial.
      look.text = loaded.series == series ? loaded.serial : proposal;
      look.color = Red;
      look.locked = true;
      look.tabStop = false;
      break;
    // NoNumber ends here, as does any method value not listed above.
    default:
      look.visible = false;
      break;
  }
  return look;
}
