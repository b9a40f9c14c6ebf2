/*
 * Stores a user's four text values and offers the collection that creates such records through
 * Add. The class serves both directions: userRecord writes one user into frame text, and readUsers
 * fills the collection from a received frame. The setters only store.
 */
#pragma once
// A user of the machine (an agent), and its collection.
#include <QString>
#include <memory>
#include "record_collection.h"

namespace handlink {

class clsUser {
 public:
  const QString& UserSno() const { return userSno_; }
  void setUserSno(const QString& value) { userSno_ = value; }
  const QString& Name() const { return name_; }
  void setName(const QString& value) { name_ = value; }
  const QString& PassWord() const { return passWord_; }
  void setPassWord(const QString& value) { passWord_ = value; }
  const QString& Level() const { return level_; }
  // The machine's record has one character for this.
  void setLevel(const QString& value) { level_ = value; }

 private:
  QString userSno_;
  QString name_;
  QString passWord_;
  QString level_;
};

class clsUsers : public basekit::RecordCollection<clsUser> {
 public:
  clsUsers() : RecordCollection("user") {}
  std::shared_ptr<clsUser> Add(const QString& UserSno, const QString& Name, const QString& PassWord,
                               const QString& Level, const QString& sKey = QString());
};

}  // namespace handlink
