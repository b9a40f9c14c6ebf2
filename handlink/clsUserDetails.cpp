/*
 * Creates one day record from its five values, stored as given, and passes it with the key to the
 * base collection's append, returning that call's result.
 */
#include "clsUserDetails.h"

namespace handlink {

std::shared_ptr<clsUserDetail> clsUserDetails::Add(
    const QString& User_Sno, core::Money User_Balance, const QDateTime& User_Date,
    const QDateTime& User_InTime, const QDateTime& User_OutTime, const QString& sKey) {
  auto record = std::make_shared<clsUserDetail>();
  record->setUser_Sno(User_Sno);
  record->setUser_Balance(User_Balance);
  record->setUser_Date(User_Date);
  record->setUser_InTime(User_InTime);
  record->setUser_OutTime(User_OutTime);
  return append(record, sKey);
}

}  // namespace handlink
