/*
 * Holds one agent's day as plain values and provides the collection that creates such records.
 * readUserDetail fills it from a machine frame: the date arrives at midnight, and the in and out
 * times arrive on day zero. A full moment therefore needs User_Date joined with the time part of
 * one of the other two.
 */
#pragma once
// An agent's day record, and its collection.
#include <QDateTime>
#include <QString>
#include <memory>
#include "Money.h"
#include "date_value.h"
#include "record_collection.h"

namespace handlink {

class clsUserDetail {
 public:
  const QString& User_Sno() const { return user_Sno_; }
  void setUser_Sno(const QString& value) { user_Sno_ = value; }
  core::Money User_Balance() const { return user_Balance_; }
  void setUser_Balance(core::Money value) { user_Balance_ = value; }
  const QDateTime& User_Date() const { return user_Date_; }
  void setUser_Date(const QDateTime& value) { user_Date_ = value; }
  const QDateTime& User_InTime() const { return user_InTime_; }
  void setUser_InTime(const QDateTime& value) { user_InTime_ = value; }
  const QDateTime& User_OutTime() const { return user_OutTime_; }
  void setUser_OutTime(const QDateTime& value) { user_OutTime_ = value; }

 private:
  QString user_Sno_;
  core::Money user_Balance_;
  // Unset dates hold midnight on day zero instead of an invalid QDateTime, the same value
  // ParseShortDate gives for a blank field.
  QDateTime user_Date_ = basekit::timeOnDayZero(QTime(0, 0));
  QDateTime user_InTime_ = basekit::timeOnDayZero(QTime(0, 0));
  QDateTime user_OutTime_ = basekit::timeOnDayZero(QTime(0, 0));
};

class clsUserDetails : public basekit::RecordCollection<clsUserDetail> {
 public:
  clsUserDetails() : RecordCollection("day record") {}
  std::shared_ptr<clsUserDetail> Add(const QString& User_Sno, core::Money User_Balance,
                                     const QDateTime& User_Date, const QDateTime& User_InTime,
                                     const QDateTime& User_OutTime,
                                     const QString& sKey = QString());
};

}  // namespace handlink
