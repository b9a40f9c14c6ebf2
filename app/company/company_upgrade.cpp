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
#include "match_key_upgrade.h"
#include "paisa_settlement.h"
#include "password_upgrade.h"

using company::recomputeMatchKeys;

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
  if (version < company::ProgramKeysVersion) {
    recomputeMatchKeys(cnn, {{"GenBranch", "Branch_Code", "Branch_mCode"},
                             {"GenBranch", "Branch_Name", "Branch_mName"},
                             {"GenCompany", "C_Name", "C_mName"},
                             {"GenRights_Table", "Rights_Name", "Rights_mName"},
                             {"GenSecurity_Type", "Security_Name", "Security_mName"},
                             {"GenUser_Table", "User_Name", "User_mName"}});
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
  if (version < company::ProgramKeysVersion) {
    recomputeMatchKeys(cnn, {{"AccLedGrp_Master", "Led_GrpName", "Led_GrpmName"},
                             {"AccLedGrp_Master", "Led_GrpAlias", "Led_GrpmAlias"},
                             {"AccLedger_Master", "Led_Name", "Led_mName"},
                             {"AccLedger_Master", "Led_Alias", "Led_mAlias"},
                             {"AccArea_Master", "Area_Name", "Area_mName"},
                             {"AccVchType_Master", "VchType_Name", "VchType_mName"},
                             {"AccVchSeries_Table", "Series_Name", "Series_mName"},
                             {"AccBillBreak_Detail", "Ref_Name", "Ref_mName", "AdjNo <> 0 OR Ref_mName <> ''"}});
  }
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
  if (version < company::ProgramKeysVersion) {
    recomputeMatchKeys(cnn, {{"ColGroupMaster", "Group_Code", "Group_mCode"},
                             {"ColGroupMaster", "Group_Name", "Group_mName"},
                             {"ColPartyMaster", "Party_ID", "Party_mID"}});
  }
  if (version < 77) {
    // Import keys name the receipt that holds their record, so its delete releases them. The
    // device and hand-held keys stored before are tied to the receipt of their date holding a
    // line with their number as its reference; one tied to none lost its receipt (or never had
    // a line) and is released now.
    run(QStringLiteral("UPDATE ColImportKey K SET Imp_MasSno = coalesce("
                       "(SELECT min(M.Mas_Sno) FROM ColLoanReceipt_Master M "
                       "JOIN ColLoanReceipt_Detail D ON D.Mas_Sno = M.Mas_Sno "
                       "WHERE M.Rcpt_Date = K.Imp_Date AND D.Rcpt_RefNo = left(K.Imp_RecordNo, 20)), 0) "
                       "WHERE K.Imp_Source IN ('USB', 'HandHeld')"), cnn);
    run(QStringLiteral("DELETE FROM ColImportKey WHERE Imp_Source IN ('USB', 'HandHeld') AND Imp_MasSno = 0"), cnn);
  }
  if (settlePaisa_) paisaSettled_ = company::settlePartsOfAPaisa(cnn);
  if (version < 85) {
    // Each loan's last receipt day, kept from now on by the receipts' triggers.
    run(QStringLiteral("UPDATE ColLoanPayment L SET Loan_LastRcptDate = X.Day "
                       "FROM (SELECT D.Loan_Sno, max(M.Rcpt_Date) AS Day FROM ColLoanReceipt_Detail D "
                       "JOIN ColLoanReceipt_Master M ON M.Mas_Sno = D.Mas_Sno GROUP BY D.Loan_Sno) X "
                       "WHERE L.Loan_Sno = X.Loan_Sno"),
        cnn);
  }
}
