#include "login_check.h"
#include <QSysInfo>
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "login_throttle.h"
#include "password_hash.h"

namespace {

QString secondsText(int seconds) {
  return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

void logRefusedLogin(const QString& name, const QString& reason) {
  const QString when = LoginThrottle::shared().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  LogError(QStringLiteral("Login refused for \"%1\" at %2 on %3: %4").arg(name, when, QSysInfo::machineHostName(), reason),
           QStringLiteral("frmLogin"), QStringLiteral("Login"), false);
}

bool passwordLetsIn(const clsAppUser& user, const QString& typed) {
  if (user.UserSno() == 2) return basekit::passwordMatches(gCompany->Password(), typed);
  return user.UserSno() != 0 && user.PasswordMatches(typed);
}

}  // namespace

QString checkLoginName(const QString& typed, const QString& lastAccepted) {
  const QString name = clsUtility::KeyText(typed);
  if (name.isEmpty()) return QStringLiteral("Empty User Name..");
  if (typed == lastAccepted && gCurUser && gUserSno != 0) return {};
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = gCurUser->FindByName(gCnnStr, name);
  if (gUserSno == 0) {
    logRefusedLogin(typed, QStringLiteral("no such user"));
    return QStringLiteral("Invalid User Name..");
  }
  if (gUserSno <= 2) return {};
  gCurUser->LoadDetails(gCnnStr, gUserSno);
  if (gCurUser->UserStatus() == 2) {
    logRefusedLogin(gCurUser->UserName(), QStringLiteral("the user is not active"));
    gCurUser.reset();
    return QStringLiteral("This user not active..");
  }
  return {};
}

QString checkLoginPassword(const QString& typed) {
  if (!gCurUser) return QStringLiteral("Incorrect PassWord..");
  LoginThrottle& throttle = LoginThrottle::shared();
  const QString name = gCurUser->UserMName();
  if (const int wait = throttle.secondsToWait(name); wait > 0) {
    logRefusedLogin(gCurUser->UserName(), QStringLiteral("tried again before the wait was over"));
    return QStringLiteral("Too many wrong passwords: try again in %1..").arg(secondsText(wait));
  }
  if (passwordLetsIn(*gCurUser, typed)) {
    throttle.recordSuccess(name);
    return {};
  }
  logRefusedLogin(gCurUser->UserName(), QStringLiteral("wrong password"));
  const int wait = throttle.recordFailure(name);
  if (wait == 0) return QStringLiteral("Incorrect PassWord..");
  return QStringLiteral("Incorrect PassWord.. Wait %1 before the next try..").arg(secondsText(wait));
}
