#include "clsGroupMaster.h"

#include "Command.h"

int clsGroupMaster::Save(const QString& Cnnstr) {
  db::Command command(Cnnstr);
  const int result = command.executeValue(
      QStringLiteral("Stp_ColGroupMasterInsert"),
      {db::Value::integer(sno_), db::Value::text(code_), db::Value::text(mCode_),
       db::Value::text(name_), db::Value::text(mName_), db::Value::text(printName_),
       db::Value::text(contact_), db::Value::text(address_[0]), db::Value::text(address_[1]),
       db::Value::text(address_[2]), db::Value::text(address_[3]), db::Value::text(address_[4]),
       db::Value::text(phone_), db::Value::boolean(isMain_), db::Value::tinyInt(status_)});
  sqlError_ = command.SQLError();
  return result;
}
