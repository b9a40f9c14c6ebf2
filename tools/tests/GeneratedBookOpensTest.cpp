// A book made by generate_book, as a developer makes one, is listed by Company > Select and opens.
#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <map>
#include <set>
#include "Command.h"
#include "Mdi.h"
#include "Sel.h"
#include "TestDatabase.h"
#include "Txt.h"
#include "clsAccQuery.h"
#include "clsGenCompany.h"
#include "financial_year.h"
#include "company_sandbox.h"
#include "frmCompany_Sel.h"
#include "globals.h"
#include "screen_host.h"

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
  // A company database's name, so the sandbox clears it away afterwards.
  const QString cnn = testsupport::serverConnectionString(QStringLiteral("col_24_901"));
  QProcess generator;
  generator.setProcessChannelMode(QProcess::MergedChannels);
  generator.start(QStringLiteral(GENERATE_BOOK),
                  {QStringLiteral("--cnn"), cnn, QStringLiteral("--scale"), QStringLiteral("0.02"), QStringLiteral("--years"),
                   QStringLiteral("2"), QStringLiteral("--months"), QStringLiteral("1"), QStringLiteral("--name"),
                   QStringLiteral("Demonstration Book")});
  ASSERT_TRUE(generator.waitForFinished(600000)) << "generate_book did not finish";
  const QString output = QString::fromUtf8(generator.readAll());
  ASSERT_EQ(generator.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("listed in the register as company 901"))) << output.toStdString();

  Mdi::instance().show();
  frmCompany_Sel& selection = sharedScreen<frmCompany_Sel>();
  showScreen(&selection);
  settle();
  selection.companyBox()->setFocus();
  settle();
  ASSERT_TRUE(selection.list()->isVisible());
  EXPECT_EQ(listed(selection.list()), QStringList{"Demonstration Book"});

  selection.setLoginStep([] { return true; });
  QTest::keyClicks(selection.companyBox(), QStringLiteral("demo"));
  QTest::keyClick(selection.companyBox(), Qt::Key_Return);
  settle();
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

}  // namespace
