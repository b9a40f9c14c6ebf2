/*
 * Holds one area record in its fields and moves it to and from the database through named
 * procedures. Load fills the fields and keeps the row's versions; Save and Delete pass those
 * versions on, so that the record can be compared with what was read. The members that call the
 * engine share errorText_, so read it straight after the call it belongs to.
 */
#include "clsAccArea.h"

#include <QLocale>
#include "clsDialogs.h"
#include "engine_call.h"
#include "pick_rows.h"

QString clsAccArea::ColnDayText() const {
  // Numbers outside 1 to 7, such as 0 for no day, give an empty text. Day 1 becomes Qt's 7 and day
  // 7 becomes 6; the C locale keeps the names English.
  if (colnWDay_ < 1 || colnWDay_ > 7) return {};
  // 1 = Sunday; Qt counts Monday as 1 and Sunday as 7.
  return QLocale::c().standaloneDayName(colnWDay_ == 1 ? 7 : colnWDay_ - 1, QLocale::LongFormat);
}

bool clsAccArea::Load(const QString& cnn, int sno) {
  // The versions are read before the row. A change landing between the two reads then leaves an
  // old version beside new fields, which Save can notice; the other order would hide it.
  db::RowVersions versions{{QStringLiteral("AccArea_Master"), QStringLiteral("Area_Sno"), sno}};
  if (!db::readRowVersions(cnn, versions, errorText_)) return false;
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccAreaLoad"), {db::Value::integer(sno)},
                                       errorText_);
  // A failed call and an unknown serial both give false, and the fields keep what they held.
  if (!rows || rows->RecordCount() == 0) return false;
  rows->MoveFirst();
  areaSno_ = rows->Fields(QStringLiteral("Area_Sno")).toInt();
  areaName_ = rows->Fields(QStringLiteral("Area_Name")).toText();
  areaMName_ = rows->Fields(QStringLiteral("Area_mName")).toText();
  areaSlno_ = static_cast<qint16>(rows->Fields(QStringLiteral("Area_Slno")).toInt());
  underSno_ = rows->Fields(QStringLiteral("Area_Under")).toInt();
  underName_ = rows->Fields(QStringLiteral("Under_Name")).toText();
  colnWDay_ = rows->Fields(QStringLiteral("Coln_WDay")).toInt();
  isGroup_ = rows->Fields(QStringLiteral("IsGrp")).toBool();
  areaBranchSno_ = rows->Fields(QStringLiteral("Branch_Sno")).toInt();
  versions_ = std::move(versions);
  return true;
}

void clsAccArea::LoadByName(const QString& mkey, const QString& cnn, bool& found) {
  const auto result = ledgerkit::callValue(cnn, QStringLiteral("Stp_AccAreaFindByName"),
                                           {db::Value::text(mkey), db::Value::null()}, errorText_);
  // A look-up that failed counts as found, with the server's text: the name is not known free.
  found = !result.ok || result.value != 0;
  if (result.ok && found) errorText_ = QStringLiteral("Area Name Already Exists..");
}

int clsAccArea::ExistsByMName(const QString& cnn, const QString& mname, int branch) {
  return ledgerkit::callValue(cnn, QStringLiteral("Stp_AccAreaFindByName"),
                              {db::Value::text(mname), db::Value::integer(branch)}, errorText_)
      .value;
}

void clsAccArea::IsInUse(int sno, const QString& cnn, bool& used) {
  used = ledgerkit::callValue(cnn, QStringLiteral("Stp_AccAreaIsInUse"), {db::Value::integer(sno)},
                              errorText_)
             .value != 0;
}

int clsAccArea::Save(const QString& cnn, int alterSno, int& result) {
  // The first two values tell creating from altering: alterSno 0 with AreaSno 12 sends 0 and 12,
  // while alterSno 7 sends 7 and 0, so a preset key counts only when creating.
  const auto call = ledgerkit::storeValue(
      cnn, QStringLiteral("Stp_AccAreaSave"),
      {db::Value::integer(alterSno), db::Value::integer(alterSno == 0 ? areaSno_ : 0),
       db::Value::text(areaName_), db::Value::text(areaMName_), db::Value::integer(areaSlno_),
       db::Value::integer(underSno_), db::Value::integer(colnWDay_), db::Value::boolean(isGroup_),
       db::Value::integer(areaBranchSno_)},
      errorText_, db::versionsToCompare(versions_, alterSno));
  result = call.ok ? call.value : 0;
  return result;
}

void clsAccArea::Delete(int sno, const QString& cnn, bool& ok) {
  ok = ledgerkit::storeValue(cnn, QStringLiteral("Stp_AccAreaDelete"), {db::Value::integer(sno)}, errorText_,
                             db::versionsToCompare(versions_, sno))
           .ok;
}

std::unique_ptr<db::Recordset> clsAccArea::List(const QString& cnn, int areaSno, int branch) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccAreaList"),
                                  {db::Value::integer(areaSno), db::Value::integer(branch)}, errorText_);
}

std::unique_ptr<db::Recordset> clsAccArea::ListForPick(bool groupsOnly, int exceptSno, const QString& cnn,
                                                       bool withAll, int branch) {
  auto rows = ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccAreaPickList"),
      {db::Value::boolean(groupsOnly), db::Value::integer(exceptSno), db::Value::integer(branch)}, errorText_);
  if (!rows || !withAll) return rows;
  // The added row follows the column order of the pick list, so a column added there needs a value
  // here too.
  return ledgerkit::withFirstRow(*rows, {QString(), QStringLiteral(" All Areas"), 0, 0});
}

std::unique_ptr<db::Recordset> clsAccArea::WeekDays(bool withAll) {
  auto days = clsDialogs::WeekDayList();
  if (!days || !withAll) return days;
  return ledgerkit::withFirstRow(*days, {QString(), QStringLiteral(" All Days"), 0});
}
