#pragma once
// A ledger group of the chart of accounts; group 1 "Primary" is the whole book.
#include <memory>
#include <QString>
#include "row_version.h"
#include "Recordset.h"

class clsLedGroup {
public:
  int GrpSno() const { return grpSno_; }
  void setGrpSno(int value) { grpSno_ = value; }
  const QString& GrpName() const { return grpName_; }
  void setGrpName(const QString& value) { grpName_ = value; }
  const QString& GrpMName() const { return grpMName_; }
  void setGrpMName(const QString& value) { grpMName_ = value; }
  const QString& GrpAlias() const { return grpAlias_; }
  void setGrpAlias(const QString& value) { grpAlias_ = value; }
  const QString& GrpMAlias() const { return grpMAlias_; }
  void setGrpMAlias(const QString& value) { grpMAlias_ = value; }
  int GrpUnder() const { return grpUnder_; }
  void setGrpUnder(int value) { grpUnder_ = value; }
  int GrpNature() const { return grpNature_; }
  void setGrpNature(int value) { grpNature_ = value; }
  bool AffectGP() const { return affectGP_; }
  void setAffectGP(bool value) { affectGP_ = value; }
  bool GetAddress() const { return getAddress_; }
  void setGetAddress(bool value) { getAddress_ = value; }
  qint16 GrpIndex() const { return grpIndex_; }
  void setGrpIndex(qint16 value) { grpIndex_ = value; }
  bool GrpFixed() const { return grpFixed_; }
  void setGrpFixed(bool value) { grpFixed_ = value; }
  const QString& ErrorText() const { return errorText_; }

  bool Load(const QString& cnn, int sno);
  // foundSno, when given, receives the serial found (0 when none or when the look-up failed).
  void LoadByName(const QString& mkey, const QString& cnn, bool& found, int* foundSno = nullptr);
  // alterSno 0 inserts (a set GrpSno is the new key); result = the serial, 0 on refusal.
  int Save(const QString& cnn, int& alterSno, int& result);
  void Delete(const QString& cnn, int& sno, bool& ok);
  // Led_GrpmName; Led_GrpName, Led_GrpSno, GrpNature, GetAddress, AffectGP, Led_GrpLevel.
  std::unique_ptr<db::Recordset> ListForPick(const QString& cnn, int& exceptSno, bool& withPrimary,
                                             int& reserved);
  std::unique_ptr<db::Recordset> SelectionList(const QString& cnn, int exceptSno = 0,
                                               bool withPrimary = false, bool balanceSheetOnly = false);
  // Every group parents first from group 1 (sno 0), or that group, with its parent's name and level.
  std::unique_ptr<db::Recordset> List(const QString& cnn, int sno);

  // The row's version as its load read it; a Save or Delete of that record compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

private:
  int grpSno_ = 0;
  QString grpName_;
  QString grpMName_;
  QString grpAlias_;
  QString grpMAlias_;
  int grpUnder_ = 0;
  int grpNature_ = 0;
  bool affectGP_ = false;
  bool getAddress_ = false;
  qint16 grpIndex_ = 0;
  bool grpFixed_ = false;
  db::RowVersions versions_;
  QString errorText_;
};
