#include "login_check.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"

QString checkLoginName(const QString& typed, const QString& lastAccepted) {
  const QString name = clsUtility::KeyText(typed);
  if (name.isEmpty()) return QStringLiteral("Empty User Name..");
  if (typed == lastAccepted && gCurUser && gUserSno != 0) return {};
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = gCurUser->FindByName(gCnnStr, name);
  if (gUserSno == 0) return QStringLiteral("Invalid User Name..");
  if (gUserSno <= 2) return {};
  gCurUser->LoadDetails(gCnnStr, gUserSno);
  if (gCurUser->UserStatus() == 2) {
    gCurUser.reset();
    return QStringLiteral("This user not active..");
  }
  return {};
}

bool checkLoginPassword(const QString& typed) {
  if (!gCurUser) return false;
  const int user = gCurUser->UserSno();
  if (user == 2) return clsGenCompany::StoredPassword(typed) == gCompany->Password();
  if (user == 1)
    return !gCurUser->Password().isEmpty() &&
           clsUtility::NormText(typed) == clsUtility::NormText(gCurUser->Password());
  if (user >= 3) return clsUtility::NormText(gCurUser->Password()) == clsUtility::NormText(typed);
  return false;
}
