#include "receipt_import.h"
#include <algorithm>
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
#include "TransactionScope.h"

namespace exchange {

namespace {

constexpr int LoanReceiptVoucher = 13;
const QString InvalidLoanTitle = QStringLiteral("Invalid Loan A/c..");
const QString AboveBalanceTitle = QStringLiteral("Received Amount Exceed than Balance..");
const QString SharedSerialText = QStringLiteral("Serial used by more than one Loan..");
const QString Crlf = QStringLiteral("\r\n");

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

struct ReceiptImport::Group {
  std::unique_ptr<clsLoanReceipt> receipt = std::make_unique<clsLoanReceipt>();
  bool started = false;
  core::DayNumber date = 0;  // of the run (RunsOfDateAndAgent)
  int agent = 0;
  core::DayNumber lastDate = 0;  // of the last record taken (OneReceipt)
  int lastAgent = 0;
  int lines = 0;
  core::Money total;
};

ReceiptImport::ReceiptImport(ImportOptions options) : options_(std::move(options)) {}

ReceiptImport::~ReceiptImport() = default;

void ReceiptImport::add(IncomingReceipt record) { records_.push_back(std::move(record)); }

QString ReceiptImport::summary() const {
  QString text = QString::number(takenRecords_.size()) + QStringLiteral(" Receipts Stored");
  if (!alreadyStored_.isEmpty()) text += QStringLiteral(", %1 Already Stored").arg(alreadyStored_.size());
  if (!passedOver_.empty()) text += QStringLiteral(", %1 Not Stored").arg(passedOver_.size());
  return text + QStringLiteral("..");
}

void ReceiptImport::setAfterCommitForTesting(std::function<void()> call) { afterCommitForTesting() = std::move(call); }

bool ReceiptImport::readsAsZero(const QString& key, collection::LookUpBy by) {
  if (by == collection::LookUpBy::Serial) return basekit::numericValue(key) == 0;
  const QString trimmed = key.trimmed();
  return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'0'; });
}

QString ReceiptImport::lookUpKey(int index) const { return records_[static_cast<size_t>(index)].loanKey.trimmed(); }

bool ReceiptImport::lookUp(const QStringList& keys) {
  clsLoanLedger ledger;
  const auto answers = ledger.LookUpLoans(gCnnStr, keys, options_.lookUpBy, gBranch->BranchSno());
  if (!answers) {
    errorText_ = ledger.SQLError();
    return false;
  }
  for (const collection::LoanLookup& loan : *answers) loans_.insert(loan.key, loan);
  return true;
}

void ReceiptImport::passOver(int index, const QString& reason) {
  const IncomingReceipt& r = records_[static_cast<size_t>(index)];
  passedOver_.push_back({index, reason});
  const QString text = QStringLiteral("%1 Passed over: %2, %3, Loan %4, Amount %5, Penalty %6, Less %7, Date %8, Agent %9")
                           .arg(reason, r.source, r.billText, r.loanKey, r.amount.toShortText(),
                                r.penalty.toShortText(), r.less.toShortText(), clsUtility::DateToText(r.date, 0),
                                QString::number(r.agentSno)) +
                     (r.logNote.isEmpty() ? QString() : QStringLiteral(", ") + r.logNote);
  LogError(oneLine(text), options_.logObject, QStringLiteral("SaveReceipts"), false);
}

// A record that failed: the device's OK box passes it over; the machines' question decides.
ReceiptImport::Step ReceiptImport::askOrPassOver(int index, const QString& title, const QString& text) {
  if (options_.rule == ImportRule::CapAtBalance) {
    answer(title, text, basekit::Buttons::Ok, basekit::BoxIcon::Information, 0);
    passOver(index, title);
    return Step::PassOver;
  }
  switch (askAboutRecord(title, text)) {
    case RecordAnswer::Retry:
      return Step::Retry;
    case RecordAnswer::Ignore:
      passOver(index, title + QStringLiteral(" Ignored"));
      return Step::PassOver;
    case RecordAnswer::Abort:
      break;
  }
  return Step::Abort;
}

ReceiptImport::Step ReceiptImport::takeRecord(int index, Group& group) {
  const IncomingReceipt& r = records_[static_cast<size_t>(index)];
  const bool machine = options_.rule == ImportRule::AskAboveBalance;
  const auto found = loans_.constFind(lookUpKey(index));
  const bool named = found != loans_.constEnd() && found->found();
  // A key that reads as 0 names no account, unless it is the serial of a loan ("T12").
  if (!named && readsAsZero(r.loanKey, options_.lookUpBy)) {
    passOver(index, QStringLiteral("No Loan A/c.."));
    return Step::PassOver;
  }
  for (const ReceiptCheck& check : options_.checks) {
    const QString failed = check(r);
    if (!failed.isEmpty())
      return askOrPassOver(index, failed, machine ? recordQuestionText(failed, r.billText) : r.billText);
  }
  if (!named) {
    const bool shared = found != loans_.constEnd() && found->matches > 1;
    QString text = machine ? QStringLiteral("There is no Loan found for this ") + r.billText + QStringLiteral("...!") +
                                 Crlf + QStringLiteral("What to do..?")
                           : QStringLiteral("No Loan found for this") + Crlf + r.billText;
    if (shared) text = SharedSerialText + Crlf + (machine ? text : r.billText);
    return askOrPassOver(index, InvalidLoanTitle, text);
  }
  const collection::LoanLookup& loan = *found;
  const core::Money balance = loan.balance() - taken_.value(loan.loanSno);
  core::Money amount = r.amount;
  core::Money less = r.less;
  if (machine) {
    if (amount > balance) {
      const QString text = QStringLiteral("Cust Name: ") + loan.partyName + Crlf + QStringLiteral("Loan No: ") +
                           loan.serial + Crlf + QStringLiteral("Balance: ") + balance.toShortText() + Crlf +
                           QStringLiteral("Rcvd Amount: ") + r.shownAmount.value_or(r.amount).toShortText();
      const int choice = answer(AboveBalanceTitle, text, basekit::Buttons::AbortRetryIgnore, basekit::BoxIcon::None,
                                basekit::AnswerAbort);
      if (choice == basekit::AnswerRetry) return Step::Retry;
      if (choice != basekit::AnswerIgnore) return Step::Abort;
      passOver(index, AboveBalanceTitle + QStringLiteral(" Ignored"));
      return Step::PassOver;
    }
  } else {
    amount = std::min(r.amount, std::max(balance, core::Money()));
    less = r.amount - amount;
  }
  group.lastDate = r.date;
  group.lastAgent = r.agentSno;
  takenRecords_.push_back(index);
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
  group.total += amount + r.penalty + less;
  ++group.lines;
  ++linesTaken_;
  taken_[loan.loanSno] += amount;
  return Step::Take;
}

bool ReceiptImport::closeGroup(Group& group) {
  if (group.lines == 0) return true;
  const bool runs = options_.grouping == Grouping::RunsOfDateAndAgent;
  const core::DayNumber date = runs ? group.date : group.lastDate;
  int cashLedSno = 0;
  bool cancelled = false;
  const QString vchNo = AskVchNo(seriesSno_, date, QString(), cashLedSno, cancelled);
  if (cancelled) return false;
  clsLoanReceipt& receipt = *group.receipt;
  receipt.setSeriesSno(seriesSno_);
  receipt.setVchNo(vchNo);
  receipt.setRcptDate(date);
  receipt.setAgentSno(runs ? group.agent : group.lastAgent);
  receipt.DefLedger()->setLedSno(gLoanSetup->DefaultLedgerSno());
  receipt.DefLedger()->setLedName(gLoanSetup->DefaultLedgerName());
  receipt.AddLessLedger()->setLedSno(gLoanSetup->AddLessLedgerSno());
  receipt.AddLessLedger()->setLedName(gLoanSetup->AddLessLedgerName());
  receipt.setExcessAmt(core::Money());
  receipt.ExcessLedger()->setLedName(gLoanSetup->ExcessLedgerName());
  receipt.ExcessLedger()->setLedSno(gLoanSetup->ExcessLedgerSno());
  receipt.setTotalAmt(group.total);
  receipt.RcvdBy()->setLedSno(cashLedSno);
  receipt.setUserSno(gUserSno);
  receipts_.push_back(std::move(group.receipt));
  return true;
}

ReceiptImport::Outcome ReceiptImport::resolve() {
  try {
    return resolveRecords();
  } catch (const std::exception& error) {
    // An amount past what money holds, or a failure of the objects underneath.
    receipts_.clear();
    errorText_ = QString::fromUtf8(error.what());
    return Outcome::Failed;
  }
}

ReceiptImport::Outcome ReceiptImport::resolveRecords() {
  receipts_.clear();
  passedOver_.clear();
  taken_.clear();
  loans_.clear();
  takenRecords_.clear();
  alreadyStored_.clear();
  linesTaken_ = 0;
  errorText_.clear();
  std::vector<ImportKey> importKeys;
  importKeys.reserve(records_.size());
  for (const IncomingReceipt& r : records_) importKeys.push_back(r.key);
  numberOccurrences(importKeys);
  for (size_t i = 0; i < records_.size(); ++i) records_[i].key = importKeys[i];
  alreadyStored_ = storedImportKeys(importKeys);
  QStringList keys;
  for (int i = 0; i < count(); ++i)
    if (!alreadyStored_.contains(i) && !lookUpKey(i).isEmpty()) keys.append(lookUpKey(i));
  keys.removeDuplicates();
  if (!lookUp(keys)) return Outcome::Failed;
  seriesSno_ = NextSeriesSno(LoanReceiptVoucher);
  const bool runs = options_.grouping == Grouping::RunsOfDateAndAgent;
  Group group;
  for (int i = 0; i < count(); ++i) {
    if (alreadyStored_.contains(i)) continue;
    const IncomingReceipt& r = records_[static_cast<size_t>(i)];
    if (runs && group.started && (r.date != group.date || r.agentSno != group.agent)) {
      if (!closeGroup(group)) {
        receipts_.clear();
        return Outcome::Cancelled;
      }
      group = Group();
    }
    if (!group.started) {
      group.started = true;
      group.date = r.date;
      group.agent = r.agentSno;
    }
    if (options_.progress) options_.progress(i, count());
    Step step = takeRecord(i, group);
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
  if (!closeGroup(group)) {
    receipts_.clear();
    return Outcome::Cancelled;
  }
  return Outcome::Ready;
}

ReceiptImport::Outcome ReceiptImport::store(const std::function<QString()>& alsoStore) {
  storedKeys_.clear();
  errorText_.clear();
  try {
    db::TransactionScope scope(gCnnStr);
    if (alsoStore) {
      errorText_ = alsoStore();
      if (!errorText_.isEmpty()) return Outcome::Failed;
    }
    for (const auto& receipt : receipts_) {
      const int key = receipt->Save(gCnnStr, 0);
      if (key == 0) {
        errorText_ = receipt->SQLError().isEmpty() ? QStringLiteral("Error in Saving Receipts") : receipt->SQLError();
        storedKeys_.clear();
        return Outcome::Failed;
      }
      storedKeys_.push_back(key);
    }
    std::vector<ImportKey> taken;
    taken.reserve(takenRecords_.size());
    for (int index : takenRecords_) taken.push_back(records_[static_cast<size_t>(index)].key);
    errorText_ = storeImportKeys(taken);
    if (!errorText_.isEmpty()) {
      storedKeys_.clear();
      return Outcome::Failed;
    }
    if (!scope.commit()) {
      errorText_ = scope.firstError() ? scope.firstError()->message() : QStringLiteral("The receipts were not stored..");
      storedKeys_.clear();
      return Outcome::Failed;
    }
  } catch (const db::DbError& error) {
    errorText_ = error.message();
    storedKeys_.clear();
    return Outcome::Failed;
  } catch (const std::exception& error) {
    errorText_ = QString::fromUtf8(error.what());
    storedKeys_.clear();
    return Outcome::Failed;
  }
  if (afterCommitForTesting()) afterCommitForTesting()();
  if (!receipts_.empty()) gCompany->setlEntry(receipts_.back()->RcptDate());
  return Outcome::Stored;
}

}  // namespace exchange
