// A book made by generate_book, as a developer makes one, is listed by Company > Select, opens,
// and exports whole.
#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include "Command.h"
#include "Mdi.h"
#include "Sel.h"
#include "TestDatabase.h"
#include "Txt.h"
#include "branch_setup.h"
#include "clsAccQuery.h"
#include "clsAccSetup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "command_dispatcher.h"
#include "company_sandbox.h"
#include "financial_year.h"
#include "frmCompany_Sel.h"
#include "frmExportTally.h"
#include "globals.h"
#include "key_driver.h"
#include "screen_host.h"
#include "tally_file_reader.h"

namespace {

QStringList listed(vorn::Sel* list) {
  QStringList names;
  const QAbstractItemModel* model = list->findChild<QTableView*>()->model();
  for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString().trimmed();
  return names;
}

void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// generate_book run as a developer runs it, into the database of that name on the test server
// (a company database's name, so the sandbox clears it away afterwards).
void generate(const QString& database, QStringList arguments, const QString& said) {
  QProcess generator;
  generator.setProcessChannelMode(QProcess::MergedChannels);
  arguments.prepend(testsupport::serverConnectionString(database));
  arguments.prepend(QStringLiteral("--cnn"));
  generator.start(QStringLiteral(GENERATE_BOOK), arguments);
  ASSERT_TRUE(generator.waitForFinished(600000)) << "generate_book did not finish";
  const QString output = QString::fromUtf8(generator.readAll());
  ASSERT_EQ(generator.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(said)) << output.toStdString();
}

// The book listed alone by Company > Select, chosen by keys and opened with the login given.
void openThroughCompanySelect(const QString& name, std::function<bool()> login) {
  Mdi::instance().show();
  frmCompany_Sel& selection = sharedScreen<frmCompany_Sel>();
  showScreen(&selection);
  settle();
  selection.companyBox()->setFocus();
  settle();
  ASSERT_TRUE(selection.list()->isVisible());
  EXPECT_EQ(listed(selection.list()), QStringList{name});
  selection.setLoginStep(std::move(login));
  QTest::keyClicks(selection.companyBox(), name.left(4).toLower());
  QTest::keyClick(selection.companyBox(), Qt::Key_Return);
  settle();
}

// Each ledger's balance (credit positive) in the whole book's trial balance of a year: as the
// year opens, or as it closes.
std::map<int, core::Money> trialBalance(const QString& cnn, core::DayNumber from, bool closing) {
  clsAccQuery query;
  const auto rows = query.TrialBalance(cnn, 0, from, company::yearEndAfter(from), 2, 0, 0);
  EXPECT_TRUE(rows) << query.ErrorText().toStdString();
  std::map<int, core::Money> balances;
  if (!rows) return balances;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    if (rows->Fields("IsGrp").toBool()) continue;
    const char* credit = closing ? "ClsCr" : "OpnCr";
    const char* debit = closing ? "ClsDr" : "OpnDr";
    balances[rows->Fields("Sno").toInt()] = rows->Fields(credit).toMoney() - rows->Fields(debit).toMoney();
  }
  return balances;
}

// A book of two years, made as a developer makes one, is listed by Company > Select under the
// number its database's name carries and opens on its second year, whose trial balance carries
// the first year's closing: each real ledger's balance as it stood, the nominal ledgers' year
// in the profit and loss account, which is how the program's year change carries a year.
TEST(GeneratedBook, CompanySelectListsABookOfTwoYearsAndItsSecondYearCarriesTheFirst) {
  CompanySandbox sandbox;
  generate(QStringLiteral("col_24_901"), {QStringLiteral("--scale"), QStringLiteral("0.02"), QStringLiteral("--years"),
                                          QStringLiteral("2"), QStringLiteral("--months"), QStringLiteral("1"),
                                          QStringLiteral("--name"), QStringLiteral("Demonstration Book")},
           QStringLiteral("listed in the register as company 901"));
  openThroughCompanySelect(QStringLiteral("Demonstration Book"), [] { return true; });
  EXPECT_EQ(gCompany->Name(), QStringLiteral("Demonstration Book"));
  EXPECT_EQ(gCompany->No(), 901);
  EXPECT_TRUE(gCnnStr.contains(QStringLiteral("col_24_901"), Qt::CaseInsensitive)) << gCnnStr.toStdString();
  const core::DayNumber first = core::toDayNumber(QDate(2024, 4, 1));
  const core::DayNumber second = core::toDayNumber(QDate(2025, 4, 1));
  EXPECT_EQ(gCompany->YearFrom(), second);
  EXPECT_EQ(gCompany->YearTo(), company::yearEndAfter(second));
  EXPECT_EQ(gCompany->CompFrom(), first);

  const std::map<int, core::Money> closed = trialBalance(gCnnStr, first, true);
  const std::map<int, core::Money> opened = trialBalance(gCnnStr, second, false);
  std::set<int> nominal;
  db::Command command(gCnnStr);
  const auto nominalRows = command.executeStatement(QStringLiteral("SELECT Led_Sno FROM Udf_AccNominalLedgers()"), {});
  ASSERT_TRUE(nominalRows) << command.SQLError().toStdString();
  for (nominalRows->MoveFirst(); !nominalRows->Eof(); nominalRows->MoveNext()) nominal.insert(nominalRows->Fields(0).toInt());
  const auto balance = [](const std::map<int, core::Money>& of, int ledger) {
    const auto found = of.find(ledger);
    return found == of.end() ? core::Money() : found->second;
  };
  core::Money yearResult;
  for (int ledger : nominal) yearResult += balance(closed, ledger);
  EXPECT_NE(yearResult, core::Money()) << "the first year earned interest";
  std::set<int> ledgers;
  for (const auto& [ledger, amount] : closed) ledgers.insert(ledger);
  for (const auto& [ledger, amount] : opened) ledgers.insert(ledger);
  constexpr int ProfitAndLoss = 3;
  for (int ledger : ledgers) {
    SCOPED_TRACE(ledger);
    if (nominal.count(ledger))
      EXPECT_EQ(balance(opened, ledger), core::Money());
    else if (ledger == ProfitAndLoss)
      EXPECT_EQ(balance(opened, ledger), balance(closed, ledger) + yearResult);
    else
      EXPECT_EQ(balance(opened, ledger), balance(closed, ledger));
  }
  // The second year holds business of its own.
  const auto secondYear = command.executeStatement(
      QStringLiteral("SELECT count(*)::integer FROM ColLoanReceipt_Master WHERE Rcpt_Date >= $1"), {db::Value::day(second)});
  ASSERT_TRUE(secondYear) << command.SQLError().toStdString();
  EXPECT_GT(secondYear->Fields(0).toInt(), 0);
  closeOtherScreens();
  settle();
  gCompany.reset();
  gCnnStr.clear();
}

// Each ledger of a generated book of several branches: its opening in the exported masters and
// its lines in the exported vouchers add up to its closing in the trial balance of the same
// branches, for the login's branch and for all of them; the files and the screen say which.
TEST(GeneratedBook, TheExportOfABranchOrOfAllAgreesLedgerByLedgerWithTheirTrialBalance) {
  CompanySandbox sandbox;
  generate(QStringLiteral("col_24_902"), {QStringLiteral("--scale"), QStringLiteral("0.01"), QStringLiteral("--months"),
                                          QStringLiteral("3"), QStringLiteral("--name"), QStringLiteral("Branches Book")},
           QStringLiteral("listed in the register as company 902"));
  const QString book = testsupport::serverConnectionString(QStringLiteral("col_24_902"));
  db::Command setup(book);
  // The company keeps its books by branch, as a company of several branches does.
  ASSERT_TRUE(setup.executeStatement(QStringLiteral("UPDATE AccSetup_Table SET MultiBranch = true"), {}))
      << setup.SQLError().toStdString();
  const auto branches = setup.executeStatement(QStringLiteral("SELECT count(DISTINCT Branch_Sno)::integer FROM AccVoucher_Master"), {});
  ASSERT_TRUE(branches && branches->Fields(0).toInt() >= 2) << "vouchers in two branches or more";

  QTemporaryDir folder;
  // The first built-in user logged in to the main branch.
  openThroughCompanySelect(QStringLiteral("Branches Book"), [] {
    bool found = false;
    gBranch->Load(gCnnStr, 1, found);
    LoadBranchSetup();
    gCurUser = std::make_shared<clsAppUser>();
    gUserSno = 1;
    return found;
  });
  ASSERT_TRUE(gAccSetup->MultiBranch());
  const QString mainBranch = gBranch->BranchName();

  for (const int branch : {1, 0}) {
    SCOPED_TRACE(branch);
    commandRows().at(QStringLiteral("mFea_TallyExport"))();
    settle();
    frmExportTally* screen = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* found = qobject_cast<frmExportTally*>(widget); found && found->isVisible()) screen = found;
    ASSERT_NE(screen, nullptr);
    screen->Txt(frmExportTally::FolderBox).setText(folder.path());
    ASSERT_TRUE(screen->Txt(frmExportTally::BranchesBox).isEnabled());
    // From, To, the branches (Space turns "This Branch" to "All Branches"), both choices Yes,
    // the folder, Start.
    testsupport::typeKeys(QStringLiteral("{Enter}{Enter}") + (branch == 0 ? "{Space}" : "") +
                          "{Enter}{Enter}{Enter}{Enter}{Enter}");
    settle();
    const QString holds = branch == 0 ? QStringLiteral("all branches") : QStringLiteral("the branch ") + mainBranch;
    EXPECT_TRUE(screen->lbMsg1().text().startsWith(QStringLiteral("Exported files of %1 are saved in").arg(holds)))
        << screen->lbMsg1().text().toStdString();
    const QString masters = folder.filePath(QStringLiteral("Masters.xml"));
    const QString vouchers = folder.filePath(QStringLiteral("Vouchers.xml"));
    for (const QString& file : {masters, vouchers}) {
      QFile read(file);
      ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
      EXPECT_TRUE(QString::fromUtf8(read.readAll()).contains(QStringLiteral("<!-- Branches Book: the books of %1, ").arg(holds)))
          << file.toStdString();
    }

    clsAccQuery query;
    const auto trial = query.TrialBalance(gCnnStr, 0, gCompany->YearFrom(), gCompany->YearTo(), 2, branch, 0);
    ASSERT_TRUE(trial) << query.ErrorText().toStdString();
    std::map<QString, core::Money> opening;
    std::map<QString, core::Money> closing;
    for (trial->MoveFirst(); !trial->Eof(); trial->MoveNext()) {
      if (trial->Fields("IsGrp").toBool()) continue;
      const QString name = trial->Fields("Name").toText();
      opening[name] = trial->Fields("OpnCr").toMoney() - trial->Fields("OpnDr").toMoney();
      closing[name] = trial->Fields("ClsCr").toMoney() - trial->Fields("ClsDr").toMoney();
    }
    const std::map<QString, core::Money> exportedOpenings = bookbridge_test::ledgerOpenings(masters);
    const std::map<QString, core::Money> movements = bookbridge_test::ledgerMovements(vouchers);
    int moved = 0;
    for (const auto& [name, exported] : exportedOpenings) {
      SCOPED_TRACE(name.toStdString());
      const auto found = movements.find(name);
      const core::Money movement = found == movements.end() ? core::Money() : found->second;
      moved += !movement.isZero();
      EXPECT_EQ(exported, opening[name]);
      EXPECT_EQ(exported + movement, closing[name]);
    }
    EXPECT_GT(moved, 5) << "the cash, the loans, the interest and the parties moved";
    for (const auto& [name, movement] : movements) EXPECT_TRUE(exportedOpenings.count(name)) << name.toStdString();
    testsupport::typeKeys(QStringLiteral("{Esc}"));
    settle();
  }
  closeOtherScreens();
  settle();
  gCompany.reset();
  gCnnStr.clear();
}

}  // namespace
