#pragma once
// Shell tests on the test server's register and company databases: the company tests' fixture
// (with its server-wide lock on the register) and the main window.
#include <functional>
#include <QTimer>
#include "company_fixture.h"

class ShellCompanyTest : public CompanyTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Stores company 7 of 2024 as company entry does, with this password (empty: none), and
  // opens it without a login.
  void openSeventh(const QString& password);
  // A user-level security type holding these rights; its number.
  int saveSecurityType(const QString& name, std::initializer_list<std::pair<const char*, bool>> rights);
  // A user of the open company; status 2 is inactive. Its number.
  int saveUser(const QString& name, const QString& password, int securityType, int status = 1);
  int saveBranch(const QString& code, const QString& name);
  // Closes every screen and lets the closed ones go.
  static void settle();
};

// Runs the steps on the dialog a modal wait shows (Dialog::current()) once it is up and active
// (keys reach only the focus of the active window, as for a person), at most once; nothing of
// it outlives this object, so a dialog that never came leaves no step behind.
template <class Dialog>
class WhenShown {
public:
  explicit WhenShown(std::function<void(Dialog&)> steps) : steps_(std::move(steps)) { poll(); }
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;

private:
  void poll() {
    QTimer::singleShot(5, &context_, [this] {
      Dialog* dialog = Dialog::current();
      if (dialog && dialog->isVisible() && dialog->isActiveWindow())
        steps_(*dialog);
      else
        poll();
    });
  }
  QObject context_;
  std::function<void(Dialog&)> steps_;
};
