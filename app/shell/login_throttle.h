#pragma once
// Wrong passwords slow the next try of the same user of the same company down: after five, each
// further try has to wait twice as long as the one before (1 s, 2 s, 4 s ... at most 30 s). A
// right password clears the count. The count lives in the register (its login procedures), so
// it holds at every desk and across restarts; the waits run on the server's clock.
#include <functional>
#include <QDateTime>
#include <QString>

class LoginThrottle {
public:
  using Clock = std::function<QDateTime()>;

  static LoginThrottle& shared();
  // Tests set a clock of their own, which the register then counts by too; without one the
  // desk's clock stamps the log and the server's clock times the waits.
  void setClock(Clock clock) { clock_ = std::move(clock); }
  QDateTime now() const;

  // Who is tried: the register's connection string, the company's number and the user's match
  // name (the built-in Admin for the company password).
  struct Login {
    QString registerCnn;
    int company = 0;
    QString name;
  };
  // Each answers the seconds to wait (0: may try now), or an error text when the register could
  // not be asked: a login is then refused.
  struct Answer {
    int seconds = 0;
    QString error;
  };
  // Before a try is checked.
  Answer secondsToWait(const Login& login) const;
  // A wrong password; the seconds the next try has to wait.
  Answer recordFailure(const Login& login) const;
  QString recordSuccess(const Login& login) const;

private:
  Answer ask(const QString& procedure, const Login& login) const;

  Clock clock_;
};
