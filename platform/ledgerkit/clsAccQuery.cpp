#include "clsAccQuery.h"

#include "engine_call.h"

void clsAccQuery::ProposedLedger(const QString& cnn, int ledSno, int vchType, int branch, int& nextSno,
                                 int& grpSno, bool& billByBill, QString& name, bool& isDebit) {
  auto rows = ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccQueryProposedLedger"),
      {db::Value::integer(ledSno), db::Value::integer(vchType), db::Value::integer(branch)}, errorText_);
  const bool found = rows && rows->RecordCount() > 0;
  if (found) rows->MoveFirst();
  nextSno = found ? rows->Fields(QStringLiteral("Led_Sno")).toInt() : 0;
  grpSno = found ? rows->Fields(QStringLiteral("Led_GrpSno")).toInt() : 0;
  billByBill = found && rows->Fields(QStringLiteral("Led_ByBill")).toBool();
  name = found ? rows->Fields(QStringLiteral("Led_Name")).toText() : QString();
  isDebit = found && rows->Fields(QStringLiteral("Is_Debit")).toBool();
}
