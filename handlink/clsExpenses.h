/*
 * Holds one user's spending as three amounts and a total beside a time and a user serial, and
 * gathers such records in a keyed collection. The amounts are independent fields, so changing one
 * through its setter leaves the total as it was.
 */
#pragma once
// An agent's expense record, and its collection.
#include <QDateTime>
#include <QString>
#include <memory>
#include "Money.h"
#include "date_value.h"
#include "record_collection.h"

namespace handlink {

class clsExpense {
 public:
  const QDateTime& DateTime() const { return dateTime_; }
  void setDateTime(const QDateTime& value) { dateTime_ = value; }
  const QString& UserSno() const { return userSno_; }
  void setUserSno(const QString& value) { userSno_ = value; }
  core::Money Tea() const { return tea_; }
  void setTea(core::Money value) { tea_ = value; }
  core::Money Conveyance() const { return conveyance_; }
  void setConveyance(core::Money value) { conveyance_ = value; }
  core::Money Others() const { return others_; }
  void setOthers(core::Money value) { others_ = value; }
  core::Money Total() const { return total_; }
  void setTotal(core::Money value) { total_ = value; }

 private:
  // A record whose time is never set reads as midnight on basekit's day zero, not as the null
  // value of a default-constructed QDateTime.
  QDateTime dateTime_ = basekit::timeOnDayZero(QTime(0, 0));
  QString userSno_;
  core::Money tea_;
  core::Money conveyance_;
  core::Money others_;
  core::Money total_;
};

class clsExpenses : public basekit::RecordCollection<clsExpense> {
 public:
  clsExpenses() : RecordCollection("expense record") {}
  std::shared_ptr<clsExpense> Add(const QDateTime& DT, const QString& UserSno, core::Money Tea,
                                  core::Money Conveyance, core::Money Others, core::Money Total,
                                  const QString& sKey = QString());
};

}  // namespace handlink
