/*
 * Brings the company up logged in, drives its screens by menu key and mouse, and reads results
 * back from the database or the recorded print. SetUp runs the base set-up before logging in, and
 * TearDown closes leftover screens before the base tears down. The define has to stand before
 * QTest is included: it sends clicks through the window instead of straight to the button, as real
 * ones arrive.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "accounts_fixture.h"
#include <QTest>
#include "clsLedger.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "globals.h"
#include "key_driver.h"
#include "screen_host.h"

namespace accountstest {

void AccountsFixture::SetUp() {
  MastersFixture::SetUp();
  logIn(loanstest::MainBranch);
  activateMainWindow();
}

void AccountsFixture::TearDown() {
  closeOtherScreens();
  flushClosedScreens();
  MastersFixture::TearDown();
}

void AccountsFixture::run(const char* key) {
  commandRows().at(QString::fromLatin1(key))();
  testsupport::letLoopRun();
}

void AccountsFixture::click(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton);
  testsupport::letLoopRun();
}

// Call it before the click that saves, so that the answer is waiting when the question comes.
void AccountsFixture::saveYes() { prompts_->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerYes); }

int AccountsFixture::ledgerNamed(const QString& name) {
  // With no match max gives null and coalesce turns it into 0; among equal names the highest
  // serial wins.
  return database_.intValue("SELECT coalesce(max(Led_Sno), 0) FROM AccLedger_Master WHERE Led_Name = $1",
                            {db::Value::text(name)});
}

int AccountsFixture::groupNamed(const QString& name) {
  return database_.intValue("SELECT coalesce(max(Led_GrpSno), 0) FROM AccLedGrp_Master WHERE Led_GrpName = $1",
                            {db::Value::text(name)});
}

int AccountsFixture::addLedger(const QString& name, int group, const QString& alias) {
  clsLedger ledger;
  ledger.setLedName(name);
  ledger.setLedMName(clsUtility::KeyText(name));
  ledger.setLedPrintName(name);
  ledger.setLedAlias(alias);
  ledger.setLedMAlias(clsUtility::KeyText(alias));
  ledger.LedGroup()->setGrpSno(group);
  ledger.setUserSno(1);
  ledger.setBranchSno(loanstest::MainBranch);
  int alter = 0;
  int sno = 0;
  ledger.Save(gCnnStr, alter, sno);
  EXPECT_NE(sno, 0) << ledger.ErrorText().toStdString();
  return sno;
}

}  // namespace accountstest

namespace accountstest {

QStringList AccountsFixture::printedTexts(basekit::ScopedRecordingSink& sink) {
  const std::vector<basekit::PrintDocument> printed = sink->documents();
  // This check does not stop the test, so the empty cases must return before front() is read.
  EXPECT_EQ(printed.size(), 1u);
  if (printed.empty() || printed.front().pages.empty()) return {};
  QStringList texts{printed.front().jobTitle};
  for (const basekit::PrintOp& op : printed.front().pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
  return texts;
}

}  // namespace accountstest
