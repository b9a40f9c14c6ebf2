// The service window: typed SQL on the open company's database.
#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include "Msf.h"
#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "WhenShown.h"
#include "frmService.h"
#include "key_driver.h"
#include "program_folder.h"
#include "service_statement.h"
#include "shell/globals.h"

namespace {

// Runs typed SQL through the service window against a scratch database holding three parties, and
// reads the outcome from the form's label and from the tables. The form works on the company named
// by the global gCnnStr, as the user in gUserSno.
class ServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = qgetenv("ZAVCOL_HOME");
    qputenv("ZAVCOL_HOME", home_.path().toUtf8());
    database_.exec("CREATE TABLE Party (Party_Sno integer, Party_Name varchar(20));"
                   "INSERT INTO Party VALUES (1, 'Anbu'), (2, 'Bala'), (3, 'Chitra')");
    // The globals are set before the form is created, so it starts with a company open and a user
    // logged in.
    gCnnStr = database_.connectionString();
    gUserSno = 2;
    form_ = new frmService;
  }
  void TearDown() override {
    // The form goes first, while the connection string and the user are still in place.
    delete form_;
    gCnnStr.clear();
    gUserSno = 0;
    qputenv("ZAVCOL_HOME", previousHome_);
  }

  // Calls Start directly, without the button and its delayed click, so the outcome can be read at
  // once.
  void run(const QString& text) {
    form_->TxtQuery()->setPlainText(text);
    form_->Start();
  }
  QString errorLog() {
    QFile log(basekit::programFolder() + "/ErrList.Txt");
    // If the log does not exist, reading gives an empty text, and the test looking for an entry
    // fails there.
    log.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(log.readAll());
  }

  QTemporaryDir home_;
  QByteArray previousHome_;
  testsupport::ScratchDatabase database_;
  frmService* form_ = nullptr;
  testsupport::ScopedPrompts prompts_;
};

}  // namespace

TEST_F(ServiceTest, TypedQueryTellsOnlyThatTheServerAcceptedItAndShowsNoRows) {
  form_->show();
  testsupport::makeActive(*form_);
  form_->TxtQuery()->setFocus();
  testsupport::typeKeys("SELECT Party_Name FROM Party ORDER BY 1{Alt+S}");
  EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->lbResult()->text().isEmpty(); }));  // the button's delayed click
  EXPECT_EQ(form_->lbResult()->text(), "Query executed successfully..");
  EXPECT_TRUE(form_->findChildren<vorn::Msf*>().isEmpty()) << "no grid of rows";
  QStringList labels;
  for (const QLabel* label : form_->findChildren<QLabel*>())
    if (!label->text().isEmpty()) labels << label->text();
  // The filter keeps labels containing the text, so an empty result rules out a row count anywhere
  // on the form.
  EXPECT_EQ(labels.filter("row(s)"), QStringList());
  EXPECT_EQ(labels.filter("Bala"), QStringList());
}

TEST_F(ServiceTest, ChangeIsCommittedAndTold) {
  run("UPDATE Party SET Party_Name = upper(Party_Name) WHERE Party_Sno <= 2");
  EXPECT_EQ(form_->lbResult()->text(), "Query executed successfully..");
  // Parties 1 and 2 become ANBU and BALA while Chitra keeps its small letters, hence two.
  EXPECT_EQ(database_.query("SELECT count(*) FROM Party WHERE Party_Name = upper(Party_Name)").Fields(0).toInt(), 2);
}

TEST_F(ServiceTest, RefusedTextShowsTheServerTextLogsItAndChangesNothing) {
  // The first statement would succeed alone; the count of 0 below shows that the failure of the
  // second undid it.
  run("UPDATE Party SET Party_Name = 'X'; SELECT * FROM NoSuchTable");
  // The server reports the name in small letters because unquoted names are folded.
  EXPECT_NE(form_->lbResult()->text().indexOf("nosuchtable"), -1) << form_->lbResult()->text().toStdString();
  EXPECT_NE(errorLog().indexOf("Start Click"), -1);
  EXPECT_EQ(database_.query("SELECT count(*) FROM Party WHERE Party_Name = 'X'").Fields(0).toInt(), 0);
  EXPECT_EQ(form_->TxtQuery()->toPlainText(), "UPDATE Party SET Party_Name = 'X'; SELECT * FROM NoSuchTable");

  form_->TxtQuery()->insertPlainText(" ");  // any edit clears the outcome
  EXPECT_TRUE(form_->lbResult()->text().isEmpty());
}

TEST_F(ServiceTest, BlankTextSendsNothingAndKeepsTheLastOutcome) {
  run("SELECT 1");
  form_->TxtQuery()->setPlainText("   \n ");
  // Setting the text counts as an edit and clears the outcome, so it is put back by hand before
  // Start.
  form_->lbResult()->setText("Query executed successfully..");
  form_->Start();
  EXPECT_EQ(form_->lbResult()->text(), "Query executed successfully..");
}

TEST_F(ServiceTest, UserWithoutTheRightIsRefused) {
  gUserSno = 5;  // a user of the company whose rights were never loaded holds none
  prompts_->expect(testsupport::PromptKind::Message, "You have no 'rights' to do this..", basekit::AnswerOk);
  run("UPDATE Party SET Party_Name = 'X'");
  EXPECT_TRUE(form_->lbResult()->text().isEmpty());
  EXPECT_EQ(database_.query("SELECT count(*) FROM Party WHERE Party_Name = 'X'").Fields(0).toInt(), 0);
}

TEST(ServiceStatement, SessionSettingsOfTheTextDoNotOutliveIt) {
  testsupport::ScratchDatabase database;
  database.exec("CREATE SCHEMA other; CREATE TABLE other.Party (v int)");
  // Party exists only in the schema other, so this succeeds through the changed search_path. The
  // same SELECT must then fail, which shows that the setting did not carry over.
  EXPECT_TRUE(service::runStatements(database.connectionString(), "SET search_path TO other; SELECT * FROM Party").ok);
  const service::Outcome after = service::runStatements(database.connectionString(), "SELECT * FROM Party");
  EXPECT_FALSE(after.ok);
  EXPECT_FALSE(after.error.isEmpty());
}
