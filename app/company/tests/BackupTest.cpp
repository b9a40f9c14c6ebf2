// Backing up company databases: the index line, the set's files, the archive and the folder.
#include <gtest/gtest.h>
#include <QDir>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include "CmdButton.h"
#include "Txt.h"
#include "backup_archive.h"
#include "backup_fixture.h"
#include "backup_set.h"
#include "basekit_error.h"
#include "clsZipReader.h"
#include "company_backup.h"
#include "frmBackup.h"
#include "program_folder.h"
#include "screen_window.h"

namespace {

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// of contents, not as an error here.
QByteArray readFile(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Leaves subfolders out and sorts capitals before small letters, which is why "notes.txt" comes
// after "ZavBackup.Zip" in the lists expected below.
QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The entry names of an archive, unpacked into a fresh folder.
QStringList archiveEntries(const QString& archive) {
  // The folder is removed when the function returns, so the names are collected before that.
  QTemporaryDir out;
  clsZipReader reader;
  reader.setZipFile(archive);
  reader.setTargetFolder(out.path());
  // A failed unpacking is reported but does not stop the helper; the caller's comparison then
  // fails as well.
  EXPECT_EQ(reader.Unzip("", ""), 0) << reader.ErrorText().toStdString();
  return filesIn(out.path());
}

}  // namespace

TEST(BackupSetFormat, IndexLineIsListTextTabDatabaseAndCrLf) {
  struct Case {
    int no;
    QString name;
    QByteArray line;
  } cases[] = {
      {5, "Acme Finance", "005  Acme Finance\tCol_24_005\r\n"},
      {100, "Hundred", "100  Hundred\tCol_24_005\r\n"},
      {1005, "Four Digits", "1005  Four Digits\tCol_24_005\r\n"},  // padded, never cut
      {7, "A name longer than twenty-eight characters in all", "007  A name longer than twenty-eight characters in all\tCol_24_005\r\n"},
  };
  // Each case runs the number and name through companyText first, so the padding is tested
  // together with the line: 5 gives "005", 1005 stays as it is.
  for (const Case& c : cases)
    EXPECT_EQ(backupset::indexLine({backupset::companyText(c.no, c.name), "Col_24_005", QString()}), c.line) << c.no;
}

// The rule covers the whole text in either letter case: a two-digit year, then a number of at
// least three digits. A good name with a path before it, or with an extension or more SQL after
// it, is refused.
TEST(BackupSetFormat, DatabaseNamesFollowTheNamingRule) {
  for (const char* good : {"Col_24_005", "col_99_1005", "COL_00_000"}) EXPECT_TRUE(backupset::isCompanyDatabaseName(good)) << good;
  for (const char* bad : {"", "ZavCol", "Col_24_05", "Col_2024_005", "Col_24_005'; DROP DATABASE x; --", "../Col_24_005", "Col_24_005.Zav"})
    EXPECT_FALSE(backupset::isCompanyDatabaseName(bad)) << bad;
}

TEST(BackupSetFormat, IndexFilesAreReadInNameOrderAndBadOnesReportedNotFatal) {
  QTemporaryDir folder;
  // Written ahead of the 23_002 file so that the expected order comes from sorting. The second
  // line checks that reading stops after the first.
  writeFile(folder.filePath("Col_24_010.Zai"), "010  Ten\tCol_24_010\r\nsecond line ignored\r\n");
  writeFile(folder.filePath("Col_23_002.Zai"), "002  Two\tCol_23_002\r\n");
  writeFile(folder.filePath("Empty.Zai"), "");
  writeFile(folder.filePath("NoTab.Zai"), "just some text\r\n");
  // Has another extension, so it must appear neither among the entries nor among the unreadable
  // files.
  writeFile(folder.filePath("Col_24_099.Zav"), "not an index");

  const backupset::IndexListing listing = backupset::readIndexFiles(folder.path());
  ASSERT_EQ(listing.entries.size(), 2);
  EXPECT_EQ(listing.entries[0].companyText, "002  Two");
  EXPECT_EQ(listing.entries[0].databaseName, "Col_23_002");
  EXPECT_EQ(listing.entries[1].companyText, "010  Ten");
  EXPECT_EQ(listing.unreadable, QStringList({"Empty.Zai", "NoTab.Zai"}));
}

TEST(BackupFolder, DatedFolderIsProposedUntilABackupIsRemembered) {
  QTemporaryDir home;
  // The variable belongs to the whole process, so its earlier value is put back at the end for the
  // tests that follow.
  const QByteArray previous = qgetenv("ZAVCOL_HOME");
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  // Day and month differ in this date, so a swapped order would show: 10 December 2026 gives
  // 10-12-26.
  EXPECT_EQ(companybackup::proposedFolder(QDate(2026, 12, 10)), basekit::programFolder() + "/Backup/10-12-26/");
  // The apostrophe checks that a quote in a path survives being stored and read back.
  companybackup::rememberFolder("/somewhere/it's here/");
  EXPECT_EQ(companybackup::proposedFolder(QDate(2026, 12, 10)), "/somewhere/it's here/");
  qputenv("ZAVCOL_HOME", previous);
}

TEST(BackupArchive, PacksExactlyTheSetKeepsEarlierEntriesAndDeletesOnlyWhatItHolds) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  writeFile(folder + "Col_24_001.Zav", "old dump one");
  writeFile(folder + "Col_24_001.Zai", "001  One\tCol_24_001\r\n");
  // The first run leaves an archive with the old dump, so the second has to deal with an entry of
  // the same name.
  backupset::packIntoArchive(folder, {"Col_24_001.Zav", "Col_24_001.Zai"});

  // Both loose files are written afresh because packing takes away the files it has packed.
  writeFile(folder + "Col_24_001.Zav", "new dump one");
  writeFile(folder + "Col_24_001.Zai", "001  One\tCol_24_001\r\n");
  writeFile(folder + "Col_24_002.Zav", "dump two");
  writeFile(folder + "Col_24_002.Zai", "002  Two\tCol_24_002\r\n");
  writeFile(folder + "Col_24_003.Zav", "an earlier loose set not in this run");
  writeFile(folder + "notes.txt", "unrelated");
  backupset::packIntoArchive(folder, {"Col_24_001.Zav", "Col_24_001.Zai", "Col_24_002.Zav", "Col_24_002.Zai"});

  // The four packed files are gone, while a loose dump outside the run and an unrelated file
  // remain.
  EXPECT_EQ(filesIn(folder), QStringList({"Col_24_003.Zav", "ZavBackup.Zip", "notes.txt"}));
  EXPECT_EQ(archiveEntries(folder + "ZavBackup.Zip"),
            QStringList({"Col_24_001.Zai", "Col_24_001.Zav", "Col_24_002.Zai", "Col_24_002.Zav"}));
  QTemporaryDir out;
  clsZipReader reader;
  reader.setZipFile(folder + "ZavBackup.Zip");
  reader.setTargetFolder(out.path());
  ASSERT_EQ(reader.Unzip("", ""), 0);
  // The repacked dump must replace the old entry, not sit behind it under the same name.
  EXPECT_EQ(readFile(out.filePath("Col_24_001.Zav")), "new dump one");
}

TEST(BackupArchive, FailedPackingLeavesLooseFilesAndEarlierArchive) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  writeFile(folder + "ZavBackup.Zip", "this is no zip archive");
  writeFile(folder + "Col_24_001.Zav", "dump");
  // An archive that cannot be read makes the packing throw, and neither it nor the loose dump may
  // be changed or lost.
  EXPECT_THROW(backupset::packIntoArchive(folder, {"Col_24_001.Zav"}), basekit::Error);
  EXPECT_EQ(readFile(folder + "ZavBackup.Zip"), "this is no zip archive");
  EXPECT_TRUE(QFile::exists(folder + "Col_24_001.Zav"));

  // The bad archive is removed so that the next failure comes from the missing file alone.
  QFile::remove(folder + "ZavBackup.Zip");
  EXPECT_THROW(backupset::packIntoArchive(folder, {"Col_24_001.Zav", "Missing.Zai"}), basekit::Error);
  EXPECT_TRUE(QFile::exists(folder + "Col_24_001.Zav"));
  // Shows that the failed run also leaves no half-made archive behind.
  EXPECT_EQ(filesIn(folder), QStringList({"Col_24_001.Zav"}));
}

TEST_F(BackupSetTest, BacksUpEveryRegisteredCompanyHiddenOnesIncluded) {
  makeCompany(100, 2024, "Hidden Hundred", true);
  makeCompany(1005, 2023, "Thousand And Five");
  const QString folder = awkwardFolder();

  QList<backupset::Entry> companies = companybackup::registerCompanies();
  ASSERT_EQ(companies.size(), 2);
  // The order in which the register lists companies is not part of the test, so they are sorted by
  // database name: "Col_23_1005" comes before "Col_24_100".
  std::sort(companies.begin(), companies.end(), [](auto& a, auto& b) { return a.databaseName < b.databaseName; });
  EXPECT_EQ(companies[0].companyText, "1005  Thousand And Five");
  // The name takes the last two digits of the year and the whole number: 2023 and 1005 give
  // Col_23_1005.
  EXPECT_EQ(companies[0].databaseName, "Col_23_1005");
  EXPECT_EQ(companies[1].companyText, "100  Hidden Hundred");

  QStringList progress;
  for (const backupset::Entry& entry : companies)
    EXPECT_EQ(companybackup::backupCompany(folder, entry, [&](const QString& text) { progress << text; }),
              QStringList({entry.databaseName + ".Zav", entry.databaseName + ".Zai"}));
  EXPECT_EQ(filesIn(folder), QStringList({"Col_23_1005.Zai", "Col_23_1005.Zav", "Col_24_100.Zai", "Col_24_100.Zav"}));
  EXPECT_EQ(readFile(folder + "Col_24_100.Zai"), "100  Hidden Hundred\tCol_24_100\r\n");
  // The dump's contents are not compared; it just has to hold something.
  EXPECT_GT(QFileInfo(folder + "Col_24_100.Zav").size(), 0);
  EXPECT_FALSE(progress.isEmpty());
}

TEST_F(BackupSetTest, RegisterNameBreakingTheNamingRuleIsRefusedBeforeAnythingIsWritten) {
  makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  // A real company exists, so the refusal comes from the name and not from an empty register. The
  // empty folder checked next shows that the name is tested before any file is made.
  EXPECT_THROW(companybackup::backupCompany(folder, {"001  One", "Col_24_001' x", QString()}), basekit::Error);
  EXPECT_TRUE(filesIn(folder).isEmpty());
}

TEST_F(BackupSetTest, NoRegisterMeansNoCompanies) {
  EXPECT_FALSE(companybackup::registerExists());
  // Making the first company also makes the register, so the same question gets the other answer.
  makeCompany(1, 2024, "One");
  EXPECT_TRUE(companybackup::registerExists());
}

namespace {

// An empty list passes too, so check the count first, as the screen test below does.
bool allTicked(const QListWidget& list) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->checkState() != Qt::Checked) return false;
  return true;
}

}  // namespace

TEST_F(BackupSetTest, ScreenBacksUpTheTickedCompaniesIntoANewFolderPacksAndRemembersIt) {
  makeCompany(1, 2024, "One");
  makeCompany(2, 2024, "Two");
  QPointer<frmBackup> form = new frmBackup;
  ASSERT_EQ(form->lstComp()->count(), 2);
  EXPECT_TRUE(allTicked(*form->lstComp()));
  EXPECT_TRUE(form->Txt()->text().endsWith(QDate::currentDate().toString("/Backup/dd-MM-yy/")));

  // This path neither exists nor ends in a slash. The screen has to make the folder, and the last
  // checks expect it to be remembered with the slash added.
  const QString folder = awkwardFolder() + "not yet there";
  form->Txt()->setText(folder);
  // The test raises the field's signal itself, as setting the text from code is not the same as a
  // user's entry.
  emit form->Txt()->TxtClick(0);
  // Finds the company by its text, so the test does not depend on the order of the list.
  for (int i = 0; i < 2; ++i)
    if (form->lstComp()->item(i)->text() == "002  Two") form->lstComp()->item(i)->setCheckState(Qt::Unchecked);
  form->ChkZip()->setChecked(true);
  // The answer is queued before Backup is called, because the message comes up during that call.
  prompts->expect(testsupport::PromptKind::Message, "Backup Was Taken (WithZip)..", basekit::AnswerOk);
  form->Backup();

  // With the zip option ticked the loose dump and index do not stay beside the archive.
  EXPECT_EQ(filesIn(folder), QStringList({"ZavBackup.Zip"}));
  EXPECT_EQ(archiveEntries(folder + "/ZavBackup.Zip"), QStringList({"Col_24_001.Zai", "Col_24_001.Zav"}));
  EXPECT_EQ(companybackup::proposedFolder(QDate::currentDate()), folder + "/");
  // The QPointer turns null if the screen has already deleted itself, and deleting null does
  // nothing.
  delete form;
}

TEST_F(BackupSetTest, ScreenWithNothingTickedOrNoRegisterBacksUpNothing) {
  prompts->expect(testsupport::PromptKind::Message, "No company found..", basekit::AnswerOk);
  // The message is expected while the screen is being built, so building and deleting it is the
  // whole check.
  delete new frmBackup;

  makeCompany(1, 2024, "One");
  QPointer<frmBackup> form = new frmBackup;
  form->lstComp()->item(0)->setCheckState(Qt::Unchecked);
  const QString folder = awkwardFolder();
  form->Txt()->setText(folder);
  emit form->Txt()->LostFocus(0);
  prompts->expect(testsupport::PromptKind::Message, "Select Company....", basekit::AnswerOk);
  form->Backup();
  EXPECT_TRUE(filesIn(folder).isEmpty());
  // A refusal for want of a ticked company leaves the screen open, so that the user can tick one.
  EXPECT_FALSE(form.isNull());
  delete form;
}

TEST_F(BackupSetTest, EnterOnceTooOftenAfterTheBackupNeitherCrashesNorBacksUpTwice) {
  makeCompany(1, 2024, "One");
  QPointer<frmBackup> form = new frmBackup;
  const QString folder = awkwardFolder() + "by keys";
  form->Txt()->setText(folder);
  emit form->Txt()->TxtClick(0);
  prompts->expect(testsupport::PromptKind::Message, "Backup Was Taken..", basekit::AnswerOk);
  // The second press reaches a screen whose backup is already done, and perhaps closed or deleted.
  pressTwice(*form, form->CmdBackup());
  EXPECT_TRUE(form.isNull() || !form->isVisible()) << "the backup closed the screen";
  EXPECT_EQ(filesIn(folder), QStringList({"Col_24_001.Zai", "Col_24_001.Zav"}));
  // One message shown in total proves that the second press neither started another backup nor
  // raised an error.
  EXPECT_EQ(prompts->shown().size(), 1u) << "one backup";
  delete form;
}

TEST_F(BackupSetTest, TheMenusComeBackWhenTheScreenClosesAfterABackupOrAFailedOne) {
  const Company one = makeCompany(1, 2024, "One");
  openAsUser(one);
  QPointer<frmBackup> form = new frmBackup;
  form->Txt()->setText(awkwardFolder());
  emit form->Txt()->TxtClick(0);
  prompts->expect(testsupport::PromptKind::Message, "Backup Was Taken..", basekit::AnswerOk);
  form->Backup();
  // Objects passed to deleteLater go when their deferred events are handled, and no event loop is
  // running here, so the events are sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull() || !form->isVisible()) << "the backup closed the screen";
  EXPECT_TRUE(menusOn());
  delete form;

  // A backup that fails keeps the screen open with the menus off until it closes, by Esc too.
  const Company two = makeCompany(2, 2024, "Two");
  // The register still lists the company while its database is gone, which makes the backup fail.
  // FORCE ends sessions still connected, which would otherwise block the drop. The name is lowered
  // to match how PostgreSQL stores unquoted names.
  exec("postgres", "DROP DATABASE " + two.database.toLower() + " WITH (FORCE)");
  form = new frmBackup;
  form->show();
  form->Txt()->setText(awkwardFolder());
  emit form->Txt()->TxtClick(0);
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerOk);
  form->Backup();
  ASSERT_FALSE(form.isNull());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(menusOn());
  // Closing the screen now asks first, and this Yes lets it go on.
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerYes);
  basekit::closeAfterQuestion(form);
  EXPECT_TRUE(menusOn());
  // Nothing left pending means that the failure message and the closing question both came up.
  EXPECT_TRUE(prompts->pending().isEmpty());
  delete form;
}
