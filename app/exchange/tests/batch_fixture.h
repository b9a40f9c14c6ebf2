#pragma once
// The exchange company with the second hand-held model on a simulator folder, and the screen
// set up for a start process: agent chosen, the question answered Yes.
#include <functional>
#include <memory>
#include "ScriptedPrompts.h"
#include "batch_receipts.h"
#include "exchange_fixture.h"
#include "sim_folder.h"

class frmLoanImpExpMachine1;

namespace exchangetest {

class BatchFixture : public ExchangeFixture {
 protected:
  BatchFixture();
  ~BatchFixture() override;
  void TearDown() override;

  // A machine receipt of the loan taken by the agent on the day (default 3 June 2024).
  clsBatchReceipt taken(int loanSno, int amount, int agentSno, core::DayNumber date = 0);
  // The screen with the agent chosen and only the import (or both steps) ticked.
  frmLoanImpExpMachine1& screen(int agentSno, bool withExport = false);
  // Runs the start process, answering the start question Yes, then the prompts `more` scripts,
  // in order, then closing the summary; every one must come.
  void start(const std::function<void(testsupport::ScriptedPrompts&)>& more = {});
  // The stored receipts as "agent/dd/mm/yyyy/total" in the order stored.
  QStringList storedReceipts();
  bool erased() const { return sim_.operations().contains(QStringLiteral("EraseTransactions")); }

  batchlink::testing::SimFolder sim_;
  std::unique_ptr<frmLoanImpExpMachine1> screen_;
  int bills_ = 0;
};

}  // namespace exchangetest
