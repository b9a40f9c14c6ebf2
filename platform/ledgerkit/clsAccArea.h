#pragma once
// A collection area or area group of a branch; area 1 "Primary" is the root shown in every branch.
#include <memory>
#include <QString>
#include "row_version.h"
#include "Recordset.h"

class clsAccArea {
public:
  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }
  const QString& AreaName() const { return areaName_; }
  void setAreaName(const QString& value) { areaName_ = value; }
  const QString& AreaMName() const { return areaMName_; }
  void setAreaMName(const QString& value) { areaMName_ = value; }
  int UnderSno() const { return underSno_; }
  void setUnderSno(int value) { underSno_ = value; }
  const QString& UnderName() const { return underName_; }
  void setUnderName(const QString& value) { underName_ = value; }
  qint16 AreaSlno() const { return areaSlno_; }
  void setAreaSlno(qint16 value) { areaSlno_ = value; }
  int ColnWDay() const { return colnWDay_; }
  void setColnWDay(int value) { colnWDay_ = value; }
  QString ColnDayText() const;  // "Sunday" ... "Saturday", "" for 0
  bool IsGroup() const { return isGroup_; }
  void setIsGroup(bool value) { isGroup_ = value; }
  int AreaBranchSno() const { return areaBranchSno_; }
  void setAreaBranchSno(int value) { areaBranchSno_ = value; }
  const QString& ErrorText() const { return errorText_; }

  bool Load(const QString& cnn, int sno);
  // Found when an area of any branch has the match name.
  void LoadByName(const QString& mkey, const QString& cnn, bool& found);
  // The area of that match name in the branch (standard areas count everywhere), 0 when none.
  int ExistsByMName(const QString& cnn, const QString& mname, int branch);
  void IsInUse(int sno, const QString& cnn, bool& used);
  // alterSno 0 creates (a set AreaSno is the new key); result = the area's serial, 0 on refusal.
  int Save(const QString& cnn, int alterSno, int& result);
  void Delete(int sno, const QString& cnn, bool& ok);
  std::unique_ptr<db::Recordset> List(const QString& cnn, int areaSno, int branch);
  std::unique_ptr<db::Recordset> ListForPick(bool groupsOnly, int exceptSno, const QString& cnn,
                                             bool withAll, int branch);
  // Day_mName; the day name, the day number 1 (Sunday) to 7; " All Days" (0) first on request.
  static std::unique_ptr<db::Recordset> WeekDays(bool withAll);

  // The row's version as its load read it; a Save or Delete of that record compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

private:
  int areaSno_ = 0;
  QString areaName_;
  QString areaMName_;
  int underSno_ = 0;
  QString underName_;
  qint16 areaSlno_ = 0;
  int colnWDay_ = 0;
  bool isGroup_ = false;
  int areaBranchSno_ = 0;
  db::RowVersions versions_;
  QString errorText_;
};
