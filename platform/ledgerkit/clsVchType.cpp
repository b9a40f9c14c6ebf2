/*
 * Moves one voucher type between memory and the database through stored functions, and fetches
 * lists of types. Load fills the fields that Save later sends, and the setters can change them in
 * between. Each database call leaves its error text in the shared errorText_, so that text
 * describes the latest call.
 */
#include "clsVchType.h"

#include "engine_call.h"

bool clsVchType::Load(const QString& cnn, int sno) {
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVchTypeLoad"), {db::Value::integer(sno)},
                                       errorText_);
  // A failed call and an unknown serial both end here, with the fields still as they were.
  if (!rows || rows->RecordCount() == 0) return false;
  rows->MoveFirst();
  vchTypeSno_ = sno;
  vchTypeName_ = rows->Fields(QStringLiteral("VchType_Name")).toText();
  vchTypeMName_ = rows->Fields(QStringLiteral("VchType_mName")).toText();
  shortName_ = rows->Fields(QStringLiteral("Short_Name")).toText();
  vchClass_ = rows->Fields(QStringLiteral("VchClass")).toInt();
  vchNature_ = rows->Fields(QStringLiteral("VchType_Ref")).toText();
  return true;
}

void clsVchType::Save(const QString& cnn, int alterSno, int& newSno) {
  // The second argument carries a chosen key for a new type only: alterSno 0 with serial 12 sends
  // 0 and 12, while alterSno 5 sends 5 and 0.
  const auto result = ledgerkit::callValue(
      cnn, QStringLiteral("Stp_AccVchTypeSave"),
      {db::Value::integer(alterSno), db::Value::integer(alterSno == 0 ? vchTypeSno_ : 0),
       db::Value::text(vchTypeName_), db::Value::text(vchTypeMName_), db::Value::text(shortName_),
       db::Value::integer(vchClass_), db::Value::text(vchNature_), db::Value::boolean(false)},
      errorText_);
  newSno = result.ok ? result.value : 0;
}

std::unique_ptr<db::Recordset> clsVchType::ListForPick(const QString& cnn, int mode) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVchTypePickList"), {db::Value::integer(mode)},
                                  errorText_);
}

std::unique_ptr<db::Recordset> clsVchType::SelectionList(const QString& cnn, int mode) {
  return ListForPick(cnn, mode);
}

std::unique_ptr<db::Recordset> clsVchType::List(const QString& cnn, int mode) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVchTypeList"), {db::Value::integer(mode)},
                                  errorText_);
}
