#pragma once
// A user of the program with its security type, branches and finger templates, through the
// general procedures (one connection per call). The password is stored as a one-way hash
// (password_hash.h): a loaded user holds the hash to check a typed password against, never
// the password itself.
#include <memory>
#include <optional>
#include <QString>
#include "DbValue.h"
#include "Recordset.h"
#include "clsPickList.h"
#include "clsSecurityType.h"
#include "row_version.h"
#include "user_templates.h"

namespace db {
class ReadsAhead;
}

class clsAppUser {
public:
  int UserSno() const { return userSno_; }
  void setUserSno(int v) { userSno_ = v; }
  const QString& UserName() const { return userName_; }
  void setUserName(const QString& v) { userName_ = v; }
  const QString& UserMName() const { return userMName_; }
  void setUserMName(const QString& v) { userMName_ = v; }
  // The password Save stores, as typed; empty on an alteration keeps the stored one.
  const QString& Password() const { return password_; }
  void setPassword(const QString& v) { password_ = v; }
  // Whether the typed text is the stored password of the user found or loaded.
  bool PasswordMatches(const QString& typed) const;
  int UserStatus() const { return userStatus_; }  // 1 active, 2 inactive
  void setUserStatus(int v) { userStatus_ = v; }
  const QString& FullName() const { return fullName_; }
  void setFullName(const QString& v) { fullName_ = v; }
  const QString& Address1() const { return address_[0]; }
  void setAddress1(const QString& v) { address_[0] = v; }
  const QString& Address2() const { return address_[1]; }
  void setAddress2(const QString& v) { address_[1] = v; }
  const QString& Address3() const { return address_[2]; }
  void setAddress3(const QString& v) { address_[2] = v; }
  const QString& Address4() const { return address_[3]; }
  void setAddress4(const QString& v) { address_[3] = v; }
  const QString& Address5() const { return address_[4]; }
  void setAddress5(const QString& v) { address_[4] = v; }
  const QString& MobileNo() const { return mobileNo_; }
  void setMobileNo(const QString& v) { mobileNo_ = v; }
  const QString& EmailId() const { return emailId_; }
  void setEmailId(const QString& v) { emailId_ = v; }
  int FingerMask() const { return fingerMask_; }
  void setFingerMask(int v) { fingerMask_ = v; }
  const basekit::UserTemplates& Templates() const { return templates_; }
  void setTemplates(basekit::UserTemplates v) { templates_ = std::move(v); }
  const std::optional<clsPickList>& Branches() const { return branches_; }
  void setBranches(std::optional<clsPickList> v) { branches_ = std::move(v); }
  int UserBranchSno() const { return userBranchSno_; }  // home branch
  void setUserBranchSno(int v) { userBranchSno_ = v; }
  clsSecurityType& SecurityType() { return securityType_; }
  const clsSecurityType& SecurityType() const { return securityType_; }
  const QString& ErrorText() const { return errorText_; }

  // The user's number for a login name (an empty name is "Admin"), 0 when not found.
  // The first read of FindByName, sent ahead (db::ReadsAhead).
  static void readFindByNameAhead(db::ReadsAhead& reads, const QString& cnn, const QString& name);
  int FindByName(const QString& cnn, const QString& name);
  // Status, security type with its rights, and branches.
  void LoadDetails(const QString& cnn, int userSno);
  bool Load(const QString& cnn, int alterSno);
  // Inserts (alterSno 0) or alters; UserSno takes the number.
  bool Save(const QString& cnn, int alterSno);
  std::unique_ptr<db::Recordset> List(const QString& cnn, int branchSno);
  void Delete(int userSno, const QString& cnn, bool& ok);
  // Pick-list shape: Branch_mName, Branch_Name, Branch_Sno.
  std::unique_ptr<db::Recordset> BranchList(const QString& cnn, int userSno);

  // The documents Save hands to the procedure ("" when there is nothing to send).
  QString BranchData() const;
  QString TemplateData() const;

  // The user row's version as Load read it; a Save or Delete of that user compares it
  // (db::RowVersion).
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

private:
  // The user columns of a rights row or of the user's own row.
  void fillFromUserRow(const db::Recordset& row);
  db::Value passwordToStore(int alterSno) const;

  int userSno_ = 0;
  QString userName_, userMName_, password_;
  QString storedPassword_;
  int userStatus_ = 0;
  QString fullName_;
  QString address_[5];
  QString mobileNo_, emailId_;
  int fingerMask_ = 0;
  basekit::UserTemplates templates_;
  std::optional<clsPickList> branches_;
  int userBranchSno_ = 0;
  clsSecurityType securityType_;
  db::RowVersions versions_;
  QString errorText_;
};
