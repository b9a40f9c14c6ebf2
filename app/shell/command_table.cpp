/*
 * Ties each menu key to the code that opens its screen or report. The table is built once, on the
 * first call of commandRows, and its rows run much later, each time their command is picked.
 * Whatever depends on the open company, the branch or the chosen server is therefore looked up
 * inside a row when it runs, not while the table is built. Some rows reuse one shared screen of a
 * type and others ask for a new one; a shared screen can still carry what an earlier command set
 * on it, so rows that need a certain mode set it before showing the screen.
 */
#include <QCoreApplication>
#include "clsBranch.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "frmBackup.h"
#include "frmBranch_Cre.h"
#include "frmAccLedGrp_Cre.h"
#include "frmAccLedger_Cre.h"
#include "frmAccLedger_Dis.h"
#include "frmAccLedGrp_Dis.h"
#include "frmAccSetup.h"
#include "frmAccountsType.h"
#include "frmVchSeries_Cre.h"
#include "frmVchSeries_Dis.h"
#include "frmAlter.h"
#include "frmArea_Cre.h"
#include "frmAccVoucher_Cre.h"
#include "frmAccVoucher_Dis.h"
#include "frmArea_Dis.h"
#include "frmBranch_Dis.h"
#include "frmBranch_Sel.h"
#include "frmGroup_Cre.h"
#include "frmGroup_Dis.h"
#include "frmChangePeriod.h"
#include "frmCompany_Cre.h"
#include "frmCompany_Sel.h"
#include "frmExportTally.h"
#include "frmGenSetup.h"
#include "frmLoanAnalysis.h"
#include "frmLoanAreaIndex.h"
#include "frmLoanBusinessStatus.h"
#include "frmLoanCollectionList.h"
#include "frmLoanCollectionPrint.h"
#include "frmLoanImpExpMachine.h"
#include "frmLoanImpExpMachine1.h"
#include "frmLoanExport.h"
#include "frmLoanImpExpMachine2.h"
#include "frmSetAside.h"
#include "frmLoanImpExpMobile.h"
#include "frmLoanPayment_Cre.h"
#include "frmLoanPayment_Dis.h"
#include "frmLoanImport.h"
#include "frmLoanPendingReport.h"
#include "frmLoanReceipt_Cre.h"
#include "frmLoanReceipt_Dis.h"
#include "frmLoanSetup.h"
#include "frmParty_Cre.h"
#include "frmParty_Dis.h"
#include "frmPartyAnalysis.h"
#include "frmLogin.h"
#include "frmRestore.h"
#include "frmSecurityType_Cre.h"
#include "frmSecurityType_Dis.h"
#include "frmServerName.h"
#include "frmService.h"
#include "frmUser_Cre.h"
#include "frmUser_Dis.h"
#include "globals.h"
#include "helpers.h"
#include "later_screens.h"
#include "message_service.h"
#include "report_branch.h"
#include "report_openers.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "product.h"
#include "startup.h"

namespace {

using Rows = std::map<QString, std::function<void()>>;

// Has no parameters, so showShared<T> can be stored as a row by itself; a screen that needs a mode
// or a record number set first has its own lambda instead.
template <class T>
void showShared() {
  showScreenActivated(&sharedScreen<T>());
}

// A shared accounts entry opened from the menu for repeated creation: a record still open
// there for alteration is dropped, so the next one typed is created, never written over it.
template <class T>
void showSharedCreation() {
  auto& entry = sharedScreen<T>();
  entry.setDirectCreation(true);
  // Zero stands for no record open for alteration: an AlterSno of 57 is put back to 0, while one
  // already 0 makes no call. This comes before showScreen, so the entry appears already set for
  // creation.
  if (entry.AlterSno() != 0) entry.setAlterSno(0);
  showScreen(&entry);
}

// Companies live on the server chosen in the server settings: a desk that has none yet (its
// settings screen left with Esc) is sent back there rather than to an empty list or a creation
// that has nowhere to go.
std::function<void()> withChosenServer(std::function<void()> open) {
  // The test sits inside the returned function, so it is made at each use of the command and a
  // server chosen later counts without rebuilding the table. The wrapped function is moved into
  // the lambda because it must outlive this call.
  return [open = std::move(open)] {
    // Trimmed, so a name of spaces alone counts as no server.
    if (!clsDbServer::shared().ServerName().trimmed().isEmpty()) {
      open();
      return;
    }
    clsUtility::ShowMessage(QStringLiteral("No database server is chosen for this computer yet: choose This Computer "
                                           "only or the Office Server first.."),
                            1);
    // On this path open is not called; the user gets the server settings in place of the screen
    // asked for.
    openServerSettingsOnTheWayToACompany();
  };
}

// Asked in its own words: the screens' close question would read as closing one screen.
void quit() {
  if (!clsUtility::ShowMessage(QStringLiteral("Do you want to quit ") + product::name() + QStringLiteral("..?"),
                               basekit::KindYesNo, true, QString()))
    return;
  // Released while the application object still exists, before the event loop is told to end.
  releaseSharedObjects();
  // Only asks the event loop to end and then returns, so callers further up still run after the
  // shared objects are gone.
  QCoreApplication::exit(0);
}

// The functions are stored here, not called, so building the table opens no screen. Assigning to a
// key twice would silently replace the earlier row, so each key must be written once.
Rows buildRows() {
  Rows rows;
  rows[QStringLiteral("mFea_GenSetup")] = showShared<frmGenSetup>;
  rows[QStringLiteral("mFea_Branch_Cre")] = [] {
    auto& entry = sharedScreen<frmBranch_Cre>();
    showScreen(&entry);
    entry.setDirectCreation(true);
  };
  rows[QStringLiteral("mFea_Branch_Dis")] = showShared<frmBranch_Dis>;
  rows[QStringLiteral("mFea_LoanSetup")] = showShared<frmLoanSetup>;
  rows[QStringLiteral("mFea_ImportLoan")] = showShared<frmLoanImport>;
  rows[QStringLiteral("mFea_TallyExport")] = showShared<frmExportTally>;
  rows[QStringLiteral("mRep_CollectionList")] = showShared<frmLoanCollectionList>;
  rows[QStringLiteral("mRep_PendingReport")] = showShared<frmLoanPendingReport>;
  rows[QStringLiteral("mRep_CollectionPrint")] = showShared<frmLoanCollectionPrint>;
  rows[QStringLiteral("mRep_ImportExport_HandHeld")] = showShared<frmLoanImpExpMachine>;
  rows[QStringLiteral("mRep_ImportExport_HandHeld2")] = showShared<frmLoanImpExpMachine1>;
  rows[QStringLiteral("mRep_ImportExport_Machine")] = showShared<frmLoanImpExpMachine2>;
  rows[QStringLiteral("mRep_ImportExport_SetAside")] = showShared<frmSetAside>;
  rows[QStringLiteral("mMas_Party_Cre")] = [] {
    // Asks for a new form rather than the shared one, so there is no earlier AlterSno to clear as
    // showSharedCreation does.
    auto& entry = newScreen<frmParty_Cre>();
    entry.setDirectCreation(true);
    showScreen(&entry);
  };
  rows[QStringLiteral("mMas_Party_Dis")] = showShared<frmParty_Dis>;
  // Makes a row that opens the frmAlter prompt for one kind of choice. The kind is the only thing
  // that tells these rows apart, so the numbers passed below must agree with those frmAlter knows.
  // It is captured by value, since the argument is gone by the time the command runs.
  const auto choiceRow = [](int kind) {
    return [kind] {
      auto& prompt = newScreen<frmAlter>();
      prompt.setAlterType(kind);
      showScreen(&prompt);
    };
  };
  rows[QStringLiteral("mMas_Party_Alt")] = choiceRow(10);
  rows[QStringLiteral("mMas_Ledger_Alt")] = choiceRow(0);
  rows[QStringLiteral("mRep_Reconcile_Statement")] = choiceRow(11);
  rows[QStringLiteral("mRep_Reconcile_UnCleared")] = choiceRow(12);
  rows[QStringLiteral("mRep_Reconcile_AllEntries")] = choiceRow(13);
  rows[QStringLiteral("mMas_Ledger_Cre")] = showSharedCreation<frmAccLedger_Cre>;
  rows[QStringLiteral("mMas_LedgerGrp_Cre")] = showSharedCreation<frmAccLedGrp_Cre>;
  rows[QStringLiteral("mMas_Ledger_Dis")] = showShared<frmAccLedger_Dis>;
  rows[QStringLiteral("mMas_LedgerGrp_Dis")] = showShared<frmAccLedGrp_Dis>;
  rows[QStringLiteral("mFea_AccSetup")] = showShared<frmAccSetup>;
  rows[QStringLiteral("mFea_Series_Cre")] = showSharedCreation<frmVchSeries_Cre>;
  rows[QStringLiteral("mFea_Series_Dis")] = showShared<frmVchSeries_Dis>;
  rows[QStringLiteral("Acctype")] = showShared<frmAccountsType>;
  rows[QStringLiteral("mEntry_LoanPayment_Alt")] = choiceRow(7);
  rows[QStringLiteral("mRep_Accbook_Ledger")] = choiceRow(2);
  rows[QStringLiteral("mRep_OutStand_Ledger")] = choiceRow(4);
  rows[QStringLiteral("mRep_OutStand_Group")] = choiceRow(5);
  // Written out instead of using choiceRow because this prompt also needs a branch;
  // reportBranchSno is asked when the command runs, so it answers for that moment and not for the
  // time the table was built.
  rows[QStringLiteral("mRep_Accbook_GroupSummary")] = [] {
    auto& prompt = newScreen<frmAlter>();
    prompt.setAlterType(3);
    prompt.setBranchSno(reportBranchSno());
    showScreen(&prompt);
  };
  rows[QStringLiteral("mRep_Trailbalance")] = accountreports::showTrialBalance;
  // The cash book and the bank book share one opener and differ only in the number and the title
  // passed to it.
  rows[QStringLiteral("mRep_Accbook_Cashbook")] = [] {
    accountreports::showGroupBook(22, QStringLiteral("   Group Summary ( Cash Book )"));
  };
  rows[QStringLiteral("mRep_Accbook_Bankbook")] = [] {
    accountreports::showGroupBook(23, QStringLiteral("   Group Summary ( Bank Book )"));
  };
  rows[QStringLiteral("mRep_Daybook")] = accountreports::showDayBook;
  // The argument picks the side: 1 for receivables, 2 for payables.
  rows[QStringLiteral("mRep_OutStand_Receivables")] = [] { accountreports::showPendingBills(1); };
  rows[QStringLiteral("mRep_OutStand_Payables")] = [] { accountreports::showPendingBills(2); };
  rows[QStringLiteral("mRep_Balancesheet")] = accountreports::showMenuBalanceSheet;
  rows[QStringLiteral("mRep_ProfitLoss")] = accountreports::showMenuProfitLoss;
  rows[QStringLiteral("mMas_Group_Cre")] = [] {
    auto& entry = newScreen<frmGroup_Cre>();
    entry.setDirectCreation(true);
    showScreen(&entry);
  };
  rows[QStringLiteral("mMas_Group_Dis")] = showShared<frmGroup_Dis>;
  rows[QStringLiteral("mMas_Area_Cre")] = [] {
    auto& entry = sharedScreen<frmArea_Cre>();
    entry.setDirectCreation(true);
    showScreen(&entry);
  };
  rows[QStringLiteral("mMas_Area_Dis")] = showShared<frmArea_Dis>;
  rows[QStringLiteral("mMas_SetIndex")] = showShared<frmLoanAreaIndex>;
  // Both commands open the same entry screen; the second argument separates an ordinary loan
  // payment (1) from an opening one (2).
  rows[QStringLiteral("mEntry_LoanPayment_Cre")] = [] { frmLoanPayment_Cre::open(0, 1); };
  rows[QStringLiteral("mEntry_LoanPayment_Opn")] = [] { frmLoanPayment_Cre::open(0, 2); };
  rows[QStringLiteral("mEntry_LoanPayment_Dis")] = showShared<frmLoanPayment_Dis>;
  rows[QStringLiteral("mRep_LoanSummary")] = choiceRow(8);
  rows[QStringLiteral("mRep_PartyHistory")] = choiceRow(9);
  // The order matters: a name's position plus one is its loan type, so moving a name changes what
  // its command shows.
  const char* const businessStatus[] = {"mRep_BusinessStatus_Daily", "mRep_BusinessStatus_Weekly",
                                        "mRep_BusinessStatus_Monthly", "mRep_BusinessStatus_BiWeekly"};
  for (int loanType = 1; loanType <= 4; ++loanType) {
    // Type 4, for example, takes businessStatus[3], the BiWeekly key. The loop variable is
    // captured by value; a reference would be left dangling once the loop ends.
    rows[QString::fromLatin1(businessStatus[loanType - 1])] = [loanType] {
      auto& status = sharedScreen<frmLoanBusinessStatus>();
      // The four commands share one screen, so the type is set at every use; without it Monthly
      // picked after Daily would still show the daily type.
      status.setLoanType(loanType);
      showScreen(&status);
    };
  }
  rows[QStringLiteral("mRep_LoanAnalysis")] = showShared<frmLoanAnalysis>;
  rows[QStringLiteral("mRep_PartyAnalysis")] = showShared<frmPartyAnalysis>;
  rows[QStringLiteral("mFea_ExportLoan")] = showShared<frmLoanExport>;
  rows[QStringLiteral("mRep_ImportExport_Mobile")] = showShared<frmLoanImpExpMobile>;
  rows[QStringLiteral("mEntry_LoanReceipt_Cre")] = [] { frmLoanReceipt_Cre::open(0); };
  rows[QStringLiteral("mEntry_LoanReceipt_Dis")] = showShared<frmLoanReceipt_Dis>;
  rows[QStringLiteral("mEntry_Vch_Cre")] = [] { showScreen(&newScreen<frmAccVoucher_Cre>()); };
  rows[QStringLiteral("mEntry_Vch_Dis")] = showShared<frmAccVoucher_Dis>;
  rows[QStringLiteral("mFea_Security_Cre")] = [] {
    auto& entry = sharedScreen<frmSecurityType_Cre>();
    entry.setDirectCreation(true);
    showScreen(&entry);
  };
  rows[QStringLiteral("mFea_Security_Dis")] = showShared<frmSecurityType_Dis>;
  rows[QStringLiteral("mFea_User_Cre")] = showShared<frmUser_Cre>;
  rows[QStringLiteral("mFea_User_Dis")] = showShared<frmUser_Dis>;
  rows[QStringLiteral("mFea_Service")] = showShared<frmService>;
  rows[QStringLiteral("mComp_Sel")] = withChosenServer(showShared<frmCompany_Sel>);
  rows[QStringLiteral("mComp_Cre")] = withChosenServer(showShared<frmCompany_Cre>);
  rows[QStringLiteral("mComp_Alt")] = [] {
    auto& entry = sharedScreen<frmCompany_Cre>();
    // Company alteration reuses the creation form, pointed at the open company; the number is read
    // when the command runs, so it follows a change of company.
    entry.setAlterSno(gCompany->No());
    showScreen(&entry);
  };
  rows[QStringLiteral("mComp_Branch")] = &frmBranch_Sel::ChangeBranch;
  rows[QStringLiteral("mComp_Backup")] = withChosenServer(showShared<frmBackup>);
  rows[QStringLiteral("mComp_Restore")] = withChosenServer(showShared<frmRestore>);
  // Not wrapped in withChosenServer: a computer with no server chosen must be able to reach this
  // screen.
  rows[QStringLiteral("mComp_Server")] = showShared<frmServerName>;
  rows[QStringLiteral("mQuit")] = quit;
  rows[QStringLiteral("Period")] = [] {
    // The period is stored for the whole company: it needs the right to alter the company.
    if (gCompany->YearFrom() < 1 || !CheckRights(QStringLiteral("mComp_Alt"))) return;
    showShared<frmChangePeriod>();
  };
  rows[QStringLiteral("Changeuser")] = [] { frmLogin::LoadUser(); };
  return rows;
}

}  // namespace

const std::map<QString, std::function<void()>>& commandRows() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost no rebuilding.
  static const Rows rows = buildRows();
  return rows;
}
