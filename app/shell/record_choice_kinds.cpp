/*
 * Holds the table behind the record-choice prompt: recordChoiceKind gives the prompt its entry for
 * a type, whose functions fetch the pick list and open the chosen record's screen. A choice from
 * the list takes the record's key from a list column. A typed number goes through lookUpNumber
 * first, and the key it finds is what openNumber expects. The look-ups answer key 0 with a refusal
 * text when nothing is found.
 */
#include "record_choice_kinds.h"
#include <cmath>
#include <map>
#include <QLineEdit>
#include "Sel.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsLoanLedger.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "frmAccBankRecEntry.h"
#include "frmAccBankRecReport.h"
#include "frmAccLedger_Cre.h"
#include "frmParty_Cre.h"
#include "globals.h"
#include "later_screens.h"
#include "report_openers.h"
#include "screen_host.h"

namespace {

// Compared as well as shown: loanForAlteration recognises a serial that was not found by this very
// text, so loanBySerial has to answer it unchanged.
const QString InvalidSerial = QStringLiteral("Invalid Serial..");
constexpr int BankGroup = 23;

int columnNumber(const vorn::Sel& list, int column) {
  return static_cast<int>(std::lround(list.ColValue(column).toDouble()));
}

void openPartyAlteration(int party) {
  frmParty_Cre& entry = newScreen<frmParty_Cre>();
  entry.setAlterSno(party);
  showScreen(&entry);
}

// Differs from OpenLedgerEntry in setting the number of an existing ledger, and a window title of
// its own, before the screen is shown.
void openLedgerAlteration(int ledger) {
  frmAccLedger_Cre& entry = newScreen<frmAccLedger_Cre>();
  entry.setWindowTitle(QStringLiteral("Mmas_Ledger_Alt"));
  entry.setAlterSno(ledger);
  showScreen(&entry);
}

// The bank date entry of a bank ledger: its uncleared entries (clear type 2) or all (0).
void openBankDates(int bank, const QString& name, int clearType) {
  auto& entry = newScreen<frmAccBankRecEntry>();
  entry.setBankSno(bank);
  entry.setBankName(name);
  entry.setClearType(clearType);
  entry.setViewType(0);
  showScreen(&entry);
}

std::map<int, RecordChoiceKind> buildKinds() {
  using List = RecordChoiceKind::List;
  // Makes a rows function for the two given switches. They are captured by value because the
  // function is kept in the table long after this call ends. gCnnStr is a global and is read when
  // the list is fetched, not when the table is built.
  const auto ledgers = [](bool excludeLoanParties, bool allocatedOnly) {
    return [=](int branch) {
      return clsLedger().SelectionList(gCnnStr, 0, 0, branch, excludeLoanParties, allocatedOnly);
    };
  };
  const auto loans = [](int branch) { return clsLoanLedger().SelectionList(gCnnStr, 0, 0, branch); };
  const auto parties = [](int branch) { return clsPartyMaster().SelectionList(gCnnStr, branch); };
  std::map<int, RecordChoiceKind> kinds;
  // Entries are keyed by their type, so adding a second one with the same type would replace the
  // first.
  const auto add = [&](RecordChoiceKind kind) { kinds[kind.type] = std::move(kind); };
  add({0, "Ledger Alteration", "Ledger", "", List::Other, ledgers(false, true),
       [](const vorn::Sel& list, const QString&) { openLedgerAlteration(columnNumber(list, 1)); }, {}});
  add({2, "List of Ledgers", "Ledger", "", List::Other, ledgers(false, false),
       [](const vorn::Sel& list, const QString&) {
         // The ledger's name comes from the chosen row's column 2 here, whereas the other kinds
         // that need a name use the text of the name box.
         accountreports::showLedgerVoucher(
             accountreports::accountBookSelection(columnNumber(list, 1), list.ColValue(2)),
             accountreports::Window::New);
       },
       {}});
  // The group lists take no branch, so the prompt's branch has no effect on what they show.
  add({3, "List of Groups", "Group Name", "", List::Other, [](int) { return clsLedGroup().SelectionList(gCnnStr); },
       [](const vorn::Sel& list, const QString& nameText) {
         accountreports::showGroupSummary(columnNumber(list, 1), nameText);
       },
       {}});
  // The one ledger list that leaves loan parties out.
  add({4, "List of Ledgers", "Ledger", "", List::Other, ledgers(true, false),
       [](const vorn::Sel& list, const QString& nameText) {
         accountreports::showLedgerOutstanding(columnNumber(list, 1), nameText, accountreports::Window::New);
       },
       {}});
  // Uses a differently switched group list from type 3, and hands the number in its column 5 on to
  // the report along with the group's key.
  add({5, "List of Groups", "Group Name", "", List::Other,
       [](int) { return clsLedGroup().SelectionList(gCnnStr, 0, false, true); },
       [](const vorn::Sel& list, const QString& nameText) {
         accountreports::showGroupOutstanding(columnNumber(list, 1), nameText, columnNumber(list, 5));
       },
       {}});
  // Loan lists carry the loan's key in column 3, while the party, ledger and group lists have
  // theirs in column 1. Reading the wrong column would open another record without any error. The
  // last member takes the key found for a typed serial, so both ways end in the same opener.
  add({7, "Loan Alteration", "Name", "Serial", List::Loans, loans,
       [](const vorn::Sel& list, const QString&) { OpenLoanPaymentEntry(columnNumber(list, 3)); },
       OpenLoanPaymentEntry});
  add({8, "Loan Summary", "Name", "Serial", List::Loans, loans,
       [](const vorn::Sel& list, const QString&) { OpenNewLoanSummary(columnNumber(list, 3)); },
       OpenNewLoanSummary});
  add({9, "Party History", "Name", "Party ID", List::Parties, parties,
       [](const vorn::Sel& list, const QString&) { OpenNewPartyHistory(columnNumber(list, 1)); },
       OpenNewPartyHistory});
  add({10, "Party Alter", "Name", "Party ID", List::Parties, parties,
       [](const vorn::Sel& list, const QString&) { openPartyAlteration(columnNumber(list, 1)); },
       openPartyAlteration});
  // One list of the ledgers in BankGroup serves types 11 to 13, whatever the prompt's branch.
  const auto banks = [](int) { return clsLedger().SelectionList(gCnnStr, BankGroup); };
  add({11, "Bank Selection", "Bank Name", "", List::Other, banks,
       [](const vorn::Sel& list, const QString& name) {
         auto& statement = newScreen<frmAccBankRecReport>();
         statement.setBankSno(columnNumber(list, 1));
         statement.setBankName(name);
         showScreen(&statement);
       },
       {}});
  // Types 12 and 13 open the same bank date entry and differ in the clear type alone: 2 for
  // uncleared entries, 0 for all.
  add({12, "Bank Selection", "Bank Name", "", List::Other, banks,
       [](const vorn::Sel& list, const QString& name) { openBankDates(columnNumber(list, 1), name, 2); }, {}});
  add({13, "Bank Selection", "Bank Name", "", List::Other, banks,
       [](const vorn::Sel& list, const QString& name) { openBankDates(columnNumber(list, 1), name, 0); }, {}});
  return kinds;
}

// The ledger and entry types are filled in by the call but not used. On failure the loan object's
// own error text wins; an empty one means the serial was simply not found.
NumberLookup loanBySerial(const QString& cnn, const QString& serial, int branchSno) {
  clsLoanLedger loans;
  int loan = 0, ledType = 0, entryType = 0;
  if (loans.GetLoanDetails(cnn, serial, loan, ledType, entryType, branchSno, 0)) return {loan, {}};
  return {0, loans.SQLError().isEmpty() ? InvalidSerial : loans.SQLError()};
}

}  // namespace

const RecordChoiceKind* recordChoiceKind(int type) {
  // Built at the first call and unchanged afterwards, so the pointers handed out stay valid while
  // the program runs. The rows are not part of it: each call of an entry's rows function fetches
  // them anew.
  static const std::map<int, RecordChoiceKind> kinds = buildKinds();
  const auto it = kinds.find(type);
  return it == kinds.end() ? nullptr : &it->second;
}

NumberLookup loanForAlteration(const QString& cnn, const QString& serial, int branchSno) {
  const NumberLookup own = loanBySerial(cnn, serial, branchSno);
  // The wider search is made just for a serial not found in a given branch. With branch 3 and no
  // such loan there, the second try uses branch 0, which covers every branch. Another refusal,
  // such as a serial naming several loans, stands, and a first search with branch 0 has nothing
  // wider to try.
  if (own.key != 0 || own.refusal != InvalidSerial || branchSno == 0) return own;
  return loanBySerial(cnn, serial, 0);
}

// Has no second try in other branches, unlike loanForAlteration, so a loan summary is found by
// serial in the given branch alone.
NumberLookup loanOfBranch(const QString& cnn, const QString& serial, int branchSno) {
  const int loan = clsLoanLedger().GetLoanSno(cnn, serial, branchSno);
  return loan != 0 ? NumberLookup{loan, {}} : NumberLookup{0, InvalidSerial};
}

NumberLookup partyOfBranch(const QString& cnn, const QString& partyId, int branchSno) {
  // The typed ID is put through KeyText before the search, as a typed login name is.
  const int party =
      clsPartyMaster().GetPartySno(cnn, clsUtility::KeyText(partyId), PartyFindUsingEnum::ePartyId, branchSno);
  return party != 0 ? NumberLookup{party, {}} : NumberLookup{0, QStringLiteral("Invalid Party ID..")};
}

// The cases must match the kinds that have an openNumber, types 7 to 10. Any other type gets key 0
// with an empty refusal, so there is no message to show.
NumberLookup lookUpNumber(int type, const QString& cnn, const QString& text, int branchSno) {
  switch (type) {
    case 7: return loanForAlteration(cnn, text, branchSno);
    case 8: return loanOfBranch(cnn, text, branchSno);
    case 9:
    case 10: return partyOfBranch(cnn, text, branchSno);
    default: return {};
  }
}
