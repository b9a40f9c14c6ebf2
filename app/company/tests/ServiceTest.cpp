// The service window: typed SQL on the open company's database.
#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include "Msf.h"
#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "frmService.h"
#include "program_folder.h"
#include "service_statement.h"
#include "shell/globals.h"

namespace {

class ServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousHome_ = qgetenv("ZAVCOL_HOME");
    qputenv("ZAVCOL_HOME", home_.path().toUtf8());
    database_.exec("CREATE TABLE Party (Party_Sno integer, Party_Name varchar(20));"
                   "INSERT INTO Party VALUES (1, 'Anbu'), (2, 'Bala'), (3, 'Chitra')");
    gCnnStr = database_.connectionString();
    gUserSno = 2;
    form_ = new frmService;
  }
  void TearDown() override {
    delete form_;
    gCnnStr.clear();
    gUserSno = 0;
    qputenv("ZAVCOL_HOME", previousHome_);
  }

  void run(const QString& text) {
    form_->TxtQuery()->setPlainText(text);
    form_->Start();
  }
  QString errorLog() {
    QFile log(basekit::programFolder() + "/ErrList.Txt");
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

TEST_F(ServiceTest, QueryShowsItsRows) {
  run("SELECT Party_Name, Party_Sno FROM Party WHERE Party_Sno > 1 ORDER BY Party_Sno");
  EXPECT_EQ(form_->lbResult()->text(), "Query executed successfully..");
  EXPECT_EQ(form_->lbRows()->text(), "2 row(s)");
  ASSERT_EQ(form_->GrdRows()->Rows(), 3);
  EXPECT_EQ(form_->GrdRows()->TextMatrix(0, 0).toLower(), "party_name");
  EXPECT_EQ(form_->GrdRows()->TextMatrix(1, 0), "Bala");
  EXPECT_EQ(form_->GrdRows()->TextMatrix(2, 1), "3");
}

TEST_F(ServiceTest, ChangeShowsRowsAffectedAndIsCommitted) {
  run("UPDATE Party SET Party_Name = upper(Party_Name) WHERE Party_Sno <= 2");
  EXPECT_EQ(form_->lbResult()->text(), "Query executed successfully..");
  EXPECT_EQ(form_->lbRows()->text(), "2 row(s) affected");
  EXPECT_FALSE(form_->GrdRows()->isVisibleTo(form_));
  EXPECT_EQ(database_.query("SELECT count(*) FROM Party WHERE Party_Name = upper(Party_Name)").Fields(0).toInt(), 2);
}

TEST_F(ServiceTest, RefusedTextShowsTheServerTextLogsItAndChangesNothing) {
  run("UPDATE Party SET Party_Name = 'X'; SELECT * FROM NoSuchTable");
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
  EXPECT_TRUE(service::runStatements(database.connectionString(), "SET search_path TO other; SELECT * FROM Party").ok);
  const service::Outcome after = service::runStatements(database.connectionString(), "SELECT * FROM Party");
  EXPECT_FALSE(after.ok);
  EXPECT_FALSE(after.error.isEmpty());
}
