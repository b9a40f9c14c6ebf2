/*
 * Shows what the four import roads set aside on a day and loads one such collection again.
 * setAsideOn reads each road's rejects file, turns its lines into collections where they read, and
 * marks those already stored. loadAgain takes one of these entries, lays the typed corrections
 * over a copy of its receipt and sends it through ReceiptImport. The road decides the file, its
 * text encoding, how a line is read and which import rules apply.
 */
#include "set_aside_list.h"
#include <QDir>
#include <QFileInfo>
#include "AgentsyncError.h"
#include "DbError.h"
#include "amount_reader.h"
#include "clsLoanLedger.h"
#include "device_text.h"
#include "entry_text.h"
#include "windows1252.h"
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
// This order is the order of the roads in setAsideOn's result, and a road left out here is not
// read at all.
constexpr SetAsideRoad Roads[] = {SetAsideRoad::Device, SetAsideRoad::HandHeld, SetAsideRoad::HandHeld2,
                                  SetAsideRoad::Mobile};

RejectsText textOf(SetAsideRoad road) {
  return road == SetAsideRoad::Device ? RejectsText::Windows1252 : RejectsText::Utf8;
}

// What a day file's line holds that does not read as a whole receipt (an amount "1'000", a date
// that is no date): the fields that read, keyed by the line as written.
std::optional<KeptCollection> devicePart(const QByteArray& line, const QString& file, int number) {
  const QStringList f = basekit::fromWindows1252(line).split(u',');
  constexpr int BillField = 0, LoanField = 2, AmountField = 3, DefaultField = 4, DateField = 8, AgentField = 16;
  // Four fields are the least that reach the amount at index 3. Later ones may be missing, since
  // value() gives an empty string past the end: a line of five fields reaches readDate with an
  // empty date.
  if (f.size() <= AmountField) return std::nullopt;
  KeptCollection kept;
  readAmountsInto(kept, f.value(AmountField), f.value(DefaultField), QStringLiteral("0"));
  IncomingReceipt& r = kept.receipt;
  r.loanKey = f.value(LoanField).trimmed();
  // A date that does not read leaves r.date at its default and a note under "Date". That note
  // keeps the entry from loading until corrected() removes it for a typed date.
  const std::optional<QDateTime> date = agentsync::readDate(f.value(DateField));
  if (date)
    r.date = core::toDayNumber(date->date());
  else
    kept.unread.insert(QStringLiteral("Date"), QStringLiteral("Date does not read: \"%1\"").arg(f.value(DateField)));
  r.agentSno = f.value(AgentField).trimmed().toInt();
  // Only the reference is cut to 20 characters; the key below takes the whole bill field, so bills
  // alike in their first 20 characters still differ there.
  r.refNo = f.value(BillField).left(20);
  r.billText = QStringLiteral("Bill No: ") + f.value(BillField);
  r.source = QStringLiteral("Set aside line %1 of %2").arg(number).arg(QDir::toNativeSeparators(file));
  r.logNote = QStringLiteral("Agent Code ") + f.value(AgentField);
  // The digest covers the raw line, in hex so that each byte counts and the conversion from
  // Latin-1 loses nothing. corrected() changes the receipt's date and amount but not this key, so
  // the same line read again gives the same key. The date must be set before this point, as it is
  // part of the key.
  r.key = {QStringLiteral("USB"), QString(), f.value(BillField), r.date,
           importDigest({QStringLiteral("as written"), QString::fromLatin1(line.toHex())})};
  return kept;
}

// A day file's line as the device road takes it, or what of it reads.
std::optional<KeptCollection> deviceCollection(const QByteArray& line, const QString& file, int number) {
  agentsync::colReceipts receipts;
  agentsync::DayFileLines lines;
  const QString dayFile = QFileInfo(file).fileName();
  // The day file reader is given this one line as if it were a whole file. Both a thrown error and
  // a count other than one receipt fall back to the fields that read by themselves.
  try {
    agentsync::DayTransactionFile::read(dayFile, line, receipts, &lines);
  } catch (const agentsync::AgentsyncError&) {
    return devicePart(line, file, number);
  }
  if (receipts.Count() != 1) return devicePart(line, file, number);
  IncomingReceipt record = deviceReceipts(receipts, dayFile).front();
  // The source is replaced so that it names the line of the rejects file, where the record now
  // lies.
  record.source = QStringLiteral("Set aside line %1 of %2").arg(number).arg(QDir::toNativeSeparators(file));
  return KeptCollection{record, {}, {}};
}

std::optional<KeptCollection> collectionOf(SetAsideRoad road, const QByteArray& line, const QString& file, int number) {
  if (road == SetAsideRoad::Device) return deviceCollection(line, file, number);
  return readSetAsideRecord(line);
}

// The mobile file's own refusals, as receipt entry makes them when it reads the file: a line comes
// back only once its loan is of the branch on the line's date and not begun after it; a loan with
// nothing left to receive takes it as Add/Less, as the file's load does.
ReceiptCheck mobileLoanCheck() {
  // The branch is taken once, when the check is made, while the loan is looked up for each receipt
  // on that receipt's own date.
  return [branch = gBranch->BranchSno()](const IncomingReceipt& r) {
    const int loanSno = r.loanKey.toInt();
    // The second look-up runs only when the first finds nothing. If both fail, loan stays empty
    // and mobileLoanRefusal decides on that.
    std::optional<receipt::LoanFigures> loan = receipt::listedLoanOn(branch, r.date, 0)(loanSno);
    if (!loan) loan = receipt::closedLoanOn(branch, r.date, 0)(loanSno);
    return receipt::mobileLoanRefusal(loanSno, loan, r.date);
  };
}

EntryDateLimits datesUpTo(QDate today) {
  EntryDateLimits dates = currentEntryDateLimits();
  // Only the upper limit is replaced; the other current limits stay as they are. The caller
  // supplies today, because the device road takes it from agentsync's clock and the others from
  // the system date.
  dates.notAfter = core::toDayNumber(today);
  return dates;
}

// The rules the road's own import takes the collection under.
ImportOptions optionsFor(SetAsideRoad road) {
  // The first three roads return options from their own builders, and Mobile breaks out to the
  // rules below. A road added to the enum without a case here would get the mobile rules too.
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

// The path must be the one the road's import wrote to, or its lines will not be found. For the
// three roads that use machineRejectsFile, an invalid day means today's file.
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
    // A file that cannot be read does not stop the other roads, so the result may hold entries
    // while error is set. When several files fail, error keeps the last message.
    if (!unread.isEmpty()) {
      error = unread;
      continue;
    }
    int number = 0;
    for (const SetAsideLine& kept : readRejects(bytes, textOf(road))) {
      // The number rises for every line, readable or not, so it stays the line's position in the
      // file, counted from 1.
      std::optional<KeptCollection> read = collectionOf(road, kept.record, file, ++number);
      // A line that gives no collection still becomes an entry, without a receipt, so it can be
      // seen though loadAgain refuses it.
      SetAsideEntry entry{road, file, number, kept, std::nullopt, {}, {}, false};
      if (read) {
        entry.receipt = std::move(read->receipt);
        entry.unread = std::move(read->unread);
        entry.amountWritten = std::move(read->amountWritten);
      }
      entries.push_back(std::move(entry));
    }
  }
  std::vector<ImportKey> keys;
  // An entry without a receipt adds an empty key, to keep both lists in step: the positions that
  // come back index entries directly. If the second of three entries has no receipt, the third is
  // still at position 2.
  for (const SetAsideEntry& entry : entries) keys.push_back(entry.receipt ? entry.receipt->key : ImportKey());
  const QSet<int> stored = storedImportKeys(keys);
  for (const int at : stored) entries[static_cast<size_t>(at)].stored = true;
  return entries;
}

namespace {

// The key a road looks a loan up by, for a serial the person typed: the serial itself, or the
// key of the one loan of the branch it names.
QString loanKeyForSerial(collection::LookUpBy lookUpBy, const QString& serial, QString& refusal) {
  // A road that looks up by serial gets the text back unchecked, leaving the search to the import.
  // Otherwise a serial that names exactly one loan gives that loan's loanSno as text. The returned
  // key counts only while refusal is empty.
  if (lookUpBy == collection::LookUpBy::Serial) return serial;
  const auto found = clsLoanLedger().LookUpLoans(gCnnStr, {serial}, collection::LookUpBy::Serial, gBranch->BranchSno());
  // A look-up that failed is thrown rather than refused, so that it is not mistaken for a serial
  // without a loan.
  if (!found) throw db::DbError(QStringLiteral("The loan look-up failed.."));
  const collection::LoanLookup loan = found->empty() ? collection::LoanLookup() : found->front();
  if (loan.matches == 0) refusal = QStringLiteral("No Loan found for this Serial: ") + serial;
  if (loan.matches > 1) refusal = QStringLiteral("Serial used by more than one Loan..: ") + serial;
  return QString::number(loan.loanSno);
}

// The entry's collection as corrected; `refusal` says what still keeps it from loading.
IncomingReceipt corrected(const SetAsideEntry& entry, const SetAsideCorrection& correction, collection::LookUpBy lookUpBy,
                          QString& refusal) {
  IncomingReceipt r = *entry.receipt;
  // Each correction that is typed and reads removes its own note from this copy; blank ones leave
  // the line's value and note in place. With both amount and date unread and only an amount typed,
  // the date's note remains and becomes the refusal at the end.
  QMap<QString, QString> unread = entry.unread;
  if (!correction.amount.trimmed().isEmpty()) {
    const core::AmountRead read = core::readAmount(correction.amount);
    if (!read.reads()) {
      refusal = core::amountRefusal(read.fault, QStringLiteral("Amount"), correction.amount);
      return r;
    }
    r.amount = *read.amount;
    // shownAmount came with the amount being replaced, so it is dropped rather than left beside
    // the typed one.
    r.shownAmount.reset();
    unread.remove(QStringLiteral("Amount"));
  }
  if (!correction.date.trimmed().isEmpty()) {
    const std::optional<QDate> date = vorn::readTypedDate(correction.date.trimmed());
    if (!date) {
      refusal = QStringLiteral("Invalid Date..: ") + correction.date;
      return r;
    }
    r.date = core::toDayNumber(*date);
    unread.remove(QStringLiteral("Date"));
  }
  if (!correction.loanSerial.trimmed().isEmpty()) {
    r.loanKey = loanKeyForSerial(lookUpBy, correction.loanSerial.trimmed(), refusal);
    if (!refusal.isEmpty()) return r;
  }
  if (!unread.isEmpty()) refusal = QStringList(unread.values()).join(QStringLiteral(", ")) + QStringLiteral(": correct it, then Load Again..");
  return r;
}

}  // namespace

LoadAgain loadAgain(const SetAsideEntry& entry, const SetAsideCorrection& correction) {
  using Outcome = LoadAgain::Outcome;
  if (!entry.receipt)
    return {Outcome::CannotLoad, QStringLiteral("This line holds no collection that reads: it cannot be loaded..")};
  ImportOptions options;
  IncomingReceipt record;
  try {
    // The options come first because their lookUpBy decides how a typed serial is turned into the
    // receipt's loan key.
    options = optionsFor(entry.road);
    QString refusal;
    record = corrected(entry, correction, options.lookUpBy, refusal);
    if (!refusal.isEmpty()) return {Outcome::CannotLoad, QStringLiteral("Not Stored: ") + refusal};
  } catch (const std::exception& error) {
    return {Outcome::Failed, QString::fromUtf8(error.what())};
  }
  // These three are set over whatever the road's options held, and before the move below, after
  // which options must not be read.
  options.logObject = ScreenName;
  options.setAsideIn = entry.file;
  options.keepOccurrences = true;
  ReceiptImport import(std::move(options));
  import.add(record);
  switch (import.resolve()) {
    case ReceiptImport::Outcome::Ready:
      break;
    case ReceiptImport::Outcome::Failed:
      return {Outcome::Failed, import.errorText()};
    default:
      return {Outcome::Cancelled, QStringLiteral("Nothing Stored..")};
  }
  // resolve() has sorted the record by now, and both ways of not taking it are answered before
  // store() is called. Only one record was added, so the first one passed over is this one.
  if (import.alreadyStored() > 0) return {Outcome::AlreadyStored, QStringLiteral("Already Stored..")};
  if (!import.passedOver().empty())
    return {Outcome::SetAsideAgain, QStringLiteral("Not Stored: ") + import.passedOver().front().reason};
  if (import.store() != ReceiptImport::Outcome::Stored) return {Outcome::Failed, import.errorText()};
  QString text = import.summary();
  for (const QString& note : import.addLessNotes()) text += u' ' + note + QStringLiteral("..");
  return {Outcome::Stored, text};
}

}  // namespace exchange
