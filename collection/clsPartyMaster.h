#pragma once
// A party (borrower): an accounts ledger of the engine held together with its party row (ID,
// collection order, guarantor, photo, borrower group, branch). One save stores both.
#include <memory>
#include <QString>
#include "CollectionEnums.h"
#include "Recordset.h"
#include "clsGroupMaster.h"
#include "clsLedger.h"
#include "CallState.h"

class clsPartyMaster {
public:
  clsPartyMaster();

  int Sno() const { return sno_; }
  void setSno(int value) { sno_ = value; }
  const QString& ID() const { return id_; }
  void setID(const QString& value) { id_ = value.trimmed(); }
  const QString& mID() const { return mID_; }
  void setmID(const QString& value) { mID_ = value; }
  int IndexPos() const { return indexPos_; }
  void setIndexPos(int value) { indexPos_ = value; }
  const QString& Guarantor() const { return guarantor_; }
  void setGuarantor(const QString& value) { guarantor_ = value; }
  const QString& ImageFile() const { return imageFile_; }
  void setImageFile(const QString& value) { imageFile_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  int UserSno() const { return userSno_; }
  void setUserSno(int value) { userSno_ = value; }
  // Shared with whoever assigns them, never copied.
  const std::shared_ptr<clsLedger>& Ledger() const { return ledger_; }
  void setLedger(std::shared_ptr<clsLedger> value) { ledger_ = std::move(value); }
  const std::shared_ptr<clsGroupMaster>& Group() const { return group_; }
  void setGroup(std::shared_ptr<clsGroupMaster> value) { group_ = std::move(value); }

  // Key of the branch's party whose ID match key (or ledger match name) is mName; 0 for none.
  int GetPartySno(const QString& Cnnstr, const QString& mName, PartyFindUsingEnum FindUsing,
                  int BranchSno);
  // Picker rows of a branch (0 every branch), by ledger match name.
  std::unique_ptr<db::Recordset> SelectionList(const QString& Cnnstr, int BranchSno = 0);
  // Key of a party other than ExceptSno whose photo file is ImgFile (case ignored); 0 for none.
  // A look-up that could not run answers -1, with the server's text in SQLError.
  int ImageFileOwner(const QString& Cnnstr, const QString& ImgFile, int ExceptSno);
  // Stores the collection-order positions of the PartyData text.
  bool SaveIndexPos(const QString& Cnnstr, const QString& PartyData);
  // Stores the ledger and the party row (AlterSno 0 creates); the party key, or 0 with
  // SQLError. Sno is not changed.
  int Save(const QString& Cnnstr, int AlterSno);
  // Refused with "Having Loan.." while a loan names the party.
  bool Delete(const QString& Cnnstr, int Sno);
  // True, with "Party ID Alerady Exists.." in SQLError, when a party of the branch has the ID.
  bool IsDuplicatePartyID(const QString& Cnnstr, const QString& Party_mID, int BranchSno);
  // Party templates are not kept: always none, without a database call.
  std::unique_ptr<db::Recordset> GetPartyTemplates(const QString& Cnnstr, int PartySno = 0);
  // Fills the object from the party (its group and ledger, one address entry per row added
  // to the ledger's entries); false, with nothing changed, for 0 or a party not found.
  bool Load(const QString& Cnnstr, int AlterSno);
  // Party rows (one per address entry) matching every non-zero filter.
  std::unique_ptr<db::Recordset> Display(const QString& Cnnstr, int PartySno = 0, int AreaSno = 0,
                                         int BranchSno = 0);

  // The versions of the party row and its ledger row as Load read them; a Save or Delete of
  // that party compares them (db::RowVersion). A screen that saves through a new object hands
  // over the ones its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

  QString RecordsAffected() const { return call_.RecordsAffected(); }
  const QString& SQLError() const { return call_.SQLError(); }

private:
  int sno_ = 0;
  QString id_;
  QString mID_;
  int indexPos_ = 0;
  QString guarantor_;
  QString imageFile_;
  int branchSno_ = 0;
  int userSno_ = 0;
  std::shared_ptr<clsLedger> ledger_;
  std::shared_ptr<clsGroupMaster> group_;
  db::RowVersions versions_;
  db::CallState call_;
};
