#pragma once
// The checks of the user entry boxes: login name, password, its confirmation and the
// security type.
#include <QString>

struct UserEntryBoxes {
  QString loginName;
  QString password;
  QString retyped;
  QString securityName;
  QString securityTag;  // the chosen type's number as text
  bool altering = false;  // an empty password then keeps the stored one
};

// The refusal of box 0 to 3 ("" when it passes); other boxes always pass.
QString userEntryRefusal(int box, const UserEntryBoxes& boxes);

constexpr int MaxPasswordLength = 15;
