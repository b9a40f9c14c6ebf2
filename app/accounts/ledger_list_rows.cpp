/*
 * Walks the ledger query once and builds the grid's rows together with their total. viewOpening
 * picks the amount for the book view, and that same amount goes into both the row and the total,
 * so the two agree.
 */
#include "ledger_list_rows.h"
#include <QStringList>
#include "Recordset.h"
#include "acc_amount_text.h"

core::Money viewOpening(core::Money original, core::Money suspense, int accountsType) {
  switch (accountsType) {
    case 1: return original;
    case 2: return suspense;
    default: return original + suspense;
  }
}

LedgerListRows ledgerListRows(db::Recordset& ledgers, int accountsType) {
  LedgerListRows list;
  // Counts repeated records too, so it can exceed the number of rows.
  list.records = ledgers.RecordCount();
  int previous = 0;
  for (ledgers.MoveFirst(); !ledgers.Eof(); ledgers.MoveNext()) {
    const int sno = ledgers.Fields(QStringLiteral("Led_Sno")).toInt();
    // Compares with the record just before, so a ledger's records must be adjacent: serials 5, 5,
    // 7, 5 would list 5 twice. Skipping here also keeps a repeated opening out of the total.
    if (sno == previous) continue;
    previous = sno;
    const core::Money opening = viewOpening(ledgers.Fields(QStringLiteral("OrgBal")).toMoney(),
                                            ledgers.Fields(QStringLiteral("SusBal")).toMoney(), accountsType);
    const int createType = ledgers.Fields(QStringLiteral("CreateType")).toInt();
    list.rows.push_back(
        {QStringList{QString::number(sno),
                     ledgers.Fields(QStringLiteral("Std_Flag")).toBool() ? QStringLiteral("True") : QStringLiteral("False"),
                     QString::number(createType), QStringLiteral(" "), ledgers.Fields(QStringLiteral("Led_Name")).toText(),
                     ledgers.Fields(QStringLiteral("Led_GrpName")).toText(), drCrText(opening, QStringLiteral("99,99,99,99,999.99"))}
             .join(u'\t'),
         createType != 1});
    list.total += opening;
  }
  return list;
}
