/*
 * Drives the batch import screen from a test and reads back what it stored. A test makes receipts
 * with taken(), calls screen() to build and set up the form, then start(), which works on the form
 * kept in screen_ and so must come after it.
 */
#include "batch_fixture.h"
#include <QCheckBox>
#include "Txt.h"
#include "clsUtility.h"
#include "frmLoanImpExpMachine1.h"

namespace exchangetest {

// Defaulted here because the header only declares frmLoanImpExpMachine1, and unique_ptr needs the
// complete type to delete it.
BatchFixture::BatchFixture() = default;
BatchFixture::~BatchFixture() = default;

void BatchFixture::TearDown() {
  // The screen goes first, while what the base fixture set up for it still stands.
  screen_.reset();
  ExchangeFixture::TearDown();
}

clsBatchReceipt BatchFixture::taken(int loanSno, int amount, int agentSno, core::DayNumber date) {
  // The counter gives each receipt of a test its own bill number.
  clsBatchReceipt r = batchlink::testing::receipt(QString::number(++bills_),
                                                  QString::number(loanSno), amount, agentSno);
  r.ReceiptTime =
      basekit::dateValue(core::toDate(date == 0 ? day(2024, 6, 3) : date), QTime(11, 0));
  return r;
}

frmLoanImpExpMachine1& BatchFixture::screen(int agentSno, bool withExport) {
  // A second call replaces the earlier screen, and references to that one become invalid.
  screen_ = std::make_unique<frmLoanImpExpMachine1>();
  screen_->setAgentSno(agentSno);
  screen_->box(frmLoanImpExpMachine1::AgentBox)->setText(QStringLiteral("Ravi"));
  screen_->exportChoice()->setChecked(withExport);
  return *screen_;
}

void BatchFixture::start(const std::function<void(testsupport::ScriptedPrompts&)>& more) {
  testsupport::ScopedPrompts prompts;
  prompts->expect(testsupport::PromptKind::Message, QStringLiteral("Start the Process now..?"),
                  basekit::AnswerYes);
  // Calling an empty std::function would throw, so the default argument is skipped.
  if (more) more(*prompts);
  prompts->expect(testsupport::PromptKind::Box, QStringLiteral("Finished"), basekit::AnswerOk);  // the summary
  screen_->StartProcess();
}

QStringList BatchFixture::storedReceipts() {
  QStringList rows;
  // Without the ORDER BY the database could return the rows in any order.
  db::Recordset stored = database_.query(QStringLiteral(
      "SELECT Rcpt_AgentSno, Rcpt_Date, Rcpt_Total FROM ColLoanReceipt_Master ORDER BY Mas_Sno"));
  for (stored.MoveFirst(); !stored.Eof(); stored.MoveNext())
    rows << QStringLiteral("%1/%2/%3")
                .arg(stored.Fields(0).toInt())
                .arg(clsUtility::DateToText(stored.Fields(1).toInt(), 0),
                     stored.Fields(2).toMoney().toShortText());
  return rows;
}

}  // namespace exchangetest
