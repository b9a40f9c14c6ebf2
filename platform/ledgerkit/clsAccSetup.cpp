/*
 * Moves the company's accounts options between one database row and a set of flags. Load
 * overwrites all the flags and Save sends them all, so a screen that changes one option should
 * load first to keep the others.
 */
#include "clsAccSetup.h"

#include "engine_call.h"
#include "read_ahead.h"

void clsAccSetup::readLoadAhead(db::ReadsAhead& reads, const QString& cnn) {
  // Must name the same procedure with the same empty parameter list as Load, or the read sent
  // ahead would not be the one Load makes.
  reads.call(cnn, QStringLiteral("Stp_AccSetupLoad"), {});
}

bool clsAccSetup::Load(const QString& cnn, bool* ok) {
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccSetupLoad"), {}, errorText_);
  // A call that worked but found no row still counts as loaded, with all options false. A failed
  // call clears them as well, so check the result before a Save.
  const bool loaded = rows != nullptr;
  const bool has = loaded && rows->RecordCount() > 0;
  if (has) rows->MoveFirst();
  negativeCashWarning_ = has && rows->Fields(QStringLiteral("NegativeCashWarning")).toBool();
  billWiseDetails_ = has && rows->Fields(QStringLiteral("BillWiseDetails")).toBool();
  creditLimit_ = has && rows->Fields(QStringLiteral("CreditLimit")).toBool();
  useToBy_ = has && rows->Fields(QStringLiteral("UseToBy")).toBool();
  lineNarration_ = has && rows->Fields(QStringLiteral("LineNarration")).toBool();
  showCurBalance_ = has && rows->Fields(QStringLiteral("ShowCurBalance")).toBool();
  postDatedCheque_ = has && rows->Fields(QStringLiteral("PostDatedCheque")).toBool();
  chequeReturn_ = has && rows->Fields(QStringLiteral("ChequeReturn")).toBool();
  multiColorVch_ = has && rows->Fields(QStringLiteral("MultiColorVch")).toBool();
  inventoryLink_ = has && rows->Fields(QStringLiteral("InventoryLink")).toBool();
  singleEntry_ = has && rows->Fields(QStringLiteral("SingleEntry")).toBool();
  useColnDay_ = has && rows->Fields(QStringLiteral("UseColnDay")).toBool();
  multiBranch_ = has && rows->Fields(QStringLiteral("MultiBranch")).toBool();
  if (ok) *ok = loaded;
  return loaded;
}

void clsAccSetup::Save(const QString& cnn, int& row, bool& ok) {
  // The options go by position after the row number, in the order Load reads them; a new option
  // needs its place in both.
  ok = ledgerkit::callValue(cnn, QStringLiteral("Stp_AccSetupSave"),
                            {db::Value::integer(row), db::Value::boolean(negativeCashWarning_), db::Value::boolean(billWiseDetails_), db::Value::boolean(creditLimit_), db::Value::boolean(useToBy_), db::Value::boolean(lineNarration_), db::Value::boolean(showCurBalance_), db::Value::boolean(postDatedCheque_), db::Value::boolean(chequeReturn_), db::Value::boolean(multiColorVch_), db::Value::boolean(inventoryLink_), db::Value::boolean(singleEntry_), db::Value::boolean(useColnDay_), db::Value::boolean(multiBranch_)},
                            errorText_)
           .ok;
}

std::unique_ptr<db::Recordset> clsAccSetup::InvalidVouchers(const QString& cnn) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccSetupInvalidVouchers"), {}, errorText_);
}
