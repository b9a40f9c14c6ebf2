/*
 * Saves and loads the loan settings, a single row that all branches share, together with the photo
 * folder of one branch. Load replaces the fields only after both of its reads have succeeded, and
 * keeps the row version that Save later hands over for comparison.
 */
#include "clsLoanSetup.h"

#include "DbValue.h"
#include "read_ahead.h"

// Since the row is shared, saves from two branches can collide: if both loaded the same version
// and one save changes the row, the other no longer matches. The values go by position, in the
// order of the procedure's parameters.
int clsLoanSetup::Save(const QString& Cnnstr, int AlterSno) {
  return call_.transactional(
      Cnnstr, QStringLiteral("Stp_ColLoanSetupInsert"),
      {db::Value::integer(AlterSno), db::Value::boolean(allowOpening_),
       db::Value::boolean(useMultipleLoan_), db::Value::single(defaultInterest_),
       db::Value::single(defaultDocChg_), db::Value::smallInt(nippuDaily_),
       db::Value::smallInt(nippuWeekly_), db::Value::smallInt(nippuMonthly_),
       db::Value::smallInt(nippuBiWeekly_), db::Value::boolean(dueStartAsAdvance_),
       db::Value::text(imagePath_), db::Value::integer(loanLedgerGroupSno_),
       db::Value::integer(interestLedgerSno_), db::Value::integer(docChgLedgerSno_),
       db::Value::integer(defaultLedgerSno_), db::Value::integer(addLessLedgerSno_),
       db::Value::integer(excessLedgerSno_), db::Value::integer(branchSno_)},
      db::versionsToCompare(versions_, AlterSno));
}

namespace {
// The settings are one row, number 1 (the one every save names).
db::RowVersions settingsRow() { return {{QStringLiteral("ColLoanSetup"), QStringLiteral("LoanSetup_Sno"), 1}}; }
}  // namespace

// Must ask for the same reads as Load, in the same order.
void clsLoanSetup::readLoadAhead(db::ReadsAhead& reads, const QString& Cnnstr, int BranchSno) {
  db::readVersionsAhead(reads, Cnnstr, settingsRow());
  reads.call(Cnnstr, QStringLiteral("Stp_ColLoanSetupDisplay"), {db::Value::integer(BranchSno)});
}

bool clsLoanSetup::Load(const QString& Cnnstr, int BranchSno) {
  // The version is read before the settings, so a save landing between the two reads leaves an
  // older version here and shows up as a mismatch at the next Save.
  db::RowVersions versions = settingsRow();
  if (!call_.readVersions(Cnnstr, versions)) return false;
  auto rows = call_.rows(Cnnstr, QStringLiteral("Stp_ColLoanSetupDisplay"),
                         {db::Value::integer(BranchSno)});
  // A failed call and an empty answer both end here, before any field is touched.
  if (!rows || rows->RecordCount() == 0) return false;
  rows->MoveFirst();
  const auto field = [&](const char* name) { return rows->Fields(QLatin1String(name)); };
  allowOpening_ = field("AllowOpening").toBool();
  useMultipleLoan_ = field("UseMultipleLoan").toBool();
  // Narrowed to float, the width in which Save sends it back.
  defaultInterest_ = static_cast<float>(field("DefaultInterest").toDouble());
  defaultDocChg_ = static_cast<float>(field("DefaultDocChg").toDouble());
  // The four day counts are held as short and saved as smallInt, so they must lie within -32768 to
  // 32767.
  nippuDaily_ = static_cast<short>(field("CalcNippuAfterDaily").toInt());
  nippuWeekly_ = static_cast<short>(field("CalcNippuAfterWeekly").toInt());
  nippuMonthly_ = static_cast<short>(field("CalcNippuAfterMonthly").toInt());
  nippuBiWeekly_ = static_cast<short>(field("CalcNippuAfterBiWeekly").toInt());
  dueStartAsAdvance_ = field("DueStartAsAdvance").toBool();
  imagePath_ = field("ImagePath").toText();
  loanLedgerGroupSno_ = field("LoanLedGrpSno").toInt();
  loanLedgerGroupName_ = field("LoanLedGrpName").toText();
  interestLedgerSno_ = field("InterestLedSno").toInt();
  interestLedgerName_ = field("IntLed_Name").toText();
  docChgLedgerSno_ = field("DocChgLedSno").toInt();
  docChgLedgerName_ = field("DocLed_Name").toText();
  defaultLedgerSno_ = field("DefaultLedSno").toInt();
  defaultLedgerName_ = field("DefLed_Name").toText();
  addLessLedgerSno_ = field("AddLessLedSno").toInt();
  addLessLedgerName_ = field("AddLed_Name").toText();
  excessLedgerSno_ = field("ExcessLedSno").toInt();
  excessLedgerName_ = field("ExcessLed_Name").toText();
  // Taken from the row and not from the argument; this is the branch the next Save will name.
  branchSno_ = field("Branch_Sno").toInt();
  // Moved in only on success, so the version kept belongs to the settings now in the object.
  versions_ = std::move(versions);
  return true;
}
