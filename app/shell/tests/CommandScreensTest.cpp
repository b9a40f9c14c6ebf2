// Menu commands against a real register and an open company: each built command opens its
// screen in the main window with the properties the dispatcher sets.
#include <QMdiArea>
#include <QMdiSubWindow>
#include "Mdi.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "frmCompany_Cre.h"
#include "frmSecurityType_Cre.h"
#include "frmUser_Cre.h"
#include "globals.h"
#include "shell_company_fixture.h"

namespace {

void click(const char* part1, const char* part2 = "", const char* part3 = "") {
  QString second = QString::fromLatin1(part2);
  QString third = QString::fromLatin1(part3);
  MenuClick(QString::fromLatin1(part1), second, third);
}

// The screens of that name open in the main window; closed ones awaiting deletion lose their
// delete-on-close mark and do not count.
QList<QWidget*> openScreens(const QString& name) {
  QList<QWidget*> screens;
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList()) {
    QWidget* screen = sub->widget();
    // A sub-window can be without a widget, so that is tested before the name and the attribute
    // are read.
    if (screen && screen->objectName() == name && screen->testAttribute(Qt::WA_DeleteOnClose) &&
        sub->isVisible())
      screens << screen;
  }
  return screens;
}

// Gives the number of the record an entry screen alters, with 0 for a new one. Other screens give
// -1, which can't match a row that is checked, since those expect 0 or more.
int alterSnoOf(QWidget* screen) {
  if (auto* company = qobject_cast<frmCompany_Cre*>(screen)) return company->AlterSno();
  if (auto* type = qobject_cast<frmSecurityType_Cre*>(screen)) return type->AlterSno();
  if (auto* user = qobject_cast<frmUser_Cre*>(screen)) return user->AlterSno();
  return -1;
}

class CommandScreens : public ShellCompanyTest {};

// The commands run one after another in the same main window, so each row also meets the screens
// that earlier rows left behind. The company opened here is the one the "Alt" row expects to
// alter, number 7.
TEST_F(CommandScreens, EachBuiltCommandOpensItsScreenOnceWithItsPropertiesAndClosesCompanySelection) {
  openSeventh(QString());
  struct Row {
    const char* part1;
    const char* part2;
    const char* part3;
    const char* screen;
    int alterSno = -1;  // entry screens: the record they alter
  };
  // The order matters. Repeated rows check that a second click adds no second screen, and "Cre"
  // followed by "Alt" checks that one company entry screen is left, now altering 7 instead of 0.
  const Row rows[] = {
      {"mComp", "Sel", "", "frmCompany_Sel"},       {"mComp", "Sel", "", "frmCompany_Sel"},
      {"mComp", "Cre", "", "frmCompany_Cre", 0},    {"mComp", "Alt", "", "frmCompany_Cre", 7},
      {"mComp", "Backup", "", "frmBackup"},         {"mComp", "Restore", "", "frmRestore"},
      {"mComp", "Server", "", "frmServerName"},     {"mFea", "GenSetup", "", "frmGenSetup"},
      {"mFea", "Service", "", "frmService"},        {"Period", "", "", "frmChangePeriod"},
      {"mFea", "Security", "Cre", "frmSecurityType_Cre", 0},
      {"mFea", "Security", "Dis", "frmSecurityType_Dis"},
      {"mFea", "User", "Cre", "frmUser_Cre", 0},    {"mFea", "User", "Dis", "frmUser_Dis"},
      {"mFea", "User", "Dis", "frmUser_Dis"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    // Raised again for each row, so finding it lowered shows that this very command did it.
    gReloadLists = true;
    click(row.part1, row.part2, row.part3);
    EXPECT_FALSE(gReloadLists);
    const QString name = QString::fromLatin1(row.screen);
    const QList<QWidget*> screens = openScreens(name);
    // Stops the test on a wrong count, because screens[0] is read next.
    ASSERT_EQ(screens.size(), 1);
    if (row.alterSno >= 0) {
      EXPECT_EQ(alterSnoOf(screens[0]), row.alterSno);
    }
    // The first two rows leave company selection open, so the "Cre" row after them proves the
    // closing; later rows prove that it stays closed.
    if (name != QLatin1String("frmCompany_Sel")) {
      EXPECT_TRUE(openScreens(QStringLiteral("frmCompany_Sel")).isEmpty());
    }
  }
}

}  // namespace
