/*
 * Finds, loads, lists, saves and deletes users through stored procedures, leaving the reason for a
 * database failure in errorText_. For a login, FindByName fills the basic fields and the stored
 * password that PasswordMatches checks, and LoadDetails adds the security type, rights and
 * branches. For editing, Load reads the full record along with its row versions, which Save and
 * Delete later hand to the database layer for comparison. A newly typed password is held apart
 * from the stored one, so that an edit can leave the password alone.
 */
#include "clsAppUser.h"
#include "Command.h"
#include "clsUtility.h"
#include "password_hash.h"
#include "read_ahead.h"
#include "xml_documents.h"

namespace {

constexpr int MainBranch = 1;

bool isBuiltIn(int userSno) { return userSno == 1 || userSno == 2; }

// The alias gives this row the column names fillFromUserRow reads, so it serves for this statement
// and for Stp_GenUserRightsLoad alike. FindByName uses the one text both to read ahead and to
// execute.
const QString BuiltInUserRowSql = QStringLiteral(
    "SELECT User_SNo AS User_Sno, User_Name, User_mName, User_Pass, User_Status, Branch_Sno FROM GenUser_Table "
    "WHERE User_SNo = $1");

// The user's key: a company without a password logs in as Admin.
db::Params findParams(const QString& name) {
  // Built in one place so that the read ahead and FindByName itself pass identical parameters.
  const QString key = clsUtility::KeyText(name);
  return {db::Value::text(key.isEmpty() ? QStringLiteral("ADMIN") : key), db::Value::integer(0)};
}

clsPickList branchesFrom(db::Recordset& rows) {
  clsPickList list;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
    list.Add(rows.Fields("Branch_Sno").toInt(), rows.Fields("Branch_Code").toText(),
             rows.Fields("Branch_Name").toText(), rows.Fields("Branch_mCode").toText(),
             rows.Fields("Branch_mName").toText(), {}, {}, {}, {}, {}, {}, {}, 0, 1, {});
  return list;
}

}  // namespace

// The caller must already have moved to a row. Clearing password_ drops a password typed for an
// earlier user, which a later Save would otherwise store for this one.
void clsAppUser::fillFromUserRow(const db::Recordset& row) {
  userSno_ = row.Fields("User_Sno").toInt();
  userName_ = row.Fields("User_Name").toText();
  userMName_ = row.Fields("User_mName").toText();
  password_.clear();
  storedPassword_ = row.Fields("User_Pass").toText();
  userStatus_ = row.Fields("User_Status").toInt();
  userBranchSno_ = row.Fields("Branch_Sno").toInt();
}

void clsAppUser::readFindByNameAhead(db::ReadsAhead& reads, const QString& cnn, const QString& name) {
  reads.call(cnn, QStringLiteral("Stp_GetUserSno"), findParams(name));
}

int clsAppUser::FindByName(const QString& cnn, const QString& name) {
  errorText_.clear();
  // A new lookup never inherits the level of a user found before (a built-in's 0).
  securityType_ = clsSecurityType();
  db::Command command(cnn);
  const int number = command.executeValue(QStringLiteral("Stp_GetUserSno"), findParams(name));
  // 0 stands for a name not found as well as for a failed call; the text from SQLError is what
  // tells them apart.
  if (number == 0) {
    errorText_ = command.SQLError();
    return 0;
  }
  // A built-in user's own row goes with the read of its rights, which it has none of.
  db::ReadsAhead reads;
  if (isBuiltIn(number)) reads.statement(cnn, BuiltInUserRowSql, {db::Value::integer(number)});
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenUserRightsLoad"), {db::Value::integer(number)});
  if (!rows) {
    errorText_ = command.SQLError();
    return 0;
  }
  // The procedure returns a row per right with the user's own columns in each, so the first row is
  // enough here; LoadDetails walks the rest.
  if (rows->RecordCount() > 0) {
    rows->MoveFirst();
    fillFromUserRow(*rows);
  } else if (isBuiltIn(number)) {
    // The built-in users have no security type, so no rights row: their own row, password
    // included (Vorn logs in with it).
    rows = command.executeStatement(BuiltInUserRowSql, {db::Value::integer(number)});
    if (!rows) {
      errorText_ = command.SQLError();
      return 0;
    }
    // Returns 0 with errorText_ empty, as the branch for users without rights does. The fields of
    // an earlier lookup are left as they were, so callers must go by the return value.
    if (rows->RecordCount() == 0) return 0;
    rows->MoveFirst();
    fillFromUserRow(*rows);
  } else {
    return 0;  // no valid security type
  }
  if (isBuiltIn(number)) securityType_.setAccessLevel(0);
  return userSno_;
}

// Fills in the status, security type, rights and branches for the number passed in, and leaves the
// name and password fields alone. It returns nothing, so a caller learns of a failure from
// errorText_.
void clsAppUser::LoadDetails(const QString& cnn, int userSno) {
  errorText_.clear();
  securityType_ = clsSecurityType();
  securityType_.setAccessLevel(isBuiltIn(userSno) ? 0 : 1);  // no type loaded: never administrator
  db::Command command(cnn);
  if (auto rows = command.executeRecordset(QStringLiteral("Stp_GenUserRightsLoad"), {db::Value::integer(userSno)})) {
    if (rows->RecordCount() > 0) {
      rows->MoveFirst();
      userStatus_ = rows->Fields("User_Status").toInt();
      securityType_.setSecSno(rows->Fields("Security_Sno").toInt());
      securityType_.setSecName(rows->Fields("Security_Name").toText());
      securityType_.setSecMName(rows->Fields("Security_mName").toText());
      // Replaces the provisional level set at the top; when the read fails or has no rows, that
      // one stands.
      securityType_.setAccessLevel(rows->Fields("AccessLevel").toInt());
      // Rights are added in Rights_Sno order. A row with a null Rights_Name carries no right, so a
      // type that has none ends up with an empty list.
      rows->setSort(QStringLiteral("Rights_Sno"));
      for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
        if (!rows->Fields("Rights_Name").isNull())
          securityType_.Rights().Add(rows->Fields("Rights_Sno").toInt(), rows->Fields("Rights_Name").toText(),
                                     rows->Fields("Rights_mName").toText(), rows->Fields("HasRights").toBool());
    }
  } else {
    errorText_ = command.SQLError();
  }
  // Runs even when the rights read has failed. On failure branches_ keeps its earlier content, and
  // if both reads fail the text of this one is what remains.
  if (auto branches = command.executeRecordset(QStringLiteral("Stp_UserBranchList"), {db::Value::integer(userSno)}))
    branches_ = branchesFrom(*branches);
  else
    errorText_ = command.SQLError();
}

bool clsAppUser::Load(const QString& cnn, int alterSno) {
  errorText_.clear();
  // The versions are read before the record. If someone changes the row between the two reads, the
  // version held is the older one, so the comparison at save time can notice the change instead of
  // overwriting it.
  db::RowVersions versions{{QStringLiteral("GenUser_Table"), QStringLiteral("User_SNo"), alterSno}};
  if (!db::readRowVersions(cnn, versions, errorText_)) return false;
  db::Command command(cnn);
  auto user = command.executeRecordset(QStringLiteral("Stp_GenUserAlter"), {db::Value::integer(alterSno)});
  if (!user) {
    errorText_ = command.SQLError();
    return false;
  }
  if (user->RecordCount() == 0) {
    errorText_ = QStringLiteral("No User Found..");
    return false;
  }
  user->MoveFirst();
  userSno_ = user->Fields("User_SNo").toInt();
  userName_ = user->Fields("User_Name").toText();
  userMName_ = user->Fields("User_mName").toText();
  password_.clear();
  storedPassword_ = user->Fields("User_Pass").toText();
  userStatus_ = user->Fields("User_Status").toInt();
  fullName_ = user->Fields("User_FullName").toText();
  // Columns User_Add1 to User_Add5 land in address_[0] to address_[4].
  for (int i = 0; i < 5; ++i) address_[i] = user->Fields(QStringLiteral("User_Add%1").arg(i + 1)).toText();
  mobileNo_ = user->Fields("User_MobileNo").toText();
  emailId_ = user->Fields("User_EMail").toText();
  fingerMask_ = user->Fields("FingerMask").toInt();
  userBranchSno_ = user->Fields("Branch_Sno").toInt();
  securityType_ = clsSecurityType();
  securityType_.setSecSno(user->Fields("Security_Sno").toInt());
  securityType_.setSecName(user->Fields("Security_Name").toText());
  securityType_.setSecMName(user->Fields("Security_mName").toText());
  securityType_.setAccessLevel(user->Fields("AccessLevel").toInt());

  // Emptied first, so that a user without branches or templates does not keep those of the user
  // loaded before.
  branches_.reset();
  templates_.clear();
  // The procedure returns three result sets in a fixed order: the user, the branches, the
  // templates. The templates can be reached only through the branches set, even when that one has
  // no rows.
  if (auto branches = user->NextRecordset()) {
    if (branches->RecordCount() > 0) branches_ = branchesFrom(*branches);
    if (auto templates = branches->NextRecordset())
      for (templates->MoveFirst(); !templates->Eof(); templates->MoveNext())
        templates_.push_back({templates->Fields("MaskIndex").toInt(), templates->Fields("Template").value().toByteArray()});
  }
  // Stored only once the record has been read; a Load that fails earlier leaves the previous
  // versions in place.
  versions_ = std::move(versions);
  return true;
}

bool clsAppUser::PasswordMatches(const QString& typed) const { return basekit::passwordMatches(storedPassword_, typed); }

db::Value clsAppUser::passwordToStore(int alterSno) const {
  // The procedure keeps the stored password for a null.
  if (alterSno != 0 && password_.isEmpty()) return db::Value::null();
  // Reached for a new user, even with an empty password, and for an edit with a typed one. Since
  // Load clears password_, loading user 15 and saving without typing sends null instead.
  return db::Value::text(basekit::storedPasswordOf(password_));
}

// One row per branch, holding just its number; with no branches the procedure gets an empty text
// instead of a document without rows.
QString clsAppUser::BranchData() const {
  if (!branches_ || branches_->Count() == 0) return {};
  std::vector<basekit::XmlRow> rows;
  for (const clsBranch& branch : *branches_)
    rows.push_back({{{QStringLiteral("BranchSno"), QString::number(branch.BranchSno())}}});
  return basekit::rowsDocument(rows);
}

// Template bytes are binary, which XML text cannot carry, so they travel as Base64.
QString clsAppUser::TemplateData() const {
  if (templates_.empty()) return {};
  std::vector<basekit::XmlRow> rows;
  for (const basekit::UserTemplate& entry : templates_)
    rows.push_back({{{QStringLiteral("MaskIndex"), QString::number(entry.MaskIndex)},
                     {QStringLiteral("Template"), QString::fromLatin1(entry.Template.toBase64())}}});
  return basekit::rowsDocument(rows);
}

bool clsAppUser::Save(const QString& cnn, int alterSno) {
  errorText_.clear();
  // Checked before the database is touched, so one oversized template stops the whole save with
  // nothing written.
  for (const basekit::UserTemplate& entry : templates_) {
    if (entry.Template.size() > basekit::MaxTemplateBytes) {
      errorText_ = QStringLiteral("Template too long..");
      return false;
    }
  }
  // A user always has a home branch: the main branch unless one was chosen.
  const int homeBranch = userBranchSno_ ? userBranchSno_ : MainBranch;
  // Without a separate match name, the key form of the user name takes its place.
  const QString matchName = userMName_.isEmpty() ? clsUtility::KeyText(userName_) : userMName_;
  db::Command command(cnn);
  // Must come before executeValue, so that the versions from Load are on the command when it runs.
  command.setStores(db::versionsToCompare(versions_, alterSno));
  // Parameters go by position, so their order here has to follow the procedure's. An alterSno of 0
  // means a new user, and the result is the user's number, or 0 when nothing was saved.
  const int number = command.executeValue(
      QStringLiteral("Stp_GenUserInsert"),
      {db::Value::integer(alterSno), db::Value::text(userName_), db::Value::text(matchName),
       passwordToStore(alterSno), db::Value::integer(userStatus_),
       db::Value::text(fullName_), db::Value::text(address_[0]), db::Value::text(address_[1]),
       db::Value::text(address_[2]), db::Value::text(address_[3]), db::Value::text(address_[4]),
       db::Value::text(mobileNo_), db::Value::text(emailId_), db::Value::integer(fingerMask_),
       db::Value::integer(homeBranch), db::Value::integer(securityType_.SecSno()),
       db::Value::text(BranchData()), db::Value::text(TemplateData())});
  if (number == 0) {
    errorText_ = command.SQLError();
    return false;
  }
  userSno_ = number;
  return true;
}

// The caller owns the rows; a null result means the call failed and errorText_ says why.
std::unique_ptr<db::Recordset> clsAppUser::List(const QString& cnn, int branchSno) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenUserDisplay"),
                                       {db::Value::integer(0), db::Value::integer(branchSno)});
  errorText_ = command.SQLError();
  return rows;
}

void clsAppUser::Delete(int userSno, const QString& cnn, bool& ok) {
  db::Command command(cnn);
  command.setStores(db::versionsToCompare(versions_, userSno));
  // Exactly 1 counts as deleted; any other result sets ok to false and takes its text from
  // SQLError.
  ok = command.executeValue(QStringLiteral("Stp_GenUserDelete"), {db::Value::integer(userSno)}) == 1;
  errorText_ = ok ? QString() : command.SQLError();
}

// Hands the rows to the caller and leaves branches_ as it is, so a choice made from them has to be
// set on the user separately.
std::unique_ptr<db::Recordset> clsAppUser::BranchList(const QString& cnn, int userSno) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenUserBranchSelectionList"), {db::Value::integer(userSno)});
  errorText_ = command.SQLError();
  return rows;
}
