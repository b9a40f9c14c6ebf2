/*
 * Checks a login in two steps that share gCurUser and gUserSno: checkLoginName finds the user and
 * checkLoginPassword then tests the password against that user, so the name has to come first. The
 * password step asks LoginThrottle for a wait before it compares anything and reports the outcome
 * back to it. Both steps answer an empty text for a pass and the message to show for a refusal.
 */
#include "login_check.h"
#include <QSysInfo>
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "letters.h"
#include "login_throttle.h"
#include "password_hash.h"

namespace {

QString secondsText(int seconds) {
  return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

// who: the user's name as typed, or what is said of a name that is no user.
void logRefusedLogin(const QString& who, const QString& reason) {
  const QString when = LoginThrottle::shared().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // No box is asked for here: the person logging in gets the message the check returns, while the
  // log line holds the fuller reason.
  LogError(QStringLiteral("Login refused for %1 at %2 on %3: %4").arg(who, when, QSysInfo::machineHostName(), reason),
           QStringLiteral("frmLogin"), QStringLiteral("Login"), false);
}

QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// A name that is no user may be a password typed into the wrong box: only its length is kept.
QString unknownName(const QString& typed) {
  const int letters = basekit::letterCount(typed);
  return QStringLiteral("a name that is no user (%1 %2 typed)")
      .arg(letters)
      .arg(letters == 1 ? QStringLiteral("letter") : QStringLiteral("letters"));
}

// User 2 is compared with the open company's password. For others a user number of 0 is refused
// before any comparison.
bool passwordLetsIn(const clsAppUser& user, const QString& typed) {
  if (user.UserSno() == 2) return basekit::passwordMatches(gCompany->Password(), typed);
  return user.UserSno() != 0 && user.PasswordMatches(typed);
}

}  // namespace

QString checkLoginName(const QString& typed, const QString& lastAccepted) {
  const QString name = clsUtility::KeyText(typed);
  if (name.isEmpty()) return QStringLiteral("Empty User Name..");
  // Skips the look-up for a name already accepted. The text is compared exactly as typed, so a
  // change of case or an added blank looks the user up again. Both globals are tested because an
  // unknown name leaves an object in gCurUser with gUserSno at 0.
  if (typed == lastAccepted && gCurUser && gUserSno != 0) return {};
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = gCurUser->FindByName(gCnnStr, name);
  if (gUserSno == 0) {
    logRefusedLogin(unknownName(typed), QStringLiteral("no such user"));
    return QStringLiteral("Invalid User Name..");
  }
  // Users 1 and 2 pass here without their details being loaded or their status tested.
  if (gUserSno <= 2) return {};
  gCurUser->LoadDetails(gCnnStr, gUserSno);
  if (gCurUser->UserStatus() == 2) {
    logRefusedLogin(quotedName(typed), QStringLiteral("the user is not active"));
    // Dropping the user makes checkLoginPassword refuse whatever is typed and forces a new look-up
    // if the same name is entered again.
    gCurUser.reset();
    return QStringLiteral("This user not active..");
  }
  return {};
}

QString checkLoginPassword(const QString& typedName, const QString& typed) {
  if (!gCurUser) return QStringLiteral("Incorrect PassWord..");
  const LoginThrottle& throttle = LoginThrottle::shared();
  // The count goes by the found user's own name, not the typed text, so different spellings that
  // find one user share one count.
  const LoginThrottle::Login login{gCompany->MainCnnStr(), gCompany->No(), gCurUser->UserMName()};
  const LoginThrottle::Answer wait = throttle.secondsToWait(login);
  // The error is tested before the seconds, so a register that cannot be read refuses the login
  // instead of passing for no wait.
  if (!wait.error.isEmpty()) {
    logRefusedLogin(quotedName(typedName), QStringLiteral("the count of wrong passwords could not be read: ") + wait.error);
    return wait.error;
  }
  // This comes before the password is compared, so during a wait even the right password is
  // refused, and the try is not counted as another failure.
  if (wait.seconds > 0) {
    logRefusedLogin(quotedName(typedName), QStringLiteral("tried again before the wait was over"));
    return QStringLiteral("Too many wrong passwords: try again in %1..").arg(secondsText(wait.seconds));
  }
  if (passwordLetsIn(*gCurUser, typed)) {
    // A count that could not be cleared only makes a later wrong try wait sooner.
    if (const QString error = throttle.recordSuccess(login); !error.isEmpty())
      LogError(error, QStringLiteral("frmLogin"), QStringLiteral("Login"), false);
    return {};
  }
  // Logged before the failure is counted, so the wrong try is on record even if the register then
  // answers an error.
  logRefusedLogin(quotedName(typedName), QStringLiteral("wrong password"));
  const LoginThrottle::Answer next = throttle.recordFailure(login);
  if (!next.error.isEmpty()) return next.error;
  // No wait yet gives the plain message; an answer of 4 adds "Wait 4 seconds before the next try".
  if (next.seconds == 0) return QStringLiteral("Incorrect PassWord..");
  return QStringLiteral("Incorrect PassWord.. Wait %1 before the next try..").arg(secondsText(next.seconds));
}
