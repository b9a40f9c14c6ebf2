#include "set_aside_list.h"
#include <QDir>
#include <QFileInfo>
#include "AgentsyncError.h"
#include "DayTransactionFile.h"
#include "agentsync_clock.h"
#include "batch_import.h"
#include "clsBranch.h"
#include "colReceipts.h"
#include "day_file_rejects.h"
#include "device_receipts.h"
#include "entry_date_check.h"
#include "globals.h"
#include "helpers.h"
#include "listed_loan.h"
#include "machine_import.h"
#include "mobile_collection_file.h"
#include "set_aside_record.h"

namespace exchange {

namespace {

const QString ScreenName = QStringLiteral("frmSetAside");
constexpr SetAsideRoad Roads[] = {SetAsideRoad::Device, SetAsideRoad::HandHeld, SetAsideRoad::HandHeld2,
                                  SetAsideRoad::Mobile};

RejectsText textOf(SetAsideRoad road) {
  return road == SetAsideRoad::Device ? RejectsText::Windows1252 : RejectsText::Utf8;
}

// A day file's line as the device road takes it; none when it does not read as a receipt.
std::optional<IncomingReceipt> deviceCollection(const QByteArray& line, const QString& file, int number) {
  agentsync::colReceipts receipts;
  agentsync::DayFileLines lines;
  const QString dayFile = QFileInfo(file).fileName();
  try {
    agentsync::DayTransactionFile::read(dayFile, line, receipts, &lines);
  } catch (const agentsync::AgentsyncError&) {
    return std::nullopt;
  }
  if (receipts.Count() != 1) return std::nullopt;
  IncomingReceipt record = deviceReceipts(receipts, dayFile).front();
  record.source = QStringLiteral("Set aside line %1 of %2").arg(number).arg(QDir::toNativeSeparators(file));
  return record;
}

std::optional<IncomingReceipt> collectionOf(SetAsideRoad road, const QByteArray& line, const QString& file, int number) {
  if (road == SetAsideRoad::Device) return deviceCollection(line, file, number);
  return readSetAsideRecord(line);
}

// The mobile file's own refusals, as receipt entry makes them when it reads the file: a line comes
// back only once its loan is listed on the line's date (open, of the branch, not begun after it).
ReceiptCheck mobileLoanCheck() {
  return [branch = gBranch->BranchSno()](const IncomingReceipt& r) {
    const int loanSno = r.loanKey.toInt();
    return receipt::mobileLoanRefusal(loanSno, receipt::listedLoanOn(branch, r.date, 0)(loanSno), r.date,
                                      [branch](int sno) { return receipt::loanClosedIn(branch, sno); });
  };
}

EntryDateLimits datesUpTo(QDate today) {
  EntryDateLimits dates = currentEntryDateLimits();
  dates.notAfter = core::toDayNumber(today);
  return dates;
}

// The rules the road's own import takes the collection under.
ImportOptions optionsFor(SetAsideRoad road) {
  switch (road) {
    case SetAsideRoad::Device:
      return deviceImportOptions(ScreenName, deviceReceiptChecks(agentLedgers()), datesUpTo(agentsync::clockNow().date()));
    case SetAsideRoad::HandHeld:
      return machineReceiptOptions(agentLedgers(), datesUpTo(QDate::currentDate()));
    case SetAsideRoad::HandHeld2:
      return batchReceiptOptions();
    case SetAsideRoad::Mobile:
      break;
  }
  // The mobile file's lines name their loan by its key, are refused as the file's lines are, and
  // put what is above the balance in Add/Less, as receipt entry loads them.
  ImportOptions options;
  options.checks = {mobileLoanCheck()};
  options.lookUpBy = collection::LookUpBy::LoanKey;
  options.rule = ImportRule::CapAtBalance;
  options.grouping = Grouping::ByDate;
  options.dateRules = datesUpTo(QDate::currentDate());
  return options;
}

}  // namespace

QString roadName(SetAsideRoad road) {
  switch (road) {
    case SetAsideRoad::Device: return QStringLiteral("USB Device");
    case SetAsideRoad::HandHeld: return QStringLiteral("Hand Held");
    case SetAsideRoad::HandHeld2: return QStringLiteral("Hand Held 2");
    case SetAsideRoad::Mobile: return QStringLiteral("Mobile");
  }
  return QString();
}

QString rejectsFileOf(SetAsideRoad road, QDate day) {
  switch (road) {
    case SetAsideRoad::Device: return dayFileRejectsFile(agentsync::DayTransactionFile::nameFor(day));
    case SetAsideRoad::HandHeld: return machineRejectsFile(QStringLiteral("HandHeld_Data"), day);
    case SetAsideRoad::HandHeld2: return machineRejectsFile(QStringLiteral("HandHeld2_Data"), day);
    case SetAsideRoad::Mobile: return machineRejectsFile(QStringLiteral("Mobile_Data"), day);
  }
  return QString();
}

std::vector<SetAsideEntry> setAsideOn(QDate day, QString& error) {
  std::vector<SetAsideEntry> entries;
  for (const SetAsideRoad road : Roads) {
    const QString file = rejectsFileOf(road, day);
    QString unread;
    const QByteArray bytes = readWhole(file, unread);
    if (!unread.isEmpty()) {
      error = unread;
      continue;
    }
    int number = 0;
    for (const SetAsideLine& kept : readRejects(bytes, textOf(road))) {
      SetAsideEntry entry{road, file, ++number, kept, collectionOf(road, kept.record, file, number), false};
      entries.push_back(std::move(entry));
    }
  }
  std::vector<ImportKey> keys;
  for (const SetAsideEntry& entry : entries) keys.push_back(entry.receipt ? entry.receipt->key : ImportKey());
  const QSet<int> stored = storedImportKeys(keys);
  for (const int at : stored) entries[static_cast<size_t>(at)].stored = true;
  return entries;
}

LoadAgain loadAgain(const SetAsideEntry& entry) {
  using Outcome = LoadAgain::Outcome;
  if (!entry.receipt)
    return {Outcome::CannotLoad, QStringLiteral("This line holds no collection that reads: it cannot be loaded..")};
  ImportOptions options;
  try {
    options = optionsFor(entry.road);
  } catch (const std::exception& error) {
    return {Outcome::Failed, QString::fromUtf8(error.what())};
  }
  options.logObject = ScreenName;
  options.setAsideIn = entry.file;
  options.keepOccurrences = true;
  ReceiptImport import(std::move(options));
  import.add(*entry.receipt);
  switch (import.resolve()) {
    case ReceiptImport::Outcome::Ready:
      break;
    case ReceiptImport::Outcome::Failed:
      return {Outcome::Failed, import.errorText()};
    default:
      return {Outcome::Cancelled, QStringLiteral("Nothing Stored..")};
  }
  if (import.alreadyStored() > 0) return {Outcome::AlreadyStored, QStringLiteral("Already Stored..")};
  if (!import.passedOver().empty())
    return {Outcome::SetAsideAgain, QStringLiteral("Not Stored: ") + import.passedOver().front().reason};
  if (import.store() != ReceiptImport::Outcome::Stored) return {Outcome::Failed, import.errorText()};
  return {Outcome::Stored, import.summary()};
}

}  // namespace exchange
