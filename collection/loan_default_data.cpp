// The default loan data of a new company and the loan voucher series of a branch, written
// through the accounts engine's objects and the loan objects. The records the rest of the
// system finds by number (voucher types 12 and 13, ledger group 31, ledgers 4 to 8) are saved
// with those numbers, so they hold whatever the engine's own default data used.
#include <memory>
#include "Command.h"
#include "DbError.h"
#include "clsColTableCreate.h"
#include "clsGroupMaster.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsLoanSetup.h"
#include "clsVchSeries.h"
#include "clsVchType.h"
#include "schema_step.h"

namespace {

// Turns a failed save into an exception, which ends the step at once, so that no later record is
// written that refers to one that was not stored.
void require(bool saved, const QString& errorText) {
  if (!saved) throw db::DbError(errorText);
}

void addVoucherTypes(const QString& cnn) {
  // One object serves both rows: the class set here carries over, and the loop replaces only the
  // fields that differ.
  clsVchType type;
  type.setVchClass(3);
  struct Row {
    int sno;
    const char *name, *matchName, *shortName, *nature;
  };
  for (const Row& row : {Row{12, "Loan Payment", "LOANPAYMENT", "Ln Pymt", "Payment"},
                         Row{13, "Loan Receipt", "LOANRECEIPT", "Ln Rcpt", "Receipt"}}) {
    type.setVchTypeSno(row.sno);
    type.setVchTypeName(QString::fromLatin1(row.name));
    type.setVchTypeMName(QString::fromLatin1(row.matchName));
    type.setShortName(QString::fromLatin1(row.shortName));
    type.setVchNature(QString::fromLatin1(row.nature));
    // Starts at 0 for each row because a number other than 0 is the sign of success; a value left
    // from the row before would hide a failed save.
    int newSno = 0;
    type.Save(cnn, 0, newSno);
    require(newSno != 0, type.ErrorText());
  }
}

// addLoanSetup names this group by the same 31, so the two numbers change together.
void addLoanLedgerGroup(const QString& cnn) {
  clsLedGroup group;
  group.setGrpSno(31);
  group.setGrpName(QStringLiteral("Loan Party(s)"));
  group.setGrpMName(QStringLiteral("LOANPARTYS"));
  group.setGrpUnder(1);
  group.setGrpNature(2);
  group.setGetAddress(true);
  group.setAffectGP(false);
  group.setGrpIndex(290);
  group.setGrpFixed(true);
  int alterSno = 0;
  int result = 0;
  group.Save(cnn, alterSno, result);
  require(result != 0, group.ErrorText());
}

void addLoanLedgers(const QString& cnn) {
  clsLedger ledger;
  ledger.setBranchSno(1);
  ledger.setUserSno(1);
  ledger.setLedFlag(true);
  struct Row {
    int sno;
    const char *name, *matchName;
    int group;
  };
  // The match names are the names in capitals with spaces and punctuation dropped: "Add & Less
  // A/c" becomes ADDLESSAC. Groups 26 and 4 are not created by this step, which adds only group
  // 31.
  for (const Row& row : {Row{4, "Interest Income A/c", "INTERESTINCOMEAC", 26},
                         Row{5, "Document Income A/c", "DOCUMENTINCOMEAC", 26},
                         Row{6, "Default Income A/c", "DEFAULTINCOMEAC", 26},
                         Row{7, "Add & Less A/c", "ADDLESSAC", 26},
                         Row{8, "Shortage & Excess A/c", "SHORTAGEEXCESSAC", 4}}) {
    ledger.setLedSno(row.sno);
    ledger.setLedName(QString::fromLatin1(row.name));
    // The printed name starts out equal to the ledger's name.
    ledger.setLedPrintName(QString::fromLatin1(row.name));
    ledger.setLedMName(QString::fromLatin1(row.matchName));
    ledger.LedGroup()->setGrpSno(row.group);
    // Both variables are fresh for each ledger, so neither a key nor a result carries over from
    // the one before.
    int alterSno = 0;
    int newSno = 0;
    ledger.Save(cnn, alterSno, newSno);
    require(newSno != 0, ledger.ErrorText());
  }
}

// Ties the loan settings to the records saved above by their fixed numbers: group 31 and ledgers 4
// to 8. A ledger renumbered in addLoanLedgers has to be renumbered here as well, or the setting
// would point to another ledger.
void addLoanSetup(const QString& cnn) {
  clsLoanSetup setup;
  setup.setLoanLedgerGroupSno(31);
  setup.setInterestLedgerSno(4);
  setup.setDocChgLedgerSno(5);
  setup.setDefaultLedgerSno(6);
  setup.setAddLessLedgerSno(7);
  setup.setExcessLedgerSno(8);
  setup.setCalcNippuAfterDaily(30);
  setup.setCalcNippuAfterWeekly(5);
  setup.setBranchSno(1);
  require(setup.Save(cnn, 0) != 0, setup.SQLError());
}

// Unlike the voucher types and ledgers, this group is given no number of its own before the save.
void addMainGroup(const QString& cnn) {
  clsGroupMaster group;
  group.setName(QStringLiteral("Primary"));
  group.setmName(QStringLiteral("PRIMARY"));
  group.setPrintName(QStringLiteral("Primary"));
  group.setIsMain(true);
  group.setStatus(1);
  require(group.Save(cnn) != 0, group.SQLError());
}

// Gives one branch a "Main" series for each of the two loan voucher types. It serves branch 1
// during the default data and any other branch through AddVoucherSeries.
void addBranchSeries(const QString& cnn, int branch) {
  clsVchSeries series;
  series.setSeriesName(QStringLiteral("Main"));
  series.setSeriesMName(QStringLiteral("MAIN"));
  series.setAllowDuplicate(false);
  series.setStartNo(1);
  series.setCurrentNo(1);
  series.setNoWidth(0);
  series.setPrefillZero(true);
  series.setRestartAfter(3);
  series.setIsSuspense(false);
  series.setPrintVoucher(false);
  series.setPrintCompAdd(true);
  series.setCashLedSno(2);
  series.setSeriesFlag1(false);
  series.setSeriesFlag2(true);
  series.setBranchSno(branch);
  struct Row {
    int type;
    int numMethod;
    const char* heading;
  };
  // The rows refer to voucher types 12 and 13 by number, so addVoucherTypes has to come first.
  // Everything set above is common to both series.
  for (const Row& row : {Row{12, 3, "Loan Payment Voucher"}, Row{13, 0, "Loan Reciept Voucher"}}) {
    series.VchType()->setVchTypeSno(row.type);
    series.setNumMethod(row.numMethod);
    series.setVchHeading(QString::fromLatin1(row.heading));
    int newSno = 0;
    series.Save(cnn, 0, newSno);
    require(newSno != 0, series.ErrorText());
  }
  // Every branch has its photo-folder row, so its loan settings load.
  db::Command command(cnn);
  // The NOT EXISTS test leaves a row that is already there alone, so a folder path stored earlier
  // is not blanked. Only a null result counts as failure, and the branch is bound once although $1
  // appears twice.
  require(command.executeStatement(
              QStringLiteral("INSERT INTO ColLoanBranchSetup (Branch_Sno, ImagePath) SELECT $1, '' "
                             "WHERE NOT EXISTS (SELECT 1 FROM ColLoanBranchSetup "
                             "WHERE Branch_Sno = $1)"),
              {db::Value::integer(branch)}) != nullptr,
          command.SQLError());
}

}  // namespace

// The order follows the references: voucher types before the series that name them, then ledger
// group 31 and the ledgers before the loan setup that points to them. The main group depends on
// none of these.
bool clsColTableCreate::AddDefaultData(const QString& Cnnstr) {
  return basekit::runObjectStep(Cnnstr, errorText_, [&] {
    addVoucherTypes(Cnnstr);
    addBranchSeries(Cnnstr, 1);
    addLoanLedgerGroup(Cnnstr);
    addLoanLedgers(Cnnstr);
    addLoanSetup(Cnnstr);
    addMainGroup(Cnnstr);
  });
}

// Relies on voucher types 12 and 13 being stored already, since it adds only the series and the
// photo-folder row.
bool clsColTableCreate::AddVoucherSeries(const QString& Cnnstr, int BranchSno) {
  return basekit::runObjectStep(Cnnstr, errorText_, [&] { addBranchSeries(Cnnstr, BranchSno); });
}
