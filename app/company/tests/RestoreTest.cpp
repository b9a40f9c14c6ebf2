// Restoring company databases from a backup set and registering them again.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <functional>
#include "key_driver.h"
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


// Backs companies up into a folder, then alters, drops or damages what the server holds, restores
// from the folder, and compares the books and the register database zavcol with what they should
// be. Early tests call companyrestore directly; later ones drive the frmRestore screen, whose
// messages are answered from a script that must be queued before the call that shows them. A probe
// text written after the backup tells the two states of a book apart: "as backed up" means the
// restore replaced it, while the later text means it was left alone. The globals gUserSno and
// gCnnStr, the user and the open company, decide what the screen permits and closes. RestoreRoads
// adds snapshots of the server's company databases and register rows, so that a refused restore
// can be shown to have changed nothing.
class RestoreTest : public BackupSetTest {
protected:
  // Backs up every registered company into the folder; the names of the files written.
  QStringList backUpAll(const QString& folder) {
    QStringList files;
    // The names collected here serve the archive test, which hands them to packIntoArchive. Other
    // tests ignore the result and work with the files left in the folder.
    for (const backupset::Entry& entry : companybackup::registerCompanies())
      files << companybackup::backupCompany(folder, entry);
    return files;
  }

  // Reads the folder's index afresh on each call, so a test may damage a dump first and still get
  // its entry. The name is compared with case, so it must be spelled as the index has it,
  // Col_24_001 and not col_24_001.
  backupset::Entry entryFor(const QString& folder, const QString& database) {
    for (const backupset::Entry& entry : companyrestore::listBackupSets(folder).index.entries)
      if (entry.databaseName == database) return entry;
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and an empty entry goes back to the caller.
    ADD_FAILURE() << "no index for " << database.toStdString();
    return {};
  }

  // The register row of a number as text, the way the company row of a fixture fills it.
  QStringList registerRow(int no) {
    // The order of these columns is the order of the values in expectedRow; a column added or
    // moved here must be added or moved there too.
    db::Recordset rows = query("zavcol",
                               "SELECT c_Name, c_File, c_From, c_To, c_Bfrom, c_Add1, c_Ph1, c_MainVersion, c_Version, "
                               "c_Pass, c_Hide FROM Company WHERE c_No = $1",
                               {db::Value::integer(no)});
    // A missing or doubled row comes back as one readable text, such as "rows: 0", which a test
    // can compare like a row and which shows the count when a comparison fails.
    if (rows.RecordCount() != 1) return {QString("rows: %1").arg(rows.RecordCount())};
    rows.MoveFirst();
    QStringList values;
    for (int i = 0; i < rows.fieldCount(); ++i) values << rows.Fields(i).toText();
    return values;
  }

  // The names company selection lists, read as it reads them.
  static QStringList selectionNames(bool hidden) {
    QStringList names;
    // A null recordset gives "no list", so that failure cannot pass for a list that is merely
    // empty.
    std::unique_ptr<db::Recordset> listed = clsGenCompany().Selection(hidden);
    if (!listed) return {"no list"};
    for (listed->MoveFirst(); !listed->Eof(); listed->MoveNext()) names << listed->Fields("C_Name").toText();
    return names;
  }

  // Builds the register row that makeCompany is expected to have led to, in the column order of
  // registerRow. For 2024 the period runs from 1 April 2024 to 31 March 2025, and the third day
  // number is ten days after the first, 11 April 2024. The remaining texts are fixed values of the
  // fixture.
  static QStringList expectedRow(const Company& company, int year, bool hidden) {
    const core::DayNumber from = core::toDayNumber(QDate(year, 4, 1));
    return {company.name, company.database, QString::number(from), QString::number(core::toDayNumber(QDate(year + 1, 3, 31))),
            QString::number(from + 10), "Street 1", "12345", QString::number(company::MainVersion), "72", "pw", hidden ? "True" : "False"};
  }
};

// The set lies in the folder as separate files, and the server has lost both books and the
// register, so everything compared at the end must have come from the set.
TEST_F(RestoreTest, LooseSetRestoresOntoAServerWithoutRegisterOrDatabases) {
  // The numbers are picked for their digits: 100 fills three places exactly, while 1005 needs four
  // and would turn into 5 if just the last three were read.
  const Company hidden = makeCompany(100, 2024, "Hidden Hundred", true);
  const Company big = makeCompany(1005, 2023, "Thousand And Five");
  const QString folder = awkwardFolder();
  backUpAll(folder);

  // The statements run from the database postgres because a session cannot drop the database it is
  // connected to. FORCE ends other sessions still open on it, which would otherwise make the drop
  // fail.
  query("postgres", "DROP DATABASE zavcol WITH (FORCE)");
  query("postgres", "DROP DATABASE " + hidden.database + " WITH (FORCE)");
  query("postgres", "DROP DATABASE " + big.database + " WITH (FORCE)");

  const companyrestore::Listing listing = companyrestore::listBackupSets(folder);
  ASSERT_TRUE(listing.found);
  ASSERT_EQ(listing.index.entries.size(), 2);
  // Col_23_1005 sorts before Col_24_100 because the year digits are compared first, so the larger
  // company number leads the list.
  EXPECT_EQ(listing.index.entries[0].companyText, "1005  Thousand And Five");  // file-name order
  // The register was dropped above, so it has to exist again before restoreCompany can enter a
  // company in it.
  ASSERT_TRUE(companyrestore::ensureRegister());
  for (const backupset::Entry& entry : listing.index.entries)
    companyrestore::restoreCompany(folder, entry, companyrestore::ownCompany(entry));

  // Numbers of four digits come from the company row, not from the name's last three characters.
  EXPECT_EQ(registerRow(1005), expectedRow(big, 2023, false));
  // The hidden flag is the last value of the row, so this also shows that a hidden company comes
  // back hidden.
  EXPECT_EQ(registerRow(100), expectedRow(hidden, 2024, true));
  // A row under 5 would mean that the number had been cut from the end of Col_23_1005.
  EXPECT_EQ(registerRow(5), QStringList({"rows: 0"}));
  EXPECT_EQ(probe(big.database), "as backed up");
  // The server keeps the database under its lower-case name, because unquoted names in SQL are
  // folded, while the book's own C_File keeps the mixed-case spelling.
  EXPECT_EQ(value(big.database.toLower(), "SELECT C_File FROM GenCompany").toString(), "Col_23_1005");
  // Company selection lists them at once, as it reads the register: the visible one, and the
  // hidden one under Ctrl+F10.
  EXPECT_EQ(selectionNames(false), QStringList{"Thousand And Five"});
  // The two lists do not overlap: asking for hidden companies leaves the visible one out.
  EXPECT_EQ(selectionNames(true), QStringList{"Hidden Hundred"});
}

TEST_F(RestoreTest, ArchiveIsUnpackedWhenTheFolderHoldsNothingElse) {
  const Company one = makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  // Packing takes the separate files away, which the next assertion confirms. Without that, the
  // listing could find the loose set and the archive would not be tested.
  backupset::packIntoArchive(folder, backUpAll(folder));
  ASSERT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"ZavBackup.Zip"}));
  // Changed after the backup, so that the final probe can read "as backed up" only if the restore
  // really replaced the book.
  setProbe(one.database, "changed after the backup");

  const companyrestore::Listing listing = companyrestore::listBackupSets(folder);
  ASSERT_TRUE(listing.found);
  ASSERT_EQ(listing.index.entries.size(), 1);
  EXPECT_EQ(listing.index.entries[0].companyText, "001  One");
  EXPECT_TRUE(QFile::exists(folder + "Col_24_001.Zav"));  // unpacked files stay
  EXPECT_EQ(companyrestore::restoreCompany(folder, listing.index.entries[0], companyrestore::ownCompany(listing.index.entries[0])), 1);
  EXPECT_EQ(probe(one.database), "as backed up");
}

TEST_F(RestoreTest, FolderWithoutSetOrWithBrokenArchiveFindsNothing) {
  const QString empty = awkwardFolder();
  EXPECT_FALSE(companyrestore::listBackupSets(empty).found);

  const QString broken = awkwardFolder();
  // The file has the archive's name but is no zip. Listing must report this through unpackError
  // and not throw, so that a caller can tell a broken archive from a folder with no set.
  writeFile(broken + "ZavBackup.Zip", "no archive");
  const companyrestore::Listing listing = companyrestore::listBackupSets(broken);
  EXPECT_FALSE(listing.found);
  EXPECT_FALSE(listing.unpackError.isEmpty());
}

TEST_F(RestoreTest, CorruptDumpIsRefusedLeavingDatabaseAndRegisterUntouched) {
  const Company one = makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(one.database, "current data");
  // Taken after the backup and before the restore, so the comparison at the end covers each column
  // that registerRow reads.
  const QStringList before = registerRow(1);
  // PGDMP is how a pg_dump custom-format file begins, so a look at the first bytes alone would
  // accept this one. The index file beside it stays intact, and entryFor still finds the company.
  writeFile(folder + "Col_24_001.Zav", "PGDMP but then garbage");

  const backupset::Entry entry = entryFor(folder, one.database);
  EXPECT_ANY_THROW(companyrestore::restoreCompany(folder, entry, companyrestore::ownCompany(entry)));
  // The old data must survive, so the existing book may not be given up before the dump has proved
  // readable.
  EXPECT_EQ(probe(one.database), "current data");
  EXPECT_EQ(registerRow(1), before);
}

TEST_F(RestoreTest, IndexNamingNoCompanyDatabaseIsRefused) {
  makeCompany(1, 2024, "One");
  // Made by hand, because a backup would not produce it. The company text is well formed, but the
  // database named is the register itself, and restoring over that would cost the entry of each
  // company.
  const backupset::Entry entry{"001  One", "zavcol", QString()};
  EXPECT_THROW(companyrestore::restoreCompany(awkwardFolder(), entry, companyrestore::ownCompany(entry)), basekit::Error);
  EXPECT_TRUE(databaseExists("zavcol"));
}

TEST_F(RestoreTest, ScreenAsksBeforeReplacingEachExistingDatabase) {
  const Company one = makeCompany(1, 2024, "One");
  const Company two = makeCompany(2, 2024, "Two");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(one.database, "changed");
  setProbe(two.database, "changed");

  // A QPointer turns null if the form is deleted elsewhere, for instance on closing, and the
  // delete at the end then does nothing.
  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  form->ListBackupSets(folder);
  ASSERT_EQ(form->lstComp()->count(), 2);
  for (int i = 0; i < 2; ++i) {
    // Nothing is ticked beforehand, so a company is restored only after the user has chosen it.
    EXPECT_EQ(form->lstComp()->item(i)->checkState(), Qt::Unchecked);
    form->lstComp()->item(i)->setCheckState(Qt::Checked);
  }
  gUserSno = 2;  // the built-in Admin may replace a company's data
  // The messages are expected in this order. No for company 1 skips that company without ending
  // the run: company 2 is still asked about and restored, and the completion message follows.
  prompts->expect(testsupport::PromptKind::Message, "Company No.1 Already Exists!", basekit::AnswerNo)
      .expect(testsupport::PromptKind::Message, "Company No.2 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk);
  form->Restore();
  // The user number is a global that outlives the test, and a later test asserts that it is 0.
  gUserSno = 0;
  EXPECT_EQ(probe(one.database), "changed");
  EXPECT_EQ(probe(two.database), "as backed up");
  // The restore tool's own progress shows under the screen's heading.
  EXPECT_TRUE(form->lbMsg()->text().startsWith("Restoring..2\n")) << form->lbMsg()->text().toStdString();
  delete form;
}

TEST_F(RestoreTest, BeforeLoginOnlyCompaniesTheServerDoesNotHoldAreRestored) {
  const Company one = makeCompany(1, 2024, "One");
  const Company two = makeCompany(2, 2024, "Two");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(one.database, "changed");
  // With its database gone, company 2 is the one the server does not hold, while company 1 is
  // still there with changed data.
  exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(two.database.toLower()));

  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  form->ListBackupSets(folder);
  ASSERT_EQ(form->lstComp()->count(), 2);
  for (int i = 0; i < 2; ++i) form->lstComp()->item(i)->setCheckState(Qt::Checked);
  // Zero stands for nobody logged in. A value left by another test would bring the question about
  // replacing in place of the refusal.
  ASSERT_EQ(gUserSno, 0);
  // Company 1 exists, so it is denied outright and not asked about; the run then goes on to
  // company 2, which needs no question because nothing would be overwritten.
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
  // The message comes from listing the folder, not from Restore, so it is queued before
  // ListBackupSets.
  prompts->expect(testsupport::PromptKind::Message, "Backup does not exist...", basekit::AnswerOk);
  form->ListBackupSets(folder);
  EXPECT_EQ(form->lstComp()->count(), 0);

  backUpAll(folder);
  // The same folder now holds a set and is listed again on the same form; no message is scripted
  // for it, as none should appear.
  form->ListBackupSets(folder);
  prompts->expect(testsupport::PromptKind::Message, "Select Company..", basekit::AnswerOk);
  form->Restore();
  // Restoring with nothing ticked must leave the form alive, so that the user can tick a company
  // and go on.
  EXPECT_FALSE(form.isNull());
  delete form;
}

TEST_F(RestoreTest, EnterOnceTooOftenAfterTheRestoreNeitherCrashesNorRestoresTwice) {
  const Company one = makeCompany(1, 2024, "One");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  // The book is dropped so that the first Enter restores without a question, even with nobody
  // logged in.
  exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(one.database.toLower()));

  QPointer<frmRestore> form = new frmRestore;
  form->Txt()->setText(folder);
  form->ListBackupSets(folder);
  ASSERT_EQ(form->lstComp()->count(), 1);
  form->lstComp()->item(0)->setCheckState(Qt::Checked);
  prompts->expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk);
  pressTwice(*form, form->cmdRestore());
  EXPECT_EQ(probe(one.database), "as backed up");
  // A second run would find the company on the server by now and bring up a further message, so a
  // single message shown means a single restore.
  EXPECT_EQ(prompts->shown().size(), 1u) << "one restore";
  delete form;
}

TEST_F(RestoreTest, TheMenusComeBackWhenTheScreenClosesAndTheReplacedOpenCompanyIsClosedWithAWord) {
  const Company one = makeCompany(1, 2024, "One");
  const Company two = makeCompany(2, 2024, "Two");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  // The company is open with a user logged in, so the screen asks before replacing a book where it
  // would refuse before login.
  openAsUser(one);
  // Opens a screen, ticks the company whose list text contains the last character of the database
  // name, restores it, and hands the form back for inspection. One character is enough here
  // because the numbers 001 and 002 differ in their last digit; more companies would need a
  // stricter match. The caller deletes the form.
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
  // A restore that succeeds takes the screen away by itself, and the menus come back with it.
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
  // Closing the screen by hand asks a question, so the answer has to be queued before
  // closeAfterQuestion is called.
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
  // An empty connection string means that no company is open. The menus therefore stay off, except
  // the entry for selecting a company, which the user needs to get back in.
  EXPECT_TRUE(gCnnStr.isEmpty());
  EXPECT_FALSE(menusOn());
  EXPECT_TRUE(MdiMen::instance().Men().GetEnabled(QStringLiteral("mComp_Sel")));
  // Nothing left pending proves that the last message, the one telling the user to open the
  // company again, was really shown.
  EXPECT_TRUE(prompts->pending().isEmpty());
  delete form;
}

// Adds what the screen tests share: a form that can take keys, and sorted snapshots of the company
// databases and the register rows. A test takes the snapshots before a restore and compares them
// afterwards.
class RestoreRoads : public RestoreTest {
protected:
  // The screen shown and active, its companies listed from the folder.
  QPointer<frmRestore> shownOn(const QString& folder) {
    QPointer<frmRestore> form = new frmRestore;
    form->show();
    form->activateWindow();
    // Keyboard focus takes effect only in an active window, so keys typed before this point could
    // be lost.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    form->Txt()->setText(folder);
    form->ListBackupSets(folder);
    return form;
  }
  QStringList companyDatabases() {
    QStringList names;
    // An underscore in LIKE matches any one character, so it is escaped to stand for itself.
    // Sorting makes two snapshots comparable as plain lists.
    db::Recordset rows = query("postgres", "SELECT datname FROM pg_database WHERE datname LIKE 'col\\_%' ORDER BY 1");
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) names << rows.Fields(0).toText();
    return names;
  }
  QStringList registerRows() {
    QStringList rows;
    // Joins number, name and file into one text, such as "12 Training Copy Col_24_012". In SQL a
    // null in one of them makes the joined text null.
    db::Recordset read = query("zavcol", "SELECT c_No || ' ' || c_Name || ' ' || c_File FROM Company ORDER BY c_No");
    for (read.MoveFirst(); !read.Eof(); read.MoveNext()) rows << read.Fields(0).toText();
    return rows;
  }
  // Chooses "A New Company" and types its number and name, by keys.
  static void typeNewCompany(frmRestore& form, const QString& number, const QString& name) {
    // The choice comes first because the number field is disabled until a new company is chosen,
    // and a disabled field cannot take the focus.
    form.RestoreAs()->setFocus();
    testsupport::typeKeys("A");
    form.NewNo()->setFocus();
    // The field may already hold an offered number; selecting it makes the typed one replace it,
    // where otherwise 12 could be added to the offered 1.
    form.NewNo()->selectAll();
    // Typing an empty text would leave the offered number standing, so an empty argument is typed
    // as Delete on the selection.
    testsupport::typeKeys(number.isEmpty() ? QString("{Delete}") : number);
    form.NewName()->setFocus();
    form.NewName()->selectAll();
    testsupport::typeKeys(name.isEmpty() ? QString("{Delete}") : name);
  }
};

// A copy of a company's book comes in beside it, under the number and name typed; the company
// it was copied from, open at the desk, keeps its book, its register row and its window.
TEST_F(RestoreRoads, ASetComesInAsANewCompanyBesideItsOwnWhichStaysOpen) {
  const Company ninth = makeCompany(901, 2024, "Ninth Hundred");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  // From here the book on the server and the one in the set differ, so the copy and the original
  // can be told apart at the end.
  setProbe(ninth.database, "current data");
  openAsUser(ninth);
  const QString openCompany = gCnnStr;

  QPointer<frmRestore> form = shownOn(folder);
  ASSERT_EQ(form->lstComp()->count(), 1);
  form->lstComp()->item(0)->setCheckState(Qt::Checked);
  EXPECT_FALSE(form->NewNo()->isEnabled());
  // Chosen here by itself first, to see the number field become enabled and the offered number
  // appear before typeNewCompany overwrites it.
  form->RestoreAs()->setFocus();
  testsupport::typeKeys("A");
  EXPECT_EQ(form->RestoreAs()->text(), "A New Company");
  EXPECT_TRUE(form->NewNo()->isEnabled());
  EXPECT_EQ(form->NewNo()->text(), "1") << "the lowest free number is offered";
  typeNewCompany(*form, "12", "Training Copy");
  QString label;
  // The label is read while the completion message is up, because a successful restore closes the
  // screen afterwards.
  prompts->expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk).thenDo([&] {
    label = form->lbMsg()->text();
  });
  form->cmdRestore()->setFocus();
  testsupport::typeKeys("{Enter}");
  EXPECT_EQ(prompts->pending(), QStringList());
  // The heading has the new number filled to three digits, 12 as 012, unlike the plain 1 shown
  // when a company is restored over itself.
  EXPECT_TRUE(label.startsWith("Restoring..012")) << label.toStdString();

  // The year part comes from the set and the number from the user: Col_24_901 restored as 12
  // becomes Col_24_012.
  EXPECT_EQ(registerRows(), QStringList({"12 Training Copy Col_24_012", "901 Ninth Hundred Col_24_901"}));
  // The book must carry its new identity inside as well, in number, name, print name and file;
  // otherwise it would still call itself company 901.
  EXPECT_EQ(value("col_24_012", "SELECT C_No || ' ' || C_Name || ' ' || C_PrintName || ' ' || C_File FROM GenCompany").toString(),
            "12 Training Copy Training Copy Col_24_012");
  EXPECT_EQ(probe("col_24_012"), "as backed up");
  EXPECT_EQ(probe(ninth.database), "current data");
  EXPECT_EQ(gCnnStr, openCompany) << "the company open at the desk stays open";
  EXPECT_TRUE(menusOn());
  delete form;
}

// A new company takes a number nothing holds and a name; two ticked sets cannot share one.
TEST_F(RestoreRoads, ANewCompanyTakesOnlyAFreeNumberAndAName) {
  makeCompany(901, 2024, "Ninth Hundred");
  makeCompany(5, 2024, "Fifth");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  // A database without a register row: number 4 looks free in the register but is held on the
  // server. Its year differs from the set's, so the clash must be found by number and not by full
  // name.
  exec("postgres", "CREATE DATABASE col_23_004");
  // Both snapshots follow the setup, so they include the extra database, and the comparison after
  // the loop covers all the refusals together.
  const QStringList databases = companyDatabases();
  const QStringList rows = registerRows();
  gUserSno = 2;

  const struct {
    const char* number;
    const char* name;
    const char* refusal;
  } cases[] = {
      {"901", "Copy", "Company No.901 is Ninth Hundred: choose another number.."},
      {"4", "Copy", "Company No.4 is taken by the database col_23_004 on the server"},
      {"", "Copy", "Enter the number of the new company.."},
      {"0", "Copy", "Enter the number of the new company.."},
      {"12", "", "Company Name Empty.."},
      {"12", "   ", "Company Name Empty.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.number) + "/" + c.name);
    // A refusal leaves the screen open with its entries, so each case starts on a new form.
    QPointer<frmRestore> form = shownOn(folder);
    form->lstComp()->item(1)->setCheckState(Qt::Checked);
    typeNewCompany(*form, c.number, c.name);
    prompts->expect(testsupport::PromptKind::Message, c.refusal, basekit::AnswerOk);
    form->Restore();
    EXPECT_EQ(prompts->pending(), QStringList());
    EXPECT_TRUE(form->isVisible());
    delete form;
  }
  QPointer<frmRestore> form = shownOn(folder);
  // One number and one name cannot serve two books, so two ticked sets are refused although 12 is
  // free.
  for (int i = 0; i < 2; ++i) form->lstComp()->item(i)->setCheckState(Qt::Checked);
  typeNewCompany(*form, "12", "Copy");
  prompts->expect(testsupport::PromptKind::Message, "Tick the one company to restore as a new company..", basekit::AnswerOk);
  form->Restore();
  EXPECT_EQ(prompts->pending(), QStringList());
  delete form;
  EXPECT_EQ(companyDatabases(), databases);
  EXPECT_EQ(registerRows(), rows);
}

// Every way a set can name another book than its number's: each is refused with its reason,
// before anything on the server changes, and the open company goes on.
TEST_F(RestoreRoads, ASetThatNamesAnotherBookIsNeverRestoredOverACompany) {
  const Company ninth = makeCompany(901, 2024, "Ninth Hundred");
  const Company older = makeCompany(7, 2023, "Older Seven");
  const QString sets = awkwardFolder();
  backUpAll(sets);
  // QFile::copy does not overwrite and reports failure if the target exists, so each road starts
  // from a new folder. A failed ASSERT in the lambda marks the test as failed but leaves just the
  // lambda.
  const auto copy = [&](const QString& from, const QString& to, const QString& folder) {
    ASSERT_TRUE(QFile::copy(sets + from, folder + to)) << from.toStdString();
  };
  // An index line is the company text, a tab and the database name, ended by CR and LF.
  const auto indexLine = [](const QString& folder, const QString& file, const QString& line) {
    writeFile(folder + file, line.toLocal8Bit() + "\r\n");
  };
  struct Road {
    const char* what;
    std::function<QString()> prepare;  // the folder holding the one set
    const char* reason;
  };
  // The order matters for the last two roads, which share company 7. The fourth changes its
  // register row and the fifth deletes it; the other way round, the update would find no row to
  // change.
  const Road roads[] = {
      {"files renamed, the index line not",
       [&] {
         // The file names agree with each other, and the contradiction shows only in the text of
         // the index file.
         const QString folder = awkwardFolder();
         copy("Col_24_901.Zav", "Col_24_001.Zav", folder);
         copy("Col_24_901.Zai", "Col_24_001.Zai", folder);
         return folder;
       },
       "The index file Col_24_001.Zai names the database Col_24_901"},
      {"files and index line renamed, the backup another company's",
       [&] {
         // File names and index line all say company 1 here, so the truth can come only from the
         // contents of the backup.
         const QString folder = awkwardFolder();
         copy("Col_24_901.Zav", "Col_24_001.Zav", folder);
         indexLine(folder, "Col_24_001.Zai", "001  Ninth Hundred\tCol_24_001");
         return folder;
       },
       "The backup Col_24_001.Zav holds the book of Company No.901 (Col_24_901), not of Company No.1"},
      {"the number listed another's",
       [&] {
         // The database name is right and the number beside it is wrong, so the two halves of one
         // index line contradict each other.
         const QString folder = awkwardFolder();
         copy("Col_24_901.Zav", "Col_24_901.Zav", folder);
         indexLine(folder, "Col_24_901.Zai", "001  Ninth Hundred\tCol_24_901");
         return folder;
       },
       "The set lists Company No.1 beside the database Col_24_901 of Company No.901"},
      {"the register gives the number another book",
       [&] {
         // The set is sound in itself; it is the register that now ties number 7 to a book of
         // another year.
         const QString folder = awkwardFolder();
         copy("Col_23_007.Zav", "Col_23_007.Zav", folder);
         copy("Col_23_007.Zai", "Col_23_007.Zai", folder);
         query("zavcol", "UPDATE Company SET c_File = 'Col_24_007', c_Name = 'Newer Seven' WHERE c_No = 7");
         return folder;
       },
       "Company No.7 is Newer Seven, whose book is the database Col_24_007; the set holds the database Col_23_007"},
      {"another database carries the number",
       [&] {
         // Deleting the row takes the register's objection away, which leaves the second database
         // numbered 007 as the reason for refusing.
         const QString folder = awkwardFolder();
         copy("Col_23_007.Zav", "Col_23_007.Zav", folder);
         copy("Col_23_007.Zai", "Col_23_007.Zai", folder);
         query("zavcol", "DELETE FROM Company WHERE c_No = 7");
         exec("postgres", "CREATE DATABASE col_22_007");
         return folder;
       },
       "The database col_22_007 on the server carries Company No.7 too"},
  };
  openAsUser(ninth);
  const QString openCompany = gCnnStr;
  setProbe(ninth.database, "current data");
  setProbe(older.database, "current data");
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    // Prepared before the snapshots, because the last two roads change the register or the server
    // themselves, and that must not count as a change made by the restore.
    const QString folder = road.prepare();
    const QStringList databases = companyDatabases();
    const QStringList rows = registerRows();
    QPointer<frmRestore> form = shownOn(folder);
    ASSERT_EQ(form->lstComp()->count(), 1);
    form->lstComp()->item(0)->setCheckState(Qt::Checked);
    prompts->expect(testsupport::PromptKind::Message, road.reason, basekit::AnswerOk);
    form->Restore();
    EXPECT_EQ(prompts->pending(), QStringList());
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(prompts->shown().empty());
    const QString said = prompts->shown().back().text;
    // The message must give the reason and end with the way out, restoring the set as a new
    // company.
    EXPECT_TRUE(said.contains(road.reason) && said.endsWith("Restore it as a new company..")) << said.toStdString();
    EXPECT_FALSE(prompts->wasShown("Restore is completed.."));
    EXPECT_EQ(companyDatabases(), databases);
    EXPECT_EQ(registerRows(), rows);
    EXPECT_EQ(probe(ninth.database), "current data");
    EXPECT_EQ(probe(older.database), "current data");
    EXPECT_EQ(gCnnStr, openCompany);
    delete form;
  }
}

// Over its own company: the label names its number, and afterwards the register's row and the
// book name each other; the open company was closed for it.
TEST_F(RestoreRoads, OverItsOwnCompanyTheRegisterRowAndTheBookAgree) {
  const Company first = makeCompany(1, 2024, "First");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(first.database, "current data");
  openAsUser(first);
  // The register's name now differs from the one in the backup, so the final row shows which side
  // wins: the restore writes First back from the set.
  query("zavcol", "UPDATE Company SET c_Name = 'Renamed Since' WHERE c_No = 1");

  QPointer<frmRestore> form = shownOn(folder);
  form->lstComp()->item(0)->setCheckState(Qt::Checked);
  QString label;
  prompts->expect(testsupport::PromptKind::Message, "Company No.1 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "Restore is completed..", basekit::AnswerOk)
      .thenDo([&] { label = form->lbMsg()->text(); })
      .expect(testsupport::PromptKind::Message, "First was restored: open it again through Company > Select..",
              basekit::AnswerOk);
  form->Restore();
  EXPECT_EQ(prompts->pending(), QStringList());
  EXPECT_TRUE(label.startsWith("Restoring..1\n")) << label.toStdString();
  EXPECT_TRUE(gCnnStr.isEmpty());
  EXPECT_EQ(probe(first.database), "as backed up");
  EXPECT_EQ(registerRows(), QStringList({"1 First Col_24_001"}));
  EXPECT_EQ(value("col_24_001", "SELECT C_No || ' ' || C_File FROM GenCompany").toString(), "1 Col_24_001");
  delete form;
}

// A register row that cannot be written puts the book back where it was: the register and the
// server never disagree. The open company was closed before its row was to change, and is said
// to be closed.
TEST_F(RestoreRoads, ARegisterRowRefusedLeavesTheBookWhereItWas) {
  const Company first = makeCompany(1, 2024, "First");
  const QString folder = awkwardFolder();
  backUpAll(folder);
  setProbe(first.database, "current data");
  // NOT VALID spares the rows already there, which carry version 72 and would otherwise make the
  // ALTER fail. Rows written later are still checked, so the restore gets as far as its register
  // row and is refused there.
  query("zavcol", "ALTER TABLE Company ADD CONSTRAINT no_restored_row CHECK (c_Version <> 72) NOT VALID");
  const QStringList databases = companyDatabases();
  const QStringList rows = registerRows();
  openAsUser(first);

  QPointer<frmRestore> form = shownOn(folder);
  form->lstComp()->item(0)->setCheckState(Qt::Checked);
  // PostgreSQL names the violated constraint in its error text, so this message shows that the
  // register write was what failed.
  prompts->expect(testsupport::PromptKind::Message, "Company No.1 Already Exists!", basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "no_restored_row", basekit::AnswerOk);
  form->Restore();
  EXPECT_EQ(prompts->pending(), QStringList());
  EXPECT_TRUE(gCnnStr.isEmpty());
  // Two messages follow on closing: the question itself, then the notice that First was closed,
  // because the user would otherwise find no company open without knowing why.
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerYes)
      .expect(testsupport::PromptKind::Message, "First was closed for a restore that did not finish", basekit::AnswerOk);
  basekit::closeAfterQuestion(form);
  EXPECT_EQ(prompts->pending(), QStringList());
  delete form;
  EXPECT_EQ(probe(first.database), "current data");
  EXPECT_EQ(companyDatabases(), databases) << "no copy is left behind";
  EXPECT_EQ(registerRows(), rows);

  const backupset::Entry entry = entryFor(folder, first.database);
  // The same constraint stops the row of a new company too. Here there is no earlier book to put
  // back, so the database just created has to be removed again.
  EXPECT_THROW(companyrestore::restoreCompany(folder, entry, companyrestore::newCompany(entry, 12, "Copy")), std::exception);
  EXPECT_EQ(companyDatabases(), databases) << "a new company's book goes again";
  EXPECT_EQ(registerRows(), rows);
}
