/*
 * Puts four text values, just as given, into a new user record and returns what the base
 * collection's append gives for it.
 */
#include "clsUsers.h"

namespace handlink {

std::shared_ptr<clsUser> clsUsers::Add(const QString& UserSno, const QString& Name,
                                       const QString& PassWord, const QString& Level,
                                       const QString& sKey) {
  auto record = std::make_shared<clsUser>();
  record->setUserSno(UserSno);
  record->setName(Name);
  record->setPassWord(PassWord);
  record->setLevel(Level);
  return append(record, sKey);
}

}  // namespace handlink
