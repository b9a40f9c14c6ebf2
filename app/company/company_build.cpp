/*
 * Fills an empty company database and adds branches to a company, each as one transaction.
 * buildCompanyDatabase runs three table builders through an ordered list of steps and stops at the
 * first that fails. addBranch stores a branch, such as one prepared by newBranch, and then its
 * voucher series. Failures leave through failStep as a basekit::Error naming the step, with the
 * scope uncommitted.
 */
#include "company_build.h"

#include <functional>
#include "TransactionScope.h"
#include "basekit_error.h"
#include "clsAccTableCreate.h"
#include "clsColTableCreate.h"
#include "clsUtility.h"
#include "modColFunction.h"
#include "schema/clsGenTableCreate.h"

namespace company {
namespace {

// The server's first error of the scope, else the builder's own text.
[[noreturn]] void failStep(const QString& what, const db::TransactionScope& scope, const QString& builderText) {
  // The server's message outranks the builder's, and with neither the text still names the step,
  // as in "loan keys: failed".
  QString text = builderText.isEmpty() ? QStringLiteral("failed") : builderText;
  if (scope.firstError()) text = scope.firstError()->message();
  throw basekit::Error(what + QStringLiteral(": ") + text);
}

}  // namespace

void buildCompanyDatabase(const QString& cnn) {
  db::TransactionScope scope(cnn);
  clsGenTableCreate general;
  clsAccTableCreate accounts;
  clsColTableCreate loans;
  const auto generalText = [&] { return general.ErrorText(); };
  const auto accountsText = [&] { return accounts.ErrorText(); };
  const auto loansText = [&] { return loans.ErrorText(); };
  // errorText is a function, not a string, because the builder has its text only after work has
  // run.
  struct Step {
    const char* what;
    std::function<bool()> work;
    std::function<QString()> errorText;
  };
  // The order matters: the tables of all three parts come first, so later steps can refer to
  // tables of another part. Within a part, views, functions and procedures precede the keys and
  // default rows. Put a new step after everything it uses.
  const Step steps[] = {
      {"general tables", [&] { return general.CreateTBL(cnn); }, generalText},
      {"accounts tables", [&] { return accounts.CreateTables(cnn); }, accountsText},
      {"loan tables", [&] { return loans.CreateTBL(cnn); }, loansText},
      {"general views", [&] { return general.CreateVI(cnn); }, generalText},
      {"general functions", [&] { return general.CreateUDF(cnn); }, generalText},
      {"general procedures", [&] { return general.CreateSTP(cnn); }, generalText},
      {"general keys", [&] { return general.CreateIDX(cnn); }, generalText},
      {"general defaults", [&] { return general.AddDefaultData(cnn); }, generalText},
      {"accounts views", [&] { return accounts.CreateViews(cnn); }, accountsText},
      {"accounts functions", [&] { return accounts.CreateFunctions(cnn); }, accountsText},
      {"accounts procedures", [&] { return accounts.CreateProcedures(cnn); }, accountsText},
      {"accounts keys", [&] { return accounts.CreateKeys(cnn); }, accountsText},
      {"accounts defaults", [&] { return accounts.AddDefaultData(cnn, false); }, accountsText},
      {"loan views", [&] { return loans.CreateVI(cnn); }, loansText},
      {"loan functions", [&] { return loans.CreateUDF(cnn); }, loansText},
      {"loan procedures", [&] { return loans.CreateSTP(cnn); }, loansText},
      {"loan trigger", [&] { return loans.CreateTRI(cnn); }, loansText},
      {"loan keys", [&] { return loans.CreateIDX(cnn); }, loansText},
      {"loan defaults", [&] { return loans.AddDefaultData(cnn); }, loansText},
  };
  for (const Step& step : steps) {
    const bool ok = step.work();
    // Both signs are needed: a builder may answer true although the scope has recorded a failed
    // statement. failStep does not return, so no later step runs on a broken build.
    if (!ok || scope.failed()) failStep(QString::fromLatin1(step.what), scope, step.errorText());
  }
  if (!scope.commit()) failStep(QStringLiteral("company build"), scope, QString());
}

// Only fills the record; nothing is stored until addBranch. Code and name are each set twice, as
// given and as key text, so a change to either must set both forms.
clsBranch newBranch(const QString& code, const QString& name, int ledger) {
  clsBranch branch;
  branch.setBranchCode(code);
  branch.setBranchMCode(clsUtility::KeyText(code));
  branch.setBranchName(name);
  branch.setBranchMName(clsUtility::KeyText(name));
  branch.setBranchPrintName(name);
  branch.setBranchLedSno(ledger);
  branch.setBranchStatus(1);
  return branch;
}

int addBranch(const QString& cnn, clsBranch& branch) {
  db::TransactionScope scope(cnn);
  // Save's result is the branch's serial number, so 0 or less means that no row was stored. The
  // series below need this number, which fixes the order.
  const int sno = branch.Save(cnn, 0);
  if (sno <= 0 || scope.failed()) failStep(QStringLiteral("branch ") + branch.BranchName(), scope, branch.ErrorText());
  try {
    AddBranchVoucherSeries(cnn, sno);
  } catch (const basekit::Error& error) {
    // Raised again to put the branch's name before the text; as the scope is not committed, the
    // branch goes together with its series.
    failStep(QStringLiteral("series of branch ") + branch.BranchName(), scope, error.text());
  }
  if (!scope.commit()) failStep(QStringLiteral("branch ") + branch.BranchName(), scope, QString());
  // Reached only after the commit, so a caller does not receive the number of a branch that was
  // not stored.
  return sno;
}

}  // namespace company
