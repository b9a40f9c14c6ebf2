#pragma once
// Wrong passwords slow the next try of the same name down: after five, each further try has
// to wait twice as long as the one before (1 s, 2 s, 4 s ... at most 30 s). A right password
// clears the count. Counted on this desk for as long as the program runs.
#include <functional>
#include <map>
#include <QDateTime>
#include <QString>

class LoginThrottle {
public:
  using Clock = std::function<QDateTime()>;

  static LoginThrottle& shared();
  // Tests set a clock of their own; without one the system's is used.
  void setClock(Clock clock) { clock_ = std::move(clock); }
  QDateTime now() const;

  // Seconds until the name may be tried again; 0 when it may be tried now.
  int secondsToWait(const QString& name) const;
  // A wrong password for the name; answers the seconds the next try has to wait.
  int recordFailure(const QString& name);
  void recordSuccess(const QString& name) { tries_.erase(name); }

private:
  struct Tries {
    int failures = 0;
    QDateTime nextTry;
  };
  std::map<QString, Tries> tries_;
  Clock clock_;
};
