// A new user's first minutes on the test server, by keys alone: an empty program folder, the
// server settings screen, the company entry it leads to, a company created by Enter through
// every box, Enter pressed once too often, the company listed by the selection F3 opens, and
// listed again, as its backup holds it, after that backup is restored over it from the menu.
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include "ConnectionString.h"
#include "Mdi.h"
#include "Sel.h"
#include "TestDatabase.h"
#include "clsGenCompany.h"
#include "Txt.h"
#include "frmCompany_Cre.h"
#include "frmCompany_Sel.h"
#include "frmServerName.h"
#include "frmRestore.h"
#include "company_backup.h"
#include "command_dispatcher.h"
#include "globals.h"
#include "key_driver.h"
#include "screen_host.h"
#include "shell_company_fixture.h"
#include "server_settings.h"
#include "startup.h"
#include "title_strip.h"

namespace {

using testsupport::typeKeys;

QStringList listed(vorn::Sel* list) {
  QStringList names;
  const QAbstractItemModel* model = list->findChild<QTableView*>()->model();
  for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString().trimmed();
  return names;
}

class NewcomerRoad : public ShellCompanyTest {
protected:
  // The test server's host (a socket folder) and port, as a user types them.
  static basekit::ServerAddress typedServer() {
    const db::ConnectionString test = db::ConnectionString::parse(testsupport::serverConnectionString());
    QString host = test.value("host");
    if (host.isEmpty()) host = qEnvironmentVariable("PGHOST", "localhost");
    QString port = test.value("port");
    if (port.isEmpty()) port = qEnvironmentVariable("PGPORT", "5432");
    return {host, port};
  }
};

TEST_F(NewcomerRoad, FromAnEmptyProgramFolderToAnOpenCompanyByKeysAlone) {
  const basekit::ServerAddress server = typedServer();
  QTemporaryDir emptyFolder;
  qputenv("ZAVCOL_HOME", emptyFolder.path().toUtf8());

  ASSERT_EQ(Main(), StartScreen::ServerSettings);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Mdi::instance()));
  frmServerName* settings = openSharedScreen<frmServerName>();
  ASSERT_NE(settings, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), settings->box(0));
  // The test server is an office server to this desk: its host and port typed, then Enter on
  // past the user, password, TLS and standby boxes reaches Save.
  typeKeys("O{Enter}" + server.host + "{Enter}{Ctrl+A}" + server.port + "{Enter*7}");
  EXPECT_EQ(openSharedScreen<frmServerName>(), nullptr);

  frmCompany_Cre* entry = openSharedScreen<frmCompany_Cre>();
  ASSERT_NE(entry, nullptr) << "the company entry follows the settings by itself";
  ASSERT_EQ(QApplication::focusWidget(), entry->box(0));
  typeKeys("{Enter}Newcomer Finance{Enter*14}");
  EXPECT_EQ(openSharedScreen<frmCompany_Cre>(), nullptr);
  EXPECT_EQ(gCompany->Name(), "Newcomer Finance");
  EXPECT_EQ(Mdi::instance().titleStrip()->companyName(), "Newcomer Finance");

  // The keys a person goes on pressing as the screen closes under their finger.
  typeKeys("{Enter*3}");
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company").toInt(), 1);

  // The focus went on to where keys still act: F3 is Company, Select.
  typeKeys("{F3}");
  frmCompany_Sel* selection = openSharedScreen<frmCompany_Sel>();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(listed(selection->list()), QStringList{"Newcomer Finance"});

  // Its backup restored over it from the menu: Company, Select lists it as the backup holds it,
  // not as the register held it before.
  QTemporaryDir backupFolder;
  for (const backupset::Entry& entry : companybackup::registerCompanies())
    companybackup::backupCompany(backupFolder.path() + u'/', entry);
  exec("zavcol", "UPDATE Company SET c_Name = 'Renamed', c_mName = 'Renamed'");
  QString restore = QStringLiteral("Restore"), none;
  MenuClick(QStringLiteral("mComp"), restore, none);
  frmRestore* restoreScreen = openSharedScreen<frmRestore>();
  ASSERT_NE(restoreScreen, nullptr);
  restoreScreen->Txt()->setText(backupFolder.path());
  restoreScreen->ListBackupSets(backupFolder.path());
  ASSERT_EQ(restoreScreen->lstComp()->count(), 1);
  restoreScreen->lstComp()->item(0)->setCheckState(Qt::Checked);
  // The open company was the one restored: it is closed, and the user told how to open it.
  prompts->expect(testsupport::PromptKind::Message, "Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk)
      .expect(testsupport::PromptKind::Message, "open it again through Company > Select..", basekit::AnswerOk);
  restoreScreen->Restore();
  QApplication::processEvents();
  typeKeys("{F3}");
  selection = openSharedScreen<frmCompany_Sel>();
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(listed(selection->list()), QStringList{"Newcomer Finance"});
}

}  // namespace
