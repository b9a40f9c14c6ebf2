#pragma once
// A branch record, loaded and saved through the general procedures (one connection per call).
#include <memory>
#include <QString>
#include "Recordset.h"
#include "row_version.h"

namespace db {
class ReadsAhead;
}

class clsBranch {
public:
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int v) { branchSno_ = v; }
  const QString& BranchCode() const { return branchCode_; }
  void setBranchCode(const QString& v) { branchCode_ = v; }
  const QString& BranchMCode() const { return branchMCode_; }
  void setBranchMCode(const QString& v) { branchMCode_ = v; }
  const QString& BranchName() const { return branchName_; }
  void setBranchName(const QString& v) { branchName_ = v; }
  const QString& BranchMName() const { return branchMName_; }
  void setBranchMName(const QString& v) { branchMName_ = v; }
  const QString& BranchPrintName() const { return branchPrintName_; }
  void setBranchPrintName(const QString& v) { branchPrintName_ = v; }
  const QString& BranchAddress1() const { return address_[0]; }
  void setBranchAddress1(const QString& v) { address_[0] = v; }
  const QString& BranchAddress2() const { return address_[1]; }
  void setBranchAddress2(const QString& v) { address_[1] = v; }
  const QString& BranchAddress3() const { return address_[2]; }
  void setBranchAddress3(const QString& v) { address_[2] = v; }
  const QString& BranchAddress4() const { return address_[3]; }
  void setBranchAddress4(const QString& v) { address_[3] = v; }
  const QString& BranchAddress5() const { return address_[4]; }
  void setBranchAddress5(const QString& v) { address_[4] = v; }
  const QString& BranchPhone() const { return branchPhone_; }
  void setBranchPhone(const QString& v) { branchPhone_ = v; }
  int BranchLedSno() const { return branchLedSno_; }
  void setBranchLedSno(int v) { branchLedSno_ = v; }
  const QString& BranchLedName() const { return branchLedName_; }
  void setBranchLedName(const QString& v) { branchLedName_ = v; }
  bool IsMain() const { return isMain_; }
  void setIsMain(bool v) { isMain_ = v; }
  int BranchStatus() const { return branchStatus_; }
  void setBranchStatus(int v) { branchStatus_ = v; }
  const QString& ErrorText() const { return errorText_; }

  // Fills every field from Stp_GenBranchDisplay; branch 0 is never found.
  void Load(const QString& cnn, int branchSno, bool& found);
  // The reads Load makes, and those of a branch choice (List and ListForPick of every
  // branch), sent ahead (db::ReadsAhead).
  static void readLoadAhead(db::ReadsAhead& reads, const QString& cnn, int branchSno);
  static void readChoiceListsAhead(db::ReadsAhead& reads, const QString& cnn);
  // found when the match key is taken (or the test itself failed); then also loads that branch.
  void LoadByName(const QString& cnn, const QString& key, bool& found);
  // Inserts (BranchSno 0) or alters; the branch number, 0 on failure with ErrorText.
  int Save(const QString& cnn);
  int Save(const QString& cnn, int alterSno);
  std::unique_ptr<db::Recordset> List(const QString& cnn, int branchSno);
  // Pick-list shape; withAll adds a first row "All Branches" with number 0.
  std::unique_ptr<db::Recordset> ListForPick(const QString& cnn, bool withAll, int exceptSno);
  bool Delete(const QString& cnn, int branchSno, bool deleteAnyway);
  // The row's version as Load read it; a Save or Delete of that branch compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

private:
  void fillFrom(const db::Recordset& row);

  int branchSno_ = 0;
  QString branchCode_, branchMCode_, branchName_, branchMName_, branchPrintName_;
  QString address_[5];
  QString branchPhone_;
  int branchLedSno_ = 0;
  QString branchLedName_;
  bool isMain_ = false;
  int branchStatus_ = 1;
  db::RowVersions versions_;
  QString errorText_;
};
