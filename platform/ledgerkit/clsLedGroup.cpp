/*
 * Reads, looks up, stores and deletes one ledger group through stored procedures, and fetches
 * group lists. Load fills the fields and remembers the row's version; Save and Delete hand that
 * version over with the call, so an edit made elsewhere in between can be noticed. The calls share
 * errorText_, so read it right after the call it belongs to.
 */
#include "clsLedGroup.h"

#include "engine_call.h"

bool clsLedGroup::Load(const QString& cnn, int sno) {
  // The version has to be read before the fields. If another user saves in between, the fields are
  // newer than the version and a later Save finds a difference. The other way round, old fields
  // would go with a new version and the save would overwrite that change.
  db::RowVersions versions{{QStringLiteral("AccLedGrp_Master"), QStringLiteral("Led_GrpSno"), sno}};
  if (!db::readRowVersions(cnn, versions, errorText_)) return false;
  auto detail = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccLedGroupLoad"), {db::Value::integer(sno)},
                                         errorText_);
  if (!detail || detail->RecordCount() == 0) return false;
  detail->MoveFirst();
  grpSno_ = sno;
  grpName_ = detail->Fields(QStringLiteral("Led_GrpName")).toText();
  grpMName_ = detail->Fields(QStringLiteral("Led_GrpmName")).toText();
  grpAlias_ = detail->Fields(QStringLiteral("Led_GrpAlias")).toText();
  grpMAlias_ = detail->Fields(QStringLiteral("Led_GrpmAlias")).toText();
  grpUnder_ = detail->Fields(QStringLiteral("Led_GrpUnder")).toInt();
  grpNature_ = detail->Fields(QStringLiteral("GrpNature")).toInt();
  affectGP_ = detail->Fields(QStringLiteral("AffectGP")).toBool();
  getAddress_ = detail->Fields(QStringLiteral("GetAddress")).toBool();
  grpIndex_ = static_cast<qint16>(detail->Fields(QStringLiteral("Led_GrpSlno")).toInt());
  grpFixed_ = detail->Fields(QStringLiteral("Std_Flag")).toBool();
  // Set last, so a load that fails leaves the earlier fields and their version together.
  versions_ = std::move(versions);
  return true;
}

void clsLedGroup::LoadByName(const QString& mkey, const QString& cnn, bool& found, int* foundSno) {
  const auto result = ledgerkit::callValue(cnn, QStringLiteral("Stp_AccLedGroupFindByName"),
                                           {db::Value::text(mkey)}, errorText_);
  // A look-up that failed counts as found, with the server's text: the name is not known free.
  found = !result.ok || result.value != 0;
  if (foundSno) *foundSno = result.ok ? result.value : 0;
  // Written only when the look-up itself worked, so a failure keeps the server's text.
  if (result.ok && found) errorText_ = QStringLiteral("Group Name Already Exists..");
}

int clsLedGroup::Save(const QString& cnn, int& alterSno, int& result) {
  // The second value is a wanted key for an insert only: alterSno 0 with GrpSno 40 sends 0 and 40,
  // while altering group 7 sends 7 and 0.
  const auto call = ledgerkit::storeValue(
      cnn, QStringLiteral("Stp_AccLedGroupSave"),
      {db::Value::integer(alterSno), db::Value::integer(alterSno == 0 ? grpSno_ : 0), db::Value::text(grpName_),
       db::Value::text(grpMName_), db::Value::text(grpAlias_), db::Value::text(grpMAlias_),
       db::Value::integer(grpUnder_), db::Value::integer(grpNature_), db::Value::boolean(affectGP_),
       db::Value::boolean(getAddress_), db::Value::integer(grpIndex_), db::Value::boolean(grpFixed_)},
      errorText_, db::versionsToCompare(versions_, alterSno));
  result = call.ok ? call.value : 0;
  return result;
}

void clsLedGroup::Delete(const QString& cnn, int& sno, bool& ok) {
  // ok follows the call alone; the returned value is not looked at, unlike in clsLedger::Delete.
  ok = ledgerkit::storeValue(cnn, QStringLiteral("Stp_AccLedGroupDelete"), {db::Value::integer(sno)}, errorText_,
                             db::versionsToCompare(versions_, sno))
           .ok;
}

std::unique_ptr<db::Recordset> clsLedGroup::ListForPick(const QString& cnn, int& exceptSno, bool& withPrimary,
                                                        int& /*reserved*/) {
  // The balance sheet limit stays off here, and the reference arguments are only read, so the
  // caller's variables keep their values.
  return SelectionList(cnn, exceptSno, withPrimary, false);
}

std::unique_ptr<db::Recordset> clsLedGroup::SelectionList(const QString& cnn, int exceptSno, bool withPrimary,
                                                          bool balanceSheetOnly) {
  return ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccLedGroupPickList"),
      {db::Value::integer(exceptSno), db::Value::boolean(withPrimary), db::Value::boolean(balanceSheetOnly)},
      errorText_);
}

std::unique_ptr<db::Recordset> clsLedGroup::List(const QString& cnn, int sno) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccGroupList"), {db::Value::integer(sno)},
                                  errorText_);
}
