#pragma once
// A security type with its rights, through the general procedures (one connection per call).
#include <memory>
#include <QString>
#include "Recordset.h"
#include "clsRights.h"
#include "row_version.h"

class clsSecurityType {
public:
  int SecSno() const { return secSno_; }
  void setSecSno(int v) { secSno_ = v; }
  const QString& SecName() const { return secName_; }
  void setSecName(const QString& v) { secName_ = v; }
  const QString& SecMName() const { return secMName_; }
  void setSecMName(const QString& v) { secMName_ = v; }
  int AccessLevel() const { return accessLevel_; }  // 1 User, 0 Administrator
  void setAccessLevel(int v) { accessLevel_ = v; }
  clsRights& Rights() { return rights_; }
  const clsRights& Rights() const { return rights_; }
  const QString& ErrorText() const { return errorText_; }

  // The type, then its rights in Rights_Sno order; type 0 or no such type: False.
  bool Load(const QString& cnn, int secSno);
  // found when the match key is taken, or the test itself failed (fail closed).
  void LoadByName(const QString& cnn, const QString& matchKey, bool& found);
  // The type and all its rights in one call; SecSno takes the number.
  bool Save(const QString& cnn, int secSno);
  std::unique_ptr<db::Recordset> List(const QString& cnn);
  std::unique_ptr<db::Recordset> ListForPick(const QString& cnn);
  void Delete(int secSno, const QString& cnn, bool& ok);

  // The row's version as Load read it; a Save or Delete of that type compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

private:
  int secSno_ = 0;
  QString secName_;
  QString secMName_;
  int accessLevel_ = 1;
  clsRights rights_;
  db::RowVersions versions_;
  QString errorText_;
};
