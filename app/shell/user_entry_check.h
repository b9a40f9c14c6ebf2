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

// Said when the security type list would open empty (a new company has no type yet).
inline const QString NoSecurityTypeText =
    QStringLiteral("No Security Type is made yet: press Alt+C here to make one, then choose it..");

// The refusal of box 0 to 3 ("" when it passes); other boxes always pass.
QString userEntryRefusal(int box, const UserEntryBoxes& boxes);

constexpr int MaxPasswordLength = 15;
// The longest login name the user screen takes, and the company's password (Admin's login); the
// login dialog takes the longest of each.
constexpr int LongestUserName = 25;
constexpr int CompanyPasswordLength = 20;
constexpr int LongestPassword = MaxPasswordLength > CompanyPasswordLength ? MaxPasswordLength : CompanyPasswordLength;
