// Restoring company databases from a backup set and registering them again.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include "CmdButton.h"
#include "backup_archive.h"
#include "backup_fixture.h"
#include "basekit_error.h"
#include "clsGenCompany.h"
#include "company_backup.h"
#include "company_restore.h"
#include "Txt.h"
#include "Men.h"
#include "company_connection.h"
#include "frmRestore.h"
#include "screen_window.h"
#include "shell/MdiMen.h"
#include "shell/globals.h"
#include "company_versions.h"

namespace {

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

}  // namespace

class RestoreTest : public BackupSetTest {
protected:
  // Backs up every registered company into the folder; the names of the files written.
  QStringList backUpAll(const QString& folder) {
    QStringList files;
    for (const backupset::Entry& entry : companybackup::registerCompanies())
      files << companybackup::backupCompany(folder, entry);
    return files;
  }

  backupset::Entry entryFor(const QString& folder, const QString& database) {
    for (const backupset::Entry& entry : companyrestore::listBackupSets(folder).index.entries)
      if (entry.databaseName == database) return entry;
    ADD_FAILURE() << "no index for " << database.toStdString();
    return {};
  }

  // The register row of a number as text, the way the company row of a fixture fills it.
  QStringList registerRow(int no) {
    db::Recordset rows = query("zavcol",
                               "SELECT c_Name, c_File, c_From, c_To, c_Bfrom, c_Add1, c_Ph1, c_MainVersion, c_Version, "
                               "c_Pass, c_Hide FROM Company WHERE c_No = $1",
                               {db::Value::integer(no)});
    if (rows.RecordCount() != 1) return {QString("rows: %1").arg(rows.RecordCount())};
    rows.MoveFirst();
    QStringList values;
    for (int i = 0; i < rows.fieldCount(); ++i) values << rows.Fields(i).toText();
    return values;
  }

  // The names company selection lists, read as it reads them.
  static QStringList selectionNames(bool hidden) {
    QStringList names;
    std::unique_ptr<db::Recordset> listed = clsGenCompany().Selection(hidden);
    if (!listed) return {"no list"};
    for (listed->MoveFirst(); !listed->Eof(); listed->MoveNext()) names << listed->Fields("C_Name").toText();
    return names;
  }

  static QStringList expectedRow(const Company& company, int year, bool hidden) {
    const core::DayNumber from = core::toDayNumber(QDate(year, 4, 1));
    return {company.name, company.database, QString::number(from), QString::number(core::toDayNumber(QDate(year + 1, 3, 31))),
            QString::number(from + 10), "Street 1", "12345", QString::number(company::MainVersion), "72", "pw", hidden ? "True" : "False"};
  }
};

TEST_F(RestoreTest, LooseSetRestoresOntoAServerWithoutRegisterOrDatabases) {
  const Company hidden = makeCompany(100, 2024, "Hidden Hundred", true);
  const Company big = makeCompany(1005, 2023, "Thousand And Five");
  const QString folder = awkwardFolder();
  backUpAll(folder);

  query("postgres", "DROP DATABASE zavcol WITH (FORCE)");
  query("postgres", "DROP DATABASE " + hidden.database + " WITH (FORCE)");
  query("postgres", "DROP DATABASE " + big.database + " WITH (FORCE)");

  const companyrestore::Listing listing = companyrestore::listBackupSets(folder);
  ASSERT_TRUE(listing.found);
  ASSERT_EQ(listing.index.entries.size(), 2);
  EXPECT_EQ(listing.index.entries[0].companyText, "1005  Thousand And Five");  // file-name order
  ASSERT_TRUE(companyrestore::ensureRegister());
  for (const backupset::Entry& entry : listing.index.entries) companyrestore::restoreCompany(folder, entry);

  // Numbers of four digits come from the company row, not from the name's last three characters.
  EXPECT_EQ(registerRow(1005), expectedRow(big, 2023, false));
  EXPECT_EQ(registerRow(100), expectedRow(hidden, 2024, true));
  EXPECT_EQ(registerRow(5), QStringList({"rows: 0"}));
  EXPECT_EQ(probe(big.database), "as backed up");
  EXPECT_EQ(value(big.database.toLower(), "SELECT C_File FROM GenCompany").toString(), "Col_23_1005");
  // Company selection lists them at once, as it reads the register: the visible one, and the
  // hidden one under Ctrl+F10.
  EXPECT_EQ(selectionNames(false), QStringList{"Thousand And Five"});
  EXPECT_EQ(selectionNames(true), QStringList{"Hidden Hundred"});
}

TEST_F(RestoreTest, ArchiveIsUnpackedWhenTheFolderHoldsNothingElse) {
  const Company one = makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  backupset::packIntoArchive(folder, backUpAll(folder));
  ASSERT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"ZavBackup.Zip"}));
  setProbe(one.database, "changed after the backup");

  const companyrestore::Listing listing = companyrestore::listBackupSets(folder);
  ASSERT_TRUE(listing.found);
  ASSERT_EQ(listing.index.entries.size(), 1);
  EXPECT_EQ(listing.index.entries[0].companyText, "001  One");
  EXPECT_TRUE(QFile::exists(folder + "Col_24_001.Zav"));  // unpacked files stay
  EXPECT_EQ(companyrestore::restoreCompany(folder, listing.index.entries[0]), 1);
  EXPECT_EQ(probe(one.database), "as backed up");
}

TEST_F(RestoreTest, FolderWithoutSetOrWithBrokenArchiveFindsNothing) {
  const QString empty = awkwardFolder();
  EXPECT_FALSE(companyrestore::listBackupSets(empty).found);

  const QString broken = awkwardFolder();
  writeFile(broken + "ZavBackup.Zip", "no archive");
  const companyrestore::Listing listing = companyrestore::listBackupSets(broken);
  EXPECT_FALSE(listing.found);
  EXPECT_FALSE(listing.unpackError.isEmpty());
}

TEST_F(RestoreTest, RegisterRowOfTheSameNumberIsReplacedAndItsDatabaseKept) {
  const Company older = makeCompany(7, 2023, "Older Seven");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  // Company 7 moved on to a new database, which the register now names.
  query("zavcol", "DELETE FROM Company");
  const Company newer = makeCompany(7, 2024, "Newer Seven");

  companyrestore::restoreCompany(folder, entryFor(folder, older.database));
  EXPECT_EQ(value("zavcol", "SELECT count(*) FROM Company WHERE c_No = 7").toInt(), 1);
  EXPECT_EQ(value("zavcol", "SELECT c_File FROM Company WHERE c_No = 7").toString(), "Col_23_007");
  EXPECT_TRUE(databaseExists(newer.database.toLower()));
}

TEST_F(RestoreTest, CorruptDumpIsRefusedLeavingDatabaseAndRegisterUntouched) {
  const Company one = makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(one.database, "current data");
  const QStringList before = registerRow(1);
  writeFile(folder + "Col_24_001.Zav", "PGDMP but then garbage");

  EXPECT_ANY_THROW(companyrestore::restoreCompany(folder, entryFor(folder, one.database)));
  EXPECT_EQ(probe(one.database), "current data");
  EXPECT_EQ(registerRow(1), before);
}

TEST_F(RestoreTest, IndexNamingNoCompanyDatabaseIsRefused) {
  makeCompany(1, 2024, "One");
  EXPECT_THROW(companyrestore::restoreCompany(awkwardFolder(), {"001  One", "zavcol"}), basekit::Error);
  EXPECT_TRUE(databaseExists("zavcol"));
}

TEST_F(RestoreTest, ScreenAsksBeforeReplacingEachExistingDatabase) {
  const Company one = makeCompany(1, 2024, "One");
  const Company two = makeCompany(2, 2024, "Two");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(one.database, "changed");
  setProbe(two.database, "changed");

  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  form->ListBackupSets(folder);
  ASSERT_EQ(form->lstComp()->count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(form->lstComp()->item(i)->checkState(), Qt::Unchecked);
    form->lstComp()->item(i)->setCheckState(Qt::Checked);
  }
  gUserSno = 2;  // the built-in Admin may replace a company's data
  prompts->expect(testsupport::PromptKind::Message, "Company No.1 Already Exists!", basekit::AnswerNo)
      .expect(testsupport::PromptKind::Message, "Company No.2 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk);
  form->Restore();
  gUserSno = 0;
  EXPECT_EQ(probe(one.database), "changed");
  EXPECT_EQ(probe(two.database), "as backed up");
  // The restore tool's own progress shows under the screen's heading.
  EXPECT_TRUE(form->lbMsg()->text().startsWith("Restoring..2\n")) << form->lbMsg()->text().toStdString();
  delete form;
}

TEST_F(RestoreTest, ANumberWhoseCompanyNamesAnotherDatabaseAsksWithNoAsDefaultAndTellsOfTheDatabaseLeft) {
  const Company older = makeCompany(7, 2023, "Older Seven");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  // Company 7 moved on to a new database, which the register now names; the old one is gone.
  query("zavcol", "DELETE FROM Company");
  exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(older.database.toLower()));
  const Company newer = makeCompany(7, 2024, "Newer Seven");
  setProbe(newer.database, "current data");

  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  form->ListBackupSets(folder);
  ASSERT_EQ(form->lstComp()->count(), 1);
  form->lstComp()->item(0)->setCheckState(Qt::Checked);
  gUserSno = 2;
  prompts->expect(testsupport::PromptKind::Message, "Company No.7 Already Exists!", basekit::AnswerNo);
  form->Restore();
  ASSERT_FALSE(prompts->shown().empty());
  EXPECT_FALSE(prompts->shown().front().flag) << "No is the default answer";
  EXPECT_EQ(value("zavcol", "SELECT c_File FROM Company WHERE c_No = 7").toString(), "Col_24_007");
  EXPECT_FALSE(databaseExists(older.database.toLower()));

  prompts->expect(testsupport::PromptKind::Message, "Company No.7 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "The database Col_24_007 of Company No.7 stays on the server", basekit::AnswerOk)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk);
  form->Restore();
  gUserSno = 0;
  EXPECT_EQ(value("zavcol", "SELECT c_File FROM Company WHERE c_No = 7").toString(), "Col_23_007");
  EXPECT_EQ(probe(older.database), "as backed up");
  EXPECT_EQ(probe(newer.database), "current data");
  delete form;
}

TEST_F(RestoreTest, BeforeLoginOnlyCompaniesTheServerDoesNotHoldAreRestored) {
  const Company one = makeCompany(1, 2024, "One");
  const Company two = makeCompany(2, 2024, "Two");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(one.database, "changed");
  exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(two.database.toLower()));

  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  form->ListBackupSets(folder);
  ASSERT_EQ(form->lstComp()->count(), 2);
  for (int i = 0; i < 2; ++i) form->lstComp()->item(i)->setCheckState(Qt::Checked);
  ASSERT_EQ(gUserSno, 0);
  prompts->expect(testsupport::PromptKind::Message, "Access Denied..", basekit::AnswerOk)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk);
  form->Restore();
  EXPECT_EQ(probe(one.database), "changed");
  EXPECT_EQ(probe(two.database), "as backed up");
  delete form;
}

TEST_F(RestoreTest, ScreenRefusesFoldersWithoutASetAndRunsWithNothingTicked) {
  makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  prompts->expect(testsupport::PromptKind::Message, "Backup does not exist...", basekit::AnswerOk);
  form->ListBackupSets(folder);
  EXPECT_EQ(form->lstComp()->count(), 0);

  backUpAll(folder);
  form->ListBackupSets(folder);
  prompts->expect(testsupport::PromptKind::Message, "Select Company..", basekit::AnswerOk);
  form->Restore();
  EXPECT_FALSE(form.isNull());
  delete form;
}

TEST_F(RestoreTest, EnterOnceTooOftenAfterTheRestoreNeitherCrashesNorRestoresTwice) {
  const Company one = makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(one.database.toLower()));

  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  form->ListBackupSets(folder);
  ASSERT_EQ(form->lstComp()->count(), 1);
  form->lstComp()->item(0)->setCheckState(Qt::Checked);
  prompts->expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk);
  pressTwice(*form, form->cmdRestore());
  EXPECT_EQ(probe(one.database), "as backed up");
  EXPECT_EQ(prompts->shown().size(), 1u) << "one restore";
  delete form;
}

TEST_F(RestoreTest, TheMenusComeBackWhenTheScreenClosesAndTheReplacedOpenCompanyIsClosedWithAWord) {
  const Company one = makeCompany(1, 2024, "One");
  const Company two = makeCompany(2, 2024, "Two");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  openAsUser(one);
  const auto restoreTicked = [&](const QString& database) {
    QPointer<frmRestore> form = new frmRestore;
    form->show();
    form->Txt()->setText(folder);
    form->ListBackupSets(folder);
    for (int i = 0; i < form->lstComp()->count(); ++i)
      form->lstComp()->item(i)->setCheckState(form->lstComp()->item(i)->text().contains(database.right(1))
                                                  ? Qt::Checked
                                                  : Qt::Unchecked);
    form->Restore();
    return form;
  };

  // Another company restored: the open one goes on with its menus.
  prompts->expect(testsupport::PromptKind::Message, "Company No.2 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk);
  QPointer<frmRestore> form = restoreTicked(two.database);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(menusOn());
  EXPECT_EQ(gCnnStr, company::connectionString(one.database));
  delete form;

  // A restore that fails keeps the screen open with the menus off until it closes.
  writeFile(folder + "Col_24_002.Zav", "PGDMP but then garbage");
  prompts->expect(testsupport::PromptKind::Message, "Company No.2 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, QString(), basekit::AnswerOk);
  form = restoreTicked(two.database);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(menusOn());
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerYes);
  basekit::closeAfterQuestion(form);
  EXPECT_TRUE(menusOn());
  delete form;

  // The open company itself restored: the program's copy of it is stale, so it is closed and
  // the user is told how to open it again.
  prompts->expect(testsupport::PromptKind::Message, "Company No.1 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk)
      .expect(testsupport::PromptKind::Message, "One was restored: open it again through Company > Select..",
              basekit::AnswerOk);
  form = restoreTicked(one.database);
  EXPECT_TRUE(gCnnStr.isEmpty());
  EXPECT_FALSE(menusOn());
  EXPECT_TRUE(MdiMen::instance().Men().GetEnabled(QStringLiteral("mComp_Sel")));
  EXPECT_TRUE(prompts->pending().isEmpty());
  delete form;
}
