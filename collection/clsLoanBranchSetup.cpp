/*
 * Writes a branch's photo folder through one stored procedure; AlterSno, not sno_, names the row.
 */
#include "clsLoanBranchSetup.h"

#include "DbValue.h"

int clsLoanBranchSetup::Save(const QString& Cnnstr, int AlterSno) {
  return call_.value(Cnnstr, QStringLiteral("Stp_ColLoanBranchSetupInsert"),
                     {db::Value::integer(AlterSno), db::Value::integer(branchSno_),
                      db::Value::text(imagePath_)});
}
