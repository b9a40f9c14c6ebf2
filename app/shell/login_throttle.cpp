/*
 * Puts each question about a user's wrong passwords to a stored procedure in the register and
 * holds no count itself. secondsToWait and recordFailure go through ask, which sends company, name
 * and time; recordSuccess sends no time and hands back just the error text.
 */
#include "login_throttle.h"

#include "Command.h"

LoginThrottle& LoginThrottle::shared() {
  static LoginThrottle throttle;
  return throttle;
}

QDateTime LoginThrottle::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

LoginThrottle::Answer LoginThrottle::ask(const QString& procedure, const Login& login) const {
  // Null stands for no clock set here, leaving the time to the server; a test clock's time is sent
  // as ISO text with milliseconds.
  const db::Value time = clock_ ? db::Value::text(clock_().toString(Qt::ISODateWithMs)) : db::Value::null();
  db::Command command(login.registerCnn);
  Answer answer;
  answer.seconds = command.executeValue(procedure, {db::Value::integer(login.company), db::Value::text(login.name), time});
  // Callers must look at this before the seconds, which mean nothing after a failed call.
  answer.error = command.SQLError();
  return answer;
}

LoginThrottle::Answer LoginThrottle::secondsToWait(const Login& login) const {
  return ask(QStringLiteral("Stp_LoginWait"), login);
}

LoginThrottle::Answer LoginThrottle::recordFailure(const Login& login) const {
  return ask(QStringLiteral("Stp_LoginFailed"), login);
}

QString LoginThrottle::recordSuccess(const Login& login) const {
  db::Command command(login.registerCnn);
  command.executeValue(QStringLiteral("Stp_LoginPassed"), {db::Value::integer(login.company), db::Value::text(login.name)});
  return command.SQLError();
}
