#include "clsLoanSetup.h"

#include "Command.h"

int clsLoanSetup::Save(const QString& Cnnstr, int AlterSno) {
  db::Command command(Cnnstr);
  const int result = command.executeValue(
      QStringLiteral("Stp_ColLoanSetupInsert"),
      {db::Value::integer(AlterSno), db::Value::boolean(allowOpening_),
       db::Value::boolean(useMultipleLoan_), db::Value::single(defaultInterest_),
       db::Value::single(defaultDocChg_), db::Value::smallInt(nippuDaily_),
       db::Value::smallInt(nippuWeekly_), db::Value::smallInt(nippuMonthly_),
       db::Value::smallInt(nippuBiWeekly_), db::Value::boolean(dueStartAsAdvance_),
       db::Value::text(imagePath_), db::Value::integer(loanLedgerGroupSno_),
       db::Value::integer(interestLedgerSno_), db::Value::integer(docChgLedgerSno_),
       db::Value::integer(defaultLedgerSno_), db::Value::integer(addLessLedgerSno_),
       db::Value::integer(excessLedgerSno_), db::Value::integer(branchSno_)});
  sqlError_ = command.SQLError();
  return result;
}
