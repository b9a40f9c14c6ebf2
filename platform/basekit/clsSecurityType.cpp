/*
 * Reads, lists, saves and deletes security types through stored procedures, with a new db::Command
 * for each call. Load fills the object and keeps the row versions it read. Save and Delete hand
 * those versions to their command, so a Load, or setRowVersions on a new object, comes first when
 * an existing type is changed. The next call replaces errorText_, so a caller reads it straight
 * after a failure.
 */
#include "clsSecurityType.h"
#include "Command.h"
#include "row_version.h"
#include "clsUtility.h"

bool clsSecurityType::Load(const QString& cnn, int secSno) {
  errorText_.clear();
  if (secSno == 0) return false;  // 0 would list every type
  // The versions are read before the row itself. A change made between the two reads then leaves
  // an older version in hand, not a newer version beside old data.
  db::RowVersions versions{{QStringLiteral("GenSecurity_Type"), QStringLiteral("Security_Sno"), secSno}};
  if (!db::readRowVersions(cnn, versions, errorText_)) return false;
  db::Command command(cnn);
  auto type = command.executeRecordset(QStringLiteral("Stp_GenSecurityTypeDisplay"), {db::Value::integer(secSno)});
  if (!type || type->RecordCount() == 0) {
    errorText_ = command.SQLError();
    return false;
  }
  type->MoveFirst();
  secSno_ = type->Fields("Security_Sno").toInt();
  secName_ = type->Fields("Security_Name").toText();
  secMName_ = type->Fields("Security_mName").toText();
  accessLevel_ = type->Fields("AccessLevel").toInt();

  rights_.Clear();
  auto rights = command.executeRecordset(QStringLiteral("Stp_GenSecurityTypeLoad"), {db::Value::integer(secSno)});
  if (!rights) {
    errorText_ = command.SQLError();
    return false;
  }
  rights->setSort(QStringLiteral("Rights_Sno"));
  for (rights->MoveFirst(); !rights->Eof(); rights->MoveNext()) {
    // A row with a null name adds no right; continue still reaches MoveNext in the loop header.
    if (rights->Fields("Rights_Name").isNull()) continue;
    rights_.Add(rights->Fields("Rights_Sno").toInt(), rights->Fields("Rights_Name").toText(),
                rights->Fields("Rights_mName").toText(), rights->Fields("HasRights").toBool());
  }
  versions_ = std::move(versions);
  return true;
}

void clsSecurityType::LoadByName(const QString& cnn, const QString& matchKey, bool& found) {
  db::Command command(cnn);
  const int result = command.executeValue(QStringLiteral("Stp_IsDuplicateSecurityType"), {db::Value::text(matchKey)});
  errorText_ = command.SQLError();
  found = result != 0 || !errorText_.isEmpty();
}

bool clsSecurityType::Save(const QString& cnn, int secSno) {
  db::Command command(cnn);
  command.setStores(db::versionsToCompare(versions_, secSno));
  // An unset match name is derived from the name for this call; secMName_ itself stays empty.
  const QString matchName = secMName_.isEmpty() ? clsUtility::KeyText(secName_) : secMName_;
  const int number = command.executeValue(
      QStringLiteral("Stp_GenSecurityTypeInsert"),
      {db::Value::integer(secSno), db::Value::text(secName_), db::Value::text(matchName),
       db::Value::integer(accessLevel_), db::Value::text(rights_.RightsData())});
  errorText_ = command.SQLError();
  // 0 is taken as failure and leaves secSno_ as it was; any other number becomes the object's own.
  if (number == 0) return false;
  secSno_ = number;
  return true;
}

std::unique_ptr<db::Recordset> clsSecurityType::List(const QString& cnn) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenSecurityTypeDisplay"), {db::Value::integer(0)});
  errorText_ = command.SQLError();
  return rows;
}

std::unique_ptr<db::Recordset> clsSecurityType::ListForPick(const QString& cnn) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_SecTypeSelectionList"), {});
  errorText_ = command.SQLError();
  return rows;
}

void clsSecurityType::Delete(int secSno, const QString& cnn, bool& ok) {
  db::Command command(cnn);
  command.setStores(db::versionsToCompare(versions_, secSno));
  // Just an answer of exactly 1 counts as deleted.
  ok = command.executeValue(QStringLiteral("Stp_GenSecurityTypeDelete"), {db::Value::integer(secSno)}) == 1;
  errorText_ = command.SQLError();
}
