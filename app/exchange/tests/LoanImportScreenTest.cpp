// The loan import screen opened from its menu command on the small company of the screen
// fixture, with last year's company in the register beside it, driven by keys.
#include <memory>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include "Connection.h"
#include "Txt.h"
#include "ConnectionPool.h"
#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "command_dispatcher.h"
#include "company_book.h"
#include "frmLoanImport.h"
#include "key_driver.h"
#include "screen_fixture.h"
#include "screen_host.h"
#include "shell/globals.h"
#include "company_versions.h"

namespace {

using testsupport::PromptKind;

QString buildSource(const QString& cnn) {
  try {
    devtools::buildCompanySchema(cnn);
    return {};
  } catch (const devtools::BookError& error) {
    return QString::fromUtf8(error.what());
  }
}

void registerCompany(int number, const QString& name, const QString& file) {
  db::Connection registerDb;
  registerDb.open(testsupport::serverConnectionString(QStringLiteral("zavcol")));
  registerDb.execute(
      "INSERT INTO Company (c_No, c_Name, c_mName, c_From, c_To, c_File, c_MainVersion, c_Hide, c_Group) "
      "VALUES ($1, $2, upper(replace($2, ' ', '')), 45017, 45382, $3, $4, false, false)",
      {db::Value::integer(number), db::Value::text(name), db::Value::text(file), db::Value::integer(company::MainVersion)});
}

class LoanImportScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    gUserSno = 1;
    // Last year's company: two pending loans of one borrower, renamed by the naming rule.
    devtools::CompanyBook book(source_.connectionString());
    const int area = book.addArea(devtools::MainBranch, QStringLiteral("Market"), 1, 3);
    const int group = book.addGroup(QStringLiteral("WV"), QStringLiteral("Weavers"));
    const int party = book.addParty(devtools::MainBranch, QStringLiteral("K1"), QStringLiteral("Kumar"),
                                    QStringLiteral("Temple Street"), area, group);
    for (const QDate date : {QDate(2024, 1, 10), QDate(2024, 2, 10)})
      book.issueLoan(devtools::LoanTerms{.partySno = party, .date = core::toDayNumber(date)});
    db::ConnectionPool::instance().clear();
    db::Connection server;
    server.open(testsupport::serverConnectionString());
    server.execute("ALTER DATABASE " + source_.name() + " RENAME TO col_23_005");
    registerCompany(5, QStringLiteral("Fifth Finance"), QStringLiteral("Col_23_005"));
    // The open company listed a second time under its database name in capitals.
    registerCompany(8, QStringLiteral("Open Again"), QStringLiteral("COL_24_007"));
  }

  int openingLoans() {
    db::Connection open;
    open.open(testsupport::serverConnectionString(QStringLiteral("col_24_007")));
    db::Recordset rows = open.execute("SELECT count(*) FROM ColLoanPayment WHERE Loan_EntryType = 2");
    rows.MoveFirst();
    return rows.Fields(0).toInt();
  }

  static frmLoanImport& openScreen() {
    QString part2 = QStringLiteral("ImportLoan");
    QString part3;
    MenuClick(QStringLiteral("mFea"), part2, part3);
    testsupport::letLoopRun();
    frmLoanImport* screen = openSharedScreen<frmLoanImport>();
    if (!screen) throw std::runtime_error("the loan import screen did not open");
    return *screen;
  }

  ScreenFixture fixture_;
  testsupport::ScratchDatabase source_{QStringLiteral("loan_import_source"), buildSource};
  testsupport::ScopedPrompts prompts_;
};

TEST_F(LoanImportScreenTest, ChoosingLastYearsCompanyAndStartingCopiesItsLoansOnce) {
  frmLoanImport& screen = openScreen();
  EXPECT_EQ(screen.findChild<vorn::Txt*>(QStringLiteral("Txt1"))->text(), QStringLiteral("01/04/2024"));

  // F opens the list; "Fifth" finds the row; Enter takes it, Enter passes the locked date box
  // and Enter on Start runs the import.
  testsupport::typeKeys(QStringLiteral("Fifth{Enter}{Enter}"));
  EXPECT_EQ(screen.SourceDbName(), QStringLiteral("Col_23_005"));
  testsupport::typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("lbMsg"))->text(), QStringLiteral("Import Finished.."));
  EXPECT_EQ(openingLoans(), 2);

  // The Enter once too often only moves on to Start.
  testsupport::typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(openingLoans(), 2);

  // Start again: nothing is copied twice, and the user is told so.
  prompts_->expect(PromptKind::Message, QStringLiteral("2 Loans already Imported.."), basekit::AnswerOk);
  testsupport::typeKeys(QStringLiteral("{Enter}"));
  EXPECT_EQ(openingLoans(), 2);

  testsupport::typeKeys(QStringLiteral("{Esc}"));
  EXPECT_EQ(openSharedScreen<frmLoanImport>(), nullptr);
}

TEST_F(LoanImportScreenTest, AClosingAskedForWhileTheImportRunsIsIgnored) {
  frmLoanImport& screen = openScreen();
  testsupport::typeKeys(QStringLiteral("Fifth{Enter}{Enter}"));
  // Asked again at every turn of the event loop until the import runs, then once while it runs.
  auto askedWhileRunning = std::make_shared<bool>(false);
  auto ask = std::make_shared<std::function<void()>>();
  *ask = [target = QPointer<frmLoanImport>(&screen), askedWhileRunning, weak = std::weak_ptr(ask)] {
    const auto again = weak.lock();
    if (!again || !target) return;
    if (!target->running()) {
      QTimer::singleShot(0, *again);
      return;
    }
    *askedWhileRunning = true;
    closeScreen(target.data());
  };
  QTimer::singleShot(0, *ask);

  testsupport::typeKeys(QStringLiteral("{Enter}"));

  EXPECT_TRUE(*askedWhileRunning);
  ASSERT_NE(openSharedScreen<frmLoanImport>(), nullptr) << "the screen closed under its transaction";
  EXPECT_EQ(openingLoans(), 2);
  ask.reset();
  testsupport::typeKeys(QStringLiteral("{Esc}"));
}

TEST_F(LoanImportScreenTest, TheOpenCompanyIsRefusedWhateverTheCaseOfItsName) {
  frmLoanImport& screen = openScreen();
  prompts_->expect(PromptKind::Message, QStringLiteral("from same company.."), basekit::AnswerOk);

  testsupport::typeKeys(QStringLiteral("Open{Enter}"));

  EXPECT_EQ(screen.SourceDbName(), QStringLiteral("COL_24_007"));
  EXPECT_EQ(QApplication::focusWidget(), screen.findChild<vorn::Txt*>(QStringLiteral("Txt0")));
  EXPECT_EQ(openingLoans(), 0);
  testsupport::typeKeys(QStringLiteral("{Esc}"));
}

}  // namespace
