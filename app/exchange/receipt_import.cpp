/*
 * Turns collected records into loan receipts and saves them. Records stay in records_ in the order
 * added, and later steps refer to them by that position. resolve() looks up the loans, puts the
 * questions and has takeRecord fill one Group at a time, which closeGroup turns into entries of
 * receipts_, receiptKeys_ and receiptRecords_ at the same index. store() walks those entries in
 * pieces and marks them stored only after a commit, so it needs a resolve() that ended in Ready.
 * summary() and section() report from the same state.
 */
#include "receipt_import.h"
#include <algorithm>
#include <QDir>
#include "cents.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsLoanSetup.h"
#include "clsUtility.h"
#include "exchange_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "message_service.h"
#include "numeric_text.h"
#include "record_question.h"
#include "set_aside_record.h"
#include "stored_collections.h"
#include "TransactionScope.h"

namespace exchange {

namespace {

constexpr int LoanReceiptVoucher = 13;
const QString InvalidLoanTitle = QStringLiteral("Invalid Loan A/c..");
const QString AboveBalanceTitle = QStringLiteral("Received Amount Exceed than Balance..");
const QString SharedSerialText = QStringLiteral("Serial used by more than one Loan..");
const QString MoreThanCentsText = QStringLiteral("Amount has more than 2 decimals..");
const QString Crlf = QStringLiteral("\r\n");

// The static inside the function is created on first use and shared by every ReceiptImport in the
// process, so a test that sets it must clear it again.
std::function<void()>& afterCommitForTesting() {
  static std::function<void()> call;
  return call;
}

// One line of the error log: controls in texts from outside become blanks.
QString oneLine(QString text) {
  for (QChar& c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  return text;
}

// Each figure is tested by itself because a sum can hide fractions: 0.005 and 0.005 add up to a
// whole 0.01, yet neither can be stored as it is.
bool inWholeCents(const IncomingReceipt& r) {
  return core::isWholeCents(r.amount) && core::isWholeCents(r.penalty) && core::isWholeCents(r.less);
}

int answer(const QString& title, const QString& text, basekit::Buttons buttons, basekit::BoxIcon icon,
           int defaultAnswer) {
  basekit::BoxRequest request;
  request.title = title;
  request.text = text;
  request.buttons = buttons;
  request.icon = icon;
  request.defaultAnswer = defaultAnswer;
  return basekit::PromptService::current().box(request);
}

}  // namespace

// The receipt being filled and the records that belong to it. closeGroup moves the contents out,
// so a group that had lines must be replaced before another record is taken.
struct ReceiptImport::Group {
  std::unique_ptr<clsLoanReceipt> receipt = std::make_unique<clsLoanReceipt>();
  bool started = false;
  core::DayNumber date = 0;
  int agent = 0;
  int lastAgent = 0;  // of the last record taken (ByDate)
  // Counts receipt lines, not records: a record without any amount is in records but adds no line.
  int lines = 0;
  core::Money total;
  std::vector<int> records;  // taken into this group
};

ReceiptImport::ReceiptImport(ImportOptions options) : options_(std::move(options)) {}

ReceiptImport::~ReceiptImport() = default;

void ReceiptImport::add(IncomingReceipt record) { records_.push_back(std::move(record)); }

// A key of 0 marks a receipt not saved yet, so after a refused piece this gives only the receipts
// of the pieces before it.
std::vector<int> ReceiptImport::storedKeys() const {
  std::vector<int> keys;
  for (int key : receiptKeys_)
    if (key != 0) keys.push_back(key);
  return keys;
}

// Records without amounts count here too once their keys are committed, even if no receipt was
// saved.
bool ReceiptImport::anyStored() const { return !storedRecords_.isEmpty(); }

QStringList ReceiptImport::addLessNotes() const {
  QStringList notes;
  // Walking the positions instead of the hash gives the notes in the order of the records, as
  // QHash keeps none.
  for (int index = 0; index < count(); ++index)
    if (storedRecords_.contains(index) && addLessNotes_.contains(index)) notes << addLessNotes_.value(index);
  return notes;
}

// Counts records, not vouchers: one receipt holding 40 records adds 40, and records without
// amounts are added as well. The figures are those resolve() took, so the text is meant for after
// a store() that answered Stored.
QString ReceiptImport::summary() const {
  int taken = static_cast<int>(looseRecords_.size());
  for (const auto& held : receiptRecords_) taken += static_cast<int>(held.size());
  QString text = QString::number(taken) + QStringLiteral(" Receipts Stored");
  if (!alreadyStored_.isEmpty()) text += QStringLiteral(", %1 Already Stored").arg(alreadyStored_.size());
  if (!skipped_.isEmpty()) text += QStringLiteral(", %1 Skipped").arg(skipped_.size());
  if (!passedOver_.empty()) text += QStringLiteral(", %1 Not Stored").arg(passedOver_.size());
  return text + QStringLiteral("..");
}

ImportSection ReceiptImport::section(const QString& heading, const std::function<QString(int)>& name,
                                     const QString& setAsideWhere) const {
  ImportSection s;
  s.heading = heading;
  s.alreadyStored = alreadyStored();
  for (int index = 0; index < count(); ++index) {
    if (storedRecords_.contains(index)) {
      // takeRecord enters a line total only when it adds a receipt line, so a stored record
      // missing here came without amounts.
      const auto line = lineTotals_.constFind(index);
      if (line == lineTotals_.constEnd()) {
        ++s.withoutAmount;
      } else {
        ++s.storedLines;
        s.storedAmount += *line;
      }
      if (addLessNotes_.contains(index)) s.addLess << name(index) + QStringLiteral(": ") + addLessNotes_.value(index);
    }
    if (skipped_.contains(index)) {
      const IncomingReceipt& r = record(index);
      s.skipped << name(index) + QStringLiteral(": Loan %1, %2 on %3")
                                     .arg(r.loanKey, r.total().toText2(), clsUtility::DateToText(r.date, 0));
    }
  }
  for (const PassedOverRecord& passed : passedOver_) s.setAside << name(passed.index) + QStringLiteral(": ") + passed.reason;
  if (!s.setAside.isEmpty()) s.setAsideWhere = setAsideWhere;
  s.receipts = static_cast<int>(storedKeys().size());
  // A receipt whose key is still 0 was not committed, so all its records are counted as waiting,
  // together with the records without amounts until the first piece is through.
  for (size_t i = 0; i < receiptRecords_.size(); ++i)
    if (receiptKeys_[i] == 0) s.waiting += static_cast<int>(receiptRecords_[i].size());
  if (!looseStored_) s.waiting += static_cast<int>(looseRecords_.size());
  if (s.waiting > 0) s.waitingNote = errorText_;
  return s;
}

void ReceiptImport::setAfterCommitForTesting(std::function<void()> call) { afterCommitForTesting() = std::move(call); }

// For a serial the numeric reading decides; for a loan key only a text made wholly of zeros does.
// "000" is zero, "0A" is not, and an empty loan key is not either, so it goes on to the unknown
// loan question.
bool ReceiptImport::readsAsZero(const QString& key, collection::LookUpBy by) {
  if (by == collection::LookUpBy::Serial) return basekit::numericValue(key) == 0;
  const QString trimmed = key.trimmed();
  return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'0'; });
}

// Both the list of keys to look up and the later search in loans_ go through this trimming, so a
// key that came as " 12 " still finds its answer under "12".
QString ReceiptImport::lookUpKey(int index) const { return records_[static_cast<size_t>(index)].loanKey.trimmed(); }

// Null both for a key without an answer and for an answer that does not settle on one loan;
// takeRecord looks into loans_ itself to tell a shared serial apart. The pointer leads into
// loans_, so do not keep it across a lookUp(), which changes the hash.
const collection::LoanLookup* ReceiptImport::namedLoan(int index) const {
  const auto found = loans_.constFind(lookUpKey(index));
  return found != loans_.constEnd() && found->found() ? &*found : nullptr;
}

bool ReceiptImport::lookUp(const QStringList& keys) {
  clsLoanLedger ledger;
  const auto answers = ledger.LookUpLoans(gCnnStr, keys, options_.lookUpBy, gBranch->BranchSno());
  if (!answers) {
    errorText_ = ledger.SQLError();
    return false;
  }
  // insert replaces an entry of the same key, which is how Retry gets to see a loan entered or
  // corrected in the meantime.
  for (const collection::LoanLookup& loan : *answers) loans_.insert(loan.key, loan);
  return true;
}

QString ReceiptImport::passedOverText(const PassedOverRecord& passed) const {
  const IncomingReceipt& r = record(passed.index);
  // All nine values go in with one arg() call, which fills the places in a single pass, so a "%1"
  // inside a text from outside stays as it is. Chained calls would replace it.
  const QString text = QStringLiteral("%1 Passed over: %2, %3, Loan %4, Amount %5, Penalty %6, Less %7, Date %8, Agent %9")
                           .arg(passed.reason, r.source, r.billText, r.loanKey, r.amount.toShortText(),
                                r.penalty.toShortText(), r.less.toShortText(), clsUtility::DateToText(r.date, 0),
                                QString::number(r.agentSno)) +
                       (r.logNote.isEmpty() ? QString() : QStringLiteral(", ") + r.logNote);
  return oneLine(text);
}

QList<SetAsideLine> ReceiptImport::setAsideLines() const {
  QList<SetAsideLine> lines;
  for (const PassedOverRecord& passed : passedOver_) lines.append({setAsideRecord(record(passed.index)), passed.reason});
  return lines;
}

core::Money ReceiptImport::passedOverAmount() const {
  core::Money amount;
  for (const PassedOverRecord& passed : passedOver_) amount += record(passed.index).total();
  return amount;
}

// Where a record passed over goes, for the boxes about it.
QString ReceiptImport::setAsideNote() const {
  // Without a file named by the caller the boxes make no promise about where the record is kept.
  if (options_.setAsideIn.isEmpty()) return QString();
  return Crlf + (options_.rule == ImportRule::AskAboveBalance ? QStringLiteral("Ignore sets it aside in ")
                                                                : QStringLiteral("Set aside in ")) +
         QDir::toNativeSeparators(options_.setAsideIn) +
         (options_.rule == ImportRule::AskAboveBalance ? QStringLiteral(", and the machine keeps it..") : QString());
}

void ReceiptImport::passOver(int index, const QString& reason) {
  // The entry goes in first because the log line is built from it.
  passedOver_.push_back({index, reason});
  LogError(passedOverText(passedOver_.back()), options_.logObject, QStringLiteral("SaveReceipts"), false);
}

// A record that failed: the device's OK box passes it over; the machines' question decides.
ReceiptImport::Step ReceiptImport::askOrPassOver(int index, const QString& title, const QString& text) {
  // Under this rule the box has only OK, so its answer is not read and the record is passed over
  // either way.
  if (options_.rule == ImportRule::CapAtBalance) {
    answer(title, title + Crlf + text + setAsideNote(), basekit::Buttons::Ok, basekit::BoxIcon::Information, 0);
    passOver(index, title);
    return Step::PassOver;
  }
  switch (askAboutRecord(title, text + setAsideNote())) {
    case RecordAnswer::Retry:
      return Step::Retry;
    case RecordAnswer::Ignore:
      // The added word lets the log and the rejects file tell a record the user ignored from one
      // passed over without a choice.
      passOver(index, title + QStringLiteral(" Ignored"));
      return Step::PassOver;
    case RecordAnswer::Abort:
      break;
  }
  return Step::Abort;
}

// Checks one record and, if it passes, adds it to the group. The refusals without a question come
// first, then those that ask. Neither the group nor taken_ is touched before the last question is
// answered, so after Retry the same record can be taken again without counting twice.
ReceiptImport::Step ReceiptImport::takeRecord(int index, Group& group) {
  const IncomingReceipt& r = records_[static_cast<size_t>(index)];
  const bool machine = options_.rule == ImportRule::AskAboveBalance;
  const auto found = loans_.constFind(lookUpKey(index));
  const collection::LoanLookup* named = namedLoan(index);
  // A key that reads as 0 names no account, unless it is the serial of a loan ("T12").
  if (!named && readsAsZero(r.loanKey, options_.lookUpBy)) {
    passOver(index, QStringLiteral("No Loan A/c.."));
    return Step::PassOver;
  }
  if (!inWholeCents(r)) {
    passOver(index, MoreThanCentsText);
    return Step::PassOver;
  }
  if (options_.dateRules) {
    if (const auto refused = checkEntryDay(r.date, false, false, *options_.dateRules)) {
      passOver(index, refused->message);
      return Step::PassOver;
    }
  }
  // The first failing check ends the loop, so a record raises at most one of these questions per
  // attempt, and the order of options_.checks decides which.
  for (const ReceiptCheck& check : options_.checks) {
    const QString failed = check(r);
    if (!failed.isEmpty())
      return askOrPassOver(index, failed, machine ? recordQuestionText(failed, r.billText) : r.billText);
  }
  if (!named) {
    // named is null for an unknown key and for a serial with several loans alike; the raw answer
    // in loans_ tells which, and more than one match changes the text.
    const bool shared = found != loans_.constEnd() && found->matches > 1;
    QString text = machine ? QStringLiteral("There is no Loan found for this ") + r.billText + QStringLiteral("...!") +
                                 Crlf + QStringLiteral("What to do..?")
                           : QStringLiteral("No Loan found for this") + Crlf + r.billText;
    if (shared) text = SharedSerialText + Crlf + (machine ? text : r.billText);
    if (machine) text = InvalidLoanTitle + Crlf + text;
    return askOrPassOver(index, InvalidLoanTitle, text);
  }
  const collection::LoanLookup& loan = *named;
  // The stored balance does not yet know this import's lines. With 100.00 stored and 60.00 taken
  // by an earlier record, this one is measured against 40.00. A loan not met before has nothing in
  // taken_ and keeps its full balance.
  const core::Money balance = loan.balance() - taken_.value(loan.loanSno);
  // With 40.00 left, an amount of 50.00 is asked about; with 0.00 left the same 50.00 passes on
  // and becomes Less below. Penalty and Less play no part in the comparison.
  if (machine && r.amount > balance && balance > core::Money()) {
    const QString text = AboveBalanceTitle + Crlf + QStringLiteral("Cust Name: ") + loan.partyName + Crlf +
                         QStringLiteral("Loan No: ") + loan.serial + Crlf + QStringLiteral("Balance: ") +
                         balance.toShortText() + Crlf + QStringLiteral("Rcvd Amount: ") +
                         r.shownAmount.value_or(r.amount).toShortText() + Crlf + QStringLiteral("What to do..?") +
                         setAsideNote();
    const int choice = answer(AboveBalanceTitle, text, basekit::Buttons::AbortRetryIgnore, basekit::BoxIcon::None,
                              basekit::AnswerIgnore);
    if (choice == basekit::AnswerRetry) return Step::Retry;
    // Anything other than Retry or Ignore abandons the whole import, not just this record.
    if (choice != basekit::AnswerIgnore) return Step::Abort;
    passOver(index, AboveBalanceTitle + QStringLiteral(" Ignored"));
    return Step::PassOver;
  }
  // What goes beyond the balance is taken as Less: all of it on a loan with nothing left to
  // receive (a machine's above a balance that is left was asked about).
  const core::Money open = std::max(balance, core::Money());
  // For an amount of 150.00 with 5.00 Less on a balance of 100.00, amount is 100.00, excess 50.00
  // and less 55.00, so the line total stays 155.00. A negative balance counts as 0 in open, which
  // keeps amount from going negative and sends all of it to Less.
  const core::Money amount = std::min(r.amount, open);
  const core::Money excess = r.amount - amount;
  const core::Money less = r.less + excess;
  if (excess > core::Money())
    addLessNotes_.insert(index, addLessNote(excess, r.amount, open.isZero()));
  group.lastAgent = r.agentSno;
  // Done before the test for empty amounts, so that the key of a record without a line is still
  // stored and the next run recognises the record.
  group.records.push_back(index);
  if (amount == core::Money() && r.penalty == core::Money() && less == core::Money()) return Step::Take;
  auto line = std::make_shared<clsLoanLedger>();
  line->setSno(loan.loanSno);
  line->setSerialNo(loan.serial);
  line->setTotalLoan(loan.total);
  line->setRcvdAmt(loan.rcvdAmt);
  line->setRcptAmt(loan.rcptAmt);
  line->Party()->Ledger()->setLedSno(loan.partyLedSno);
  line->Party()->Ledger()->setLedName(loan.partyName);
  group.receipt->ReceiptDetails()->Add(0, line, r.refNo, amount, r.penalty, less);
  // Uses the split amounts, so the receipt total covers the full money received, including what
  // went to Less.
  const core::Money lineTotal = amount + r.penalty + less;
  group.total += lineTotal;
  lineTotals_.insert(index, lineTotal);
  ++group.lines;
  ++linesTaken_;
  // Only the part credited to the loan lowers the balance offered to its next record; penalty and
  // Less leave it alone.
  taken_[loan.loanSno] += amount;
  return Step::Take;
}

// Turns the group into a receipt waiting for store(). False means only that the user cancelled the
// voucher number.
bool ReceiptImport::closeGroup(Group& group) {
  // No voucher number is asked for when there is nothing to put on the voucher; the records are
  // kept aside so that their keys can still be stored.
  if (group.lines == 0) {
    looseRecords_.insert(looseRecords_.end(), group.records.begin(), group.records.end());
    return true;
  }
  const bool runs = options_.grouping == Grouping::RunsOfDateAndAgent;
  int cashLedSno = 0;
  bool cancelled = false;
  const QString vchNo = AskVchNo(seriesSno_, group.date, QString(), cashLedSno, cancelled);
  if (cancelled) return false;
  clsLoanReceipt& receipt = *group.receipt;
  receipt.setSeriesSno(seriesSno_);
  receipt.setVchNo(vchNo);
  receipt.setRcptDate(group.date);
  // In a run every record has the same agent. By date the agents may differ, and the receipt
  // carries that of the last record taken.
  receipt.setAgentSno(runs ? group.agent : group.lastAgent);
  receipt.DefLedger()->setLedSno(gLoanSetup->DefaultLedgerSno());
  receipt.DefLedger()->setLedName(gLoanSetup->DefaultLedgerName());
  receipt.AddLessLedger()->setLedSno(gLoanSetup->AddLessLedgerSno());
  receipt.AddLessLedger()->setLedName(gLoanSetup->AddLessLedgerName());
  // What went beyond a balance is already in the Less of its line, so the receipt as a whole has
  // no excess; otherwise it would be counted twice.
  receipt.setExcessAmt(core::Money());
  receipt.ExcessLedger()->setLedName(gLoanSetup->ExcessLedgerName());
  receipt.ExcessLedger()->setLedSno(gLoanSetup->ExcessLedgerSno());
  receipt.setTotalAmt(group.total);
  receipt.RcvdBy()->setLedSno(cashLedSno);
  receipt.setUserSno(gUserSno);
  // The three lists must grow together, as store() and section() use one index for all of them.
  // The key 0 says the receipt still has to be saved.
  receipts_.push_back(std::move(group.receipt));
  receiptKeys_.push_back(0);
  receiptRecords_.push_back(std::move(group.records));
  return true;
}

ReceiptImport::Outcome ReceiptImport::resolve() {
  try {
    return resolveRecords();
  } catch (const std::exception& error) {
    // An amount past what money holds, or a failure of the objects underneath.
    receipts_.clear();
    receiptKeys_.clear();
    receiptRecords_.clear();
    looseRecords_.clear();
    errorText_ = QString::fromUtf8(error.what());
    return Outcome::Failed;
  }
}

// The records a stored collection matches are put to the user before anything is asked of
// one record; what the user skips is left out like a record already stored.
void ReceiptImport::askAboutMatches() {
  // One entry per record, so that a position in lines is also the position of the record. Records
  // that do not take part keep an empty entry instead of being left out, which would shift the
  // others.
  std::vector<CollectionLine> lines(records_.size());
  for (int i = 0; i < count(); ++i) {
    const collection::LoanLookup* loan = namedLoan(i);
    const IncomingReceipt& r = record(i);
    if (!loan) continue;
    // The same tests takeRecord makes later: a record they will refuse is not worth a question
    // here. One already stored keeps its entry even so, marked as such in the last field.
    const bool setAside = !inWholeCents(r) || (options_.dateRules && checkEntryDay(r.date, false, false, *options_.dateRules));
    if (!alreadyStored_.contains(i) && setAside) continue;
    lines[static_cast<size_t>(i)] = {loan->loanSno, r.date, r.total(), alreadyStored_.contains(i)};
  }
  const QHash<int, int> matching = matchingStoredCollections(lines);
  if (matching.isEmpty()) return;
  // The keys of a QHash come in no fixed order, so they are sorted to list the records as they
  // were added.
  QList<int> listed = matching.keys();
  std::sort(listed.begin(), listed.end());
  QStringList described;
  for (int i : listed) {
    const IncomingReceipt& r = record(i);
    described << QStringLiteral("%1: Loan %2, %3 on %4")
                     .arg(r.source, r.loanKey, r.total().toText2(), clsUtility::DateToText(r.date, 0));
  }
  // The answer covers the whole list: all matching records are skipped or none. The hash is kept
  // whole because storePiece needs the matched receipt of each record.
  if (skipMatchingLines(described)) skipped_ = matching;
}

// Positions in the order they are taken. The sort is stable, so records of one date keep the order
// added, which also decides who gets a loan's remaining balance. Dates 5, 3, 5 at positions 0, 1,
// 2 give 1, 0, 2.
std::vector<int> ReceiptImport::takingOrder() const {
  std::vector<int> order(records_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  if (options_.grouping == Grouping::ByDate)
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return record(a).date < record(b).date; });
  return order;
}

ReceiptImport::Outcome ReceiptImport::resolveRecords() {
  // Everything an earlier resolve() left is dropped while the records stay, so it can run again on
  // the same import without lines or balances counting double.
  receipts_.clear();
  receiptKeys_.clear();
  receiptRecords_.clear();
  looseRecords_.clear();
  looseStored_ = alsoStored_ = false;
  passedOver_.clear();
  taken_.clear();
  loans_.clear();
  alreadyStored_.clear();
  skipped_.clear();
  storedRecords_.clear();
  lineTotals_.clear();
  addLessNotes_.clear();
  linesTaken_ = 0;
  errorText_.clear();
  std::vector<ImportKey> importKeys;
  importKeys.reserve(records_.size());
  for (const IncomingReceipt& r : records_) importKeys.push_back(r.key);
  if (!options_.keepOccurrences) numberOccurrences(importKeys);
  // The numbered keys are written back because storePiece takes them from the records; it has to
  // store the same keys that were searched for here.
  for (size_t i = 0; i < records_.size(); ++i) records_[i].key = importKeys[i];
  alreadyStored_ = storedImportKeys(importKeys);
  QStringList keys;
  // A blank key is not looked up, so it finds no loan later and the record is handled by
  // takeRecord's rules for that.
  for (int i = 0; i < count(); ++i)
    if (!lookUpKey(i).isEmpty()) keys.append(lookUpKey(i));
  keys.removeDuplicates();
  if (!lookUp(keys)) return Outcome::Failed;
  askAboutMatches();
  seriesSno_ = NextSeriesSno(LoanReceiptVoucher);
  const bool runs = options_.grouping == Grouping::RunsOfDateAndAgent;
  // At least 1, because with 0 the test for a full group below would already hold for an empty
  // one.
  const int perReceipt = std::max(options_.linesPerReceipt, 1);
  Group group;
  int taken = 0;
  for (const int i : takingOrder()) {
    // Skipped before the run is examined, so a record left out neither starts a group nor splits
    // one: agents A, B, A with B already stored make a single run.
    if (alreadyStored_.contains(i) || skipped_.contains(i)) continue;
    const IncomingReceipt& r = records_[static_cast<size_t>(i)];
    const bool newRun = group.started && (r.date != group.date || (runs && r.agentSno != group.agent));
    // A full group is closed only when another record arrives, so exactly perReceipt lines do not
    // leave an empty group behind.
    if (newRun || group.lines == perReceipt) {
      if (!closeGroup(group)) {
        receipts_.clear();
        return Outcome::Cancelled;
      }
      group = Group();
    }
    // The first record sets the date and agent before it is checked, so even one that is then
    // passed over can end the run before it.
    if (!group.started) {
      group.started = true;
      group.date = r.date;
      group.agent = r.agentSno;
    }
    if (options_.progress) options_.progress(taken++, count());
    Step step = takeRecord(i, group);
    // Looks up this one key afresh and checks the record again, as often as the user asks. taken_
    // is kept, so the new balance is still reduced by what earlier records took.
    while (step == Step::Retry) {
      if (!lookUp({lookUpKey(i)})) {
        receipts_.clear();
        return Outcome::Failed;
      }
      step = takeRecord(i, group);
    }
    if (step == Step::Abort) {
      receipts_.clear();
      return Outcome::Abandoned;
    }
  }
  // The last group has no following record to close it. With no records at all it has no lines and
  // closes without a question.
  if (!closeGroup(group)) {
    receipts_.clear();
    return Outcome::Cancelled;
  }
  return Outcome::Ready;
}

// One piece: receipts [first, end) and the import keys of their records, one transaction.
bool ReceiptImport::storePiece(size_t first, size_t end, const std::function<QString()>& alsoStore) {
  // The new receipt keys are held here until the commit. If the piece is rolled back, receiptKeys_
  // still says 0 and a later store() saves the same receipts again.
  std::vector<int> keys(end - first, 0);
  std::vector<ImportKey> taken;
  try {
    // Each return before commit() leaves the scope uncommitted, which rolls back the receipts, the
    // import keys and the caller's writes of this piece together.
    db::TransactionScope scope(gCnnStr);
    // alsoStored_ is set only after a commit, so if the first piece is refused the caller's writes
    // were undone with it and are made again at the next attempt.
    if (alsoStore && !alsoStored_) {
      errorText_ = alsoStore();
      if (!errorText_.isEmpty()) return false;
    }
    for (size_t i = first; i < end; ++i) {
      keys[i - first] = receipts_[i]->Save(gCnnStr, 0);
      // Save answers 0 when it fails. One failed receipt refuses the whole piece, including those
      // saved before it in this loop.
      if (keys[i - first] == 0) {
        errorText_ = receipts_[i]->SQLError().isEmpty() ? QStringLiteral("Error in Saving Receipts") : receipts_[i]->SQLError();
        return false;
      }
      for (int index : receiptRecords_[i]) {
        taken.push_back(records_[static_cast<size_t>(index)].key);
        // The stored key names the receipt just saved, which is known only now; the copy is
        // changed and the record's own key stays as it was.
        taken.back().masSno = keys[i - first];
      }
    }
    // Records without a receipt have no piece of their own, so their keys go with the first one. A
    // skipped record's key names the receipt of the collection it matched.
    if (!looseStored_) {
      for (int index : looseRecords_) taken.push_back(records_[static_cast<size_t>(index)].key);
      for (auto skipped = skipped_.constBegin(); skipped != skipped_.constEnd(); ++skipped) {
        taken.push_back(records_[static_cast<size_t>(skipped.key())].key);
        taken.back().masSno = skipped.value();
      }
    }
    // Inside the same transaction as the receipts. Stored apart, a break between the two would
    // leave receipts without keys, and the next run would not recognise their records.
    errorText_ = storeImportKeys(taken);
    if (!errorText_.isEmpty()) return false;
    if (!scope.commit()) {
      errorText_ = scope.firstError() ? scope.firstError()->message() : QStringLiteral("The receipts were not stored..");
      return false;
    }
  } catch (const db::DbError& error) {
    errorText_ = error.message();
    return false;
  } catch (const std::exception& error) {
    errorText_ = QString::fromUtf8(error.what());
    return false;
  }
  // From here the piece stands in the database, so only now does the state in memory follow.
  alsoStored_ = true;
  for (size_t i = first; i < end; ++i) {
    receiptKeys_[i] = keys[i - first];
    for (int index : receiptRecords_[i]) storedRecords_.insert(index);
  }
  if (!looseStored_)
    for (int index : looseRecords_) storedRecords_.insert(index);
  looseStored_ = true;
  if (afterCommitForTesting()) afterCommitForTesting()();
  // A piece may hold only keys or the caller's writes; it then has no receipt, and end - 1 would
  // point at none of its own.
  if (end > first) gCompany->setlEntry(receipts_[end - 1]->RcptDate());
  return true;
}

// Can be called again after a refusal: receipts that have a key are passed by, and the progress
// total counts only the lines still to store.
ReceiptImport::Outcome ReceiptImport::store(const std::function<QString()>& alsoStore) {
  errorText_.clear();
  const int perPiece = std::max(options_.linesPerReceipt, 1);
  int toStore = 0;
  for (size_t i = 0; i < receipts_.size(); ++i)
    if (receiptKeys_[i] == 0) toStore += receipts_[i]->ReceiptDetails()->Count();
  int stored = 0;
  // Pieces are stored in order and the first refusal stops the run, so the stored receipts are
  // always at the front and skipping them is enough.
  size_t first = 0;
  while (first < receipts_.size() && receiptKeys_[first] != 0) ++first;
  // Nothing but the caller's writes or records without amounts still makes one piece.
  bool pieceDue = !looseStored_ || (alsoStore && !alsoStored_) || first < receipts_.size();
  while (pieceDue) {
    size_t end = first;
    int lines = 0;
    // Whole receipts are added while their lines fit. With a limit of 1000, receipts of 600, 300
    // and 200 lines make pieces of 900 and 200. The first receipt is taken whatever its size, so
    // each pass moves on.
    while (end < receipts_.size() && (end == first || lines + receipts_[end]->ReceiptDetails()->Count() <= perPiece)) {
      lines += receipts_[end]->ReceiptDetails()->Count();
      ++end;
    }
    if (!storePiece(first, end, alsoStore)) return Outcome::Failed;
    stored += lines;
    if (options_.storeProgress) options_.storeProgress(stored, toStore);
    first = end;
    // After a piece without receipts this is false at once, so the loop ends after that single
    // pass.
    pieceDue = first < receipts_.size();
  }
  return Outcome::Stored;
}

}  // namespace exchange
