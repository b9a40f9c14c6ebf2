// The data upgrades of a company database by the version it had before the build: each
// brings old rows in line with what the newer design expects. Rows are pointed at the keys
// the branch and group saved here really received, never at assumed numbers.
#include "basekit_error.h"
#include "clsBranch.h"
#include "clsCurDataBase.h"
#include "clsDbServer.h"
#include "clsGroupMaster.h"
#include "clsLoanBranchSetup.h"
#include "company_versions.h"
#include "password_upgrade.h"

namespace {

void run(const QString& sql, const QString& cnn, const db::Params& params = {}) {
  clsDbServer::shared().Execute(sql, cnn, true, params);
}

void runWithKey(const QString& sql, const QString& cnn, int key) {
  run(sql, cnn, {db::Value::integer(key)});
}

}  // namespace

void clsCurDataBase::UpgradeGeneral(const QString& cnn, int version) {
  if (version < 45) {
    // The branch first, so the users can be pointed at the key it received.
    mainBranch_ = AddDefaultBranch(cnn);
    runWithKey(QStringLiteral("UPDATE GenUser_Table SET Branch_Sno = $1"), cnn, mainBranch_);
  }
  if (version < company::HashedPasswordsVersion) {
    company::hashOldPasswords(cnn, QStringLiteral("GenUser_Table"), QStringLiteral("User_SNo"), QStringLiteral("User_Pass"));
    company::hashOldPasswords(cnn, QStringLiteral("GenCompany"), QStringLiteral("C_No"), QStringLiteral("C_Pass"));
  }
}

int clsCurDataBase::AddDefaultBranch(const QString& cnn) {
  clsBranch branch;
  branch.setBranchCode(QStringLiteral("1"));
  branch.setBranchMCode(QStringLiteral("1"));
  branch.setBranchName(QStringLiteral("Main"));
  branch.setBranchMName(QStringLiteral("MAIN"));
  branch.setBranchPrintName(QStringLiteral("Main"));
  branch.setBranchStatus(1);
  branch.setIsMain(true);
  const int key = branch.Save(cnn, 0);
  if (key == 0) throw basekit::Error(branch.ErrorText());
  return key;
}

void clsCurDataBase::UpgradeAccounts(const QString& cnn, int version) {
  if (version < 32) {
    run(QStringLiteral("DELETE FROM AccBillBreak_Detail "
                       "WHERE VchDet_Sno NOT IN (SELECT Det_Sno FROM AccVoucher_Detail)"), cnn);
    run(QStringLiteral("UPDATE AccVoucher_Master SET Vch_No1 = Vch_No WHERE length(Vch_No1) = 0"), cnn);
  }
  if (version < 45) {
    runWithKey(QStringLiteral("UPDATE AccArea_Master SET Branch_Sno = $1"), cnn, mainBranch_);
    runWithKey(QStringLiteral("UPDATE AccVchSeries_Table SET Branch_Sno = $1"), cnn, mainBranch_);
  }
  if (version < 57)
    run(QStringLiteral("UPDATE AccVchSeries_Table SET AllowDuplicate = true WHERE VchType_Sno = 8"), cnn);
}

void clsCurDataBase::UpgradeCollection(const QString& cnn, int version) {
  if (version < 2) {
    // Each loan's received amount from its lines in receipts that stand.
    run(QStringLiteral("UPDATE ColLoanPayment lp SET Loan_RcptAmt = rd.Rcpt_Amount "
                       "FROM Vi_LoanwiseAmtReceived rd WHERE lp.Loan_Sno = rd.Loan_Sno"), cnn);
  }
  if (version < 6) run(QStringLiteral("SELECT Stp_RemoveInvalidRcptVouchers()"), cnn);
  if (version < 9) run(QStringLiteral("UPDATE AccBillBreak_Detail SET Vch_Date = 0 WHERE Ref_Sno = 1"), cnn);
  if (version < 11) run(QStringLiteral("UPDATE AccBillBreak_Detail SET Vch_Date = 0, AdjNo = 0, Ref_Sno = 1"), cnn);
  if (version < 37) {
    run(QStringLiteral("UPDATE ColLoanPayment SET Loan_EntryType = 1"), cnn);
    run(QStringLiteral("UPDATE ColLoanPayment SET Loan_EntryType = 2 WHERE Loan_LedType = 3"), cnn);
    run(QStringLiteral("UPDATE ColLoanPayment SET Loan_LedType = 1 WHERE Loan_LedType = 3"), cnn);
    // The voucher kept on an opening loan's party ledger moves to the loan, in this order:
    // the loan takes it, the ledger lets it go, the voucher points back at the loan.
    run(QStringLiteral("UPDATE ColLoanPayment lp SET Loan_VchSno = al.Mas_Sno "
                       "FROM ColPartyMaster pm JOIN AccLedger_Master al ON pm.Party_LedSno = al.Led_Sno "
                       "WHERE lp.Loan_PartySno = pm.Party_Sno AND lp.Loan_EntryType = 2 "
                       "AND lp.Loan_VchSno = 0"), cnn);
    run(QStringLiteral("UPDATE AccLedger_Master al SET Mas_Sno = 0, Led_Open = 0 "
                       "FROM ColLoanPayment lp JOIN ColPartyMaster pm ON lp.Loan_PartySno = pm.Party_Sno "
                       "WHERE pm.Party_LedSno = al.Led_Sno AND lp.Loan_EntryType = 2"), cnn);
    run(QStringLiteral("UPDATE AccVoucher_Master vm SET Ref_No = lp.Loan_Sno FROM ColLoanPayment lp "
                       "WHERE lp.Loan_VchSno = vm.Mas_Sno AND lp.Loan_EntryType = 2"), cnn);
  }
  if (version < 45) {
    run(QStringLiteral("UPDATE AccVchType_Master SET VchType_Ref = 'Payment' WHERE VchType_Sno = 12"), cnn);
    run(QStringLiteral("UPDATE AccVchType_Master SET VchType_Ref = 'Receipt' WHERE VchType_Sno = 13"), cnn);
    runWithKey(QStringLiteral("UPDATE ColPartyMaster SET Party_BranchSno = $1"), cnn, mainBranch_);
    runWithKey(QStringLiteral("UPDATE ColLoanPayment SET Loan_BranchSno = $1"), cnn, mainBranch_);
    runWithKey(QStringLiteral("UPDATE ColLoanReceipt_Master SET Rcpt_BranchSno = $1"), cnn, mainBranch_);
    clsLoanBranchSetup setup;
    setup.setBranchSno(mainBranch_);
    if (setup.Save(cnn, 0) == 0) throw basekit::Error(setup.SQLError());
  }
  if (version < 58) {
    clsGroupMaster group;
    group.setName(QStringLiteral("Primary"));
    group.setmName(QStringLiteral("PRIMARY"));
    group.setPrintName(QStringLiteral("Primary"));
    group.setIsMain(true);
    group.setStatus(1);
    const int groupSno = group.Save(cnn);
    if (groupSno == 0) throw basekit::Error(group.SQLError());
    runWithKey(QStringLiteral("UPDATE ColPartyMaster SET Party_GroupSno = $1"), cnn, groupSno);
    // The agent is a ledger: the first one the accounts part holds (ledger 1 in a database
    // built with its default rows).
    run(QStringLiteral("UPDATE ColLoanPayment SET Loan_AgentSno = "
                       "(SELECT coalesce(min(Led_Sno), 1) FROM AccLedger_Master)"), cnn);
  }
}
