#include "startup.h"
#include <QApplication>
#include <QPointer>
#include <exception>
#include "Mdi.h"
#include "busy_pointer.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsMenu.h"
#include "command_dispatcher.h"
#include "frmServerName.h"
#include "frmSplash.h"
#include "globals.h"
#include "helpers.h"
#include "outside_waits.h"
#include "product.h"
#include "read_ahead.h"
#include "screen_host.h"
#include "server_settings_apply.h"

namespace {

// What start-up reads once the server answers goes ahead, each with the first flight to its
// database: whether the register and its leftover upgrade copy exist (asked of the maintenance
// connection the test of the settings makes), and the register's company lists.
void readStartUpAhead(db::ReadsAhead& reads) {
  const clsDbServer& server = clsDbServer::shared();
  server.readAheadDatabaseExists(reads, product::name() + QStringLiteral("_Upt"));
  server.readAheadDatabaseExists(reads, product::name());
  clsGenCompany::readSelectionsAhead(reads);
}

bool testStoredSettings(db::ReadsAhead* reads = nullptr) {
  try {
    clsDbServer& server = clsDbServer::shared();
    if (!server.MovePasswordOutOfSettings())
      LogError(server.ErrorText(), QStringLiteral("modStartup"), QStringLiteral("Main"), false);
    readServerSettingsIntoGlobals();
    if (reads) readStartUpAhead(*reads);
    const bool answered = server.TestConnection(gServerSettings);
    if (!answered && !server.ServerText().isEmpty())
      LogError(server.ServerText(), QStringLiteral("modStartup"), QStringLiteral("Main"), false);
    if (gServerSettings.serverName.trimmed().isEmpty() || !answered) return false;
    server.setServerName(gServerSettings.serverName);
    server.setUserName(gServerSettings.userName);
    server.setProviderName(gServerSettings.providerName);
    return true;
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QStringLiteral("modStartup"), QStringLiteral("Main"),
             false);
    return false;
  }
}

void runCommand(const char* part1, const char* part2) {
  QString second = QString::fromLatin1(part2);
  QString third;
  MenuClick(QString::fromLatin1(part1), second, third);
}

// The register decides between company selection and company entry.
StartScreen openCompanyScreen() {
  clsDbServer& server = clsDbServer::shared();
  server.DropDatabase(product::name() + QStringLiteral("_Upt"));
  setMousePointer(0);
  bool registerExists = false;
  try {
    registerExists = server.DatabaseExists(product::name(), 0);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QStringLiteral("modStartup"), QStringLiteral("Main"),
             false);
  }
  if (registerExists) {
    runCommand("mComp", "Sel");
    return StartScreen::CompanySelection;
  }
  runCommand("mComp", "Cre");
  return StartScreen::CompanyEntry;
}

// When the settings screen start-up opened closes with settings that now work (its OK kept
// them), start-up goes on to the company screen: a new user is not left at an empty window.
class ResumeAfterServerSettings : public QObject {
public:
  static constexpr const char* Name = "resumeAfterServerSettings";
  explicit ResumeAfterServerSettings(frmServerName* screen) : QObject(screen), screen_(screen) {
    setObjectName(QLatin1String(Name));
    screen->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Hidden as it closes; whether it closed is known once the close is done.
    if (event->type() == QEvent::Hide) vorn::postOutsideWaits(qApp, [screen = screen_] { resume(screen); });
    return false;
  }

private:
  static void resume(const QPointer<frmServerName>& screen) {
    if (sharedScreenLives(screen) || !gCnnStr.isEmpty() || !testStoredSettings()) return;
    gServerOk = true;
    openCompanyScreen();
  }

  QPointer<frmServerName> screen_;
};

}  // namespace

void openServerSettingsOnTheWayToACompany() {
  setMousePointer(0);
  frmServerName& settings = sharedScreen<frmServerName>();
  // Once per screen: a screen already open keeps the one it has.
  if (!settings.findChild<QObject*>(QLatin1String(ResumeAfterServerSettings::Name), Qt::FindDirectChildrenOnly))
    new ResumeAfterServerSettings(&settings);
  showScreen(&settings);
}

StartScreen openFirstScreen() {
  if (!gServerOk) {
    openServerSettingsOnTheWayToACompany();
    return StartScreen::ServerSettings;
  }
  return openCompanyScreen();
}

StartScreen Main() {
  auto* splash = new frmSplash();
  splash->show();
  QApplication::processEvents();
  Mdi& mainWindow = Mdi::instance();
  mainWindow.show();
  db::ReadsAhead reads;
  gServerOk = testStoredSettings(&reads);
  gMenu->LoadMenu(0, false);
  const StartScreen first = openFirstScreen();
  // The picture stays as long as the start takes, and no longer.
  delete splash;
  // Without a window manager no window is made active by itself: the main window asks for it,
  // so the first screen's first box takes the keys at once.
  mainWindow.activateWindow();
  return first;
}
