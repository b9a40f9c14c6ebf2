#include "mobile_collection_file.h"
#include <algorithm>
#include <exception>
#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include "amount_reader.h"
#include "clsUtility.h"
#include "set_aside_record.h"

namespace receipt {

namespace {
constexpr int FirstCollectionLine = 4;  // counted from 0
constexpr qsizetype CollectionFields = 4;
const QString InvalidLoan = QStringLiteral("Invalid Loan Sno..");
const QString BeforeLoanDate = QStringLiteral("Receipt Date is below than LoanDate..");
const QString ImportKind = QStringLiteral("Mobile");

QString decoded(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

// A loan key: digits only, within range.
std::optional<int> loanKeyOf(const QString& field) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  if (!digits.match(field).hasMatch()) return std::nullopt;
  bool ok = false;
  const int key = field.toInt(&ok);
  if (!ok) return std::nullopt;
  return key;
}

// A field of the line read whole as an amount (an empty Default or Add/Less is 0); the refusal
// names the field as written.
bool readField(const QString& written, const QString& name, bool emptyIsZero, core::Money& into, QString& failure) {
  const core::AmountRead read = core::readAmount(written);
  if (read.fault == core::AmountFault::Empty && emptyIsZero) return true;
  if (!read.reads()) {
    if (failure.isEmpty()) failure = core::amountRefusal(read.fault, name, written);
    return false;
  }
  into = *read.amount;
  return true;
}

MobileLine readLine(int lineNumber, const QString& line, const QString& origin) {
  MobileLine read;
  read.lineNumber = lineNumber;
  read.text = line;
  const QStringList fields = line.split(QLatin1Char(','));
  read.loanText = fields.value(0);
  read.amountTexts = fields.mid(1);
  read.earlierKey = {ImportKind, origin, read.loanText, 0, exchange::importDigest(fields)};
  const std::optional<int> loanKey = loanKeyOf(read.loanText);
  read.loanSno = loanKey.value_or(0);
  // A fifth field is as wrong as a missing fourth: "7,1,000,0,0" is an amount with a thousands
  // separator, which read by position would give 1.
  if (fields.size() != CollectionFields) {
    read.failure = QStringLiteral("%1 %2 fields, %3 needed")
                       .arg(MobileCollectionFile::InvalidLine)
                       .arg(fields.size())
                       .arg(CollectionFields);
    return read;
  }
  if (!loanKey) read.failure = MobileCollectionFile::InvalidLine;
  // Every field is read (what reads is kept for the set-aside line); the first refusal is named.
  read.amountsRead = readField(fields[1], QStringLiteral("Amount"), false, read.amounts.collected, read.failure) &
                     readField(fields[2], QStringLiteral("Default"), true, read.amounts.defaultAmt, read.failure) &
                     readField(fields[3], QStringLiteral("Add/Less"), true, read.amounts.addLess, read.failure);
  return read;
}

core::Money totalOf(const MobileLine& line) {
  return line.amounts.collected + line.amounts.defaultAmt + line.amounts.addLess;
}

// The line as the receipt import would take it, for the rejects file.
exchange::IncomingReceipt incomingOf(const MobileLine& line, const QString& path, core::DayNumber receiptDate,
                                     int agentSno) {
  exchange::IncomingReceipt r;
  r.loanKey = line.loanSno != 0 ? QString::number(line.loanSno) : line.loanText;
  r.amount = line.amounts.collected;
  r.penalty = line.amounts.defaultAmt;
  r.less = line.amounts.addLess;
  r.date = receiptDate;
  r.agentSno = agentSno;
  r.billText = QStringLiteral("Line %1 of %2").arg(line.lineNumber).arg(MobileCollectionFile::FileName);
  r.source = QStringLiteral("Line %1 of %2").arg(line.lineNumber).arg(QDir::toNativeSeparators(path));
  r.key = line.key;
  return r;
}
}  // namespace

MobileFileContent MobileCollectionFile::read(const QByteArray& bytes) noexcept {
  MobileFileContent content;
  try {
    QStringList lines = decoded(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].endsWith(QLatin1Char('\r'))) lines[i].chop(1);
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    if (lines.size() > 2 && lines[2].contains(QLatin1Char(','))) {
      content.hasDatabaseLine = true;
      content.databaseName = lines[2].split(QLatin1Char(',')).value(1);
    }
    content.announcedTotal = std::max(0, static_cast<int>(lines.size()) - FirstCollectionLine);
    const QString origin = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    for (int i = FirstCollectionLine; i < lines.size(); ++i) {
      if (lines[i].isEmpty()) continue;
      content.lines.push_back(readLine(i + 1, lines[i], origin));
    }
    std::vector<exchange::ImportKey> keys;
    for (const MobileLine& line : content.lines) keys.push_back(line.earlierKey);
    exchange::numberOccurrences(keys);
    for (size_t i = 0; i < keys.size(); ++i) content.lines[i].earlierKey = keys[i];
  } catch (...) {
    // Only memory can fail here; what was read so far stands.
  }
  return content;
}

void keyLines(MobileFileContent& file, core::DayNumber receiptDate, int agentSno) {
  std::vector<exchange::ImportKey> keys;
  for (MobileLine& line : file.lines) {
    const CollectedAmounts& a = line.amounts;
    // A line that does not read is keyed by its fields as written: once corrected and loaded
    // from the set-aside lines, the same line read again is known as stored.
    const QStringList digested = line.readable() ? QStringList{a.collected.toShortText(), a.defaultAmt.toShortText(),
                                                               a.addLess.toShortText()}
                                                 : QStringList{QStringLiteral("as written"), line.text};
    keys.push_back({ImportKind, QString::number(agentSno), line.readable() ? QString::number(line.loanSno) : line.loanText,
                    receiptDate, exchange::importDigest(digested)});
    line.earlierKey.date = receiptDate;
  }
  exchange::numberOccurrences(keys);
  for (size_t i = 0; i < keys.size(); ++i) file.lines[i].key = keys[i];
}

void markStoredLines(MobileFileContent& file, core::DayNumber receiptDate, int agentSno) {
  keyLines(file, receiptDate, agentSno);
  std::vector<exchange::ImportKey> keys;
  std::vector<exchange::ImportKey> earlierKeys;
  for (const MobileLine& line : file.lines) {
    keys.push_back(line.key);
    earlierKeys.push_back(line.earlierKey);
  }
  const QHash<int, exchange::StoredKey> stored = exchange::storedImportKeyDates(keys, true);
  const QHash<int, exchange::StoredKey> storedEarlier = exchange::storedImportKeyDates(earlierKeys, true);
  for (size_t i = 0; i < file.lines.size(); ++i) {
    const int at = static_cast<int>(i);
    MobileLine& line = file.lines[i];
    // Either form may know the line; one stored under this date wins.
    std::optional<exchange::StoredKey> found;
    for (const QHash<int, exchange::StoredKey>* known : {&stored, &storedEarlier})
      if (known->contains(at) && (!found || known->value(at).date == receiptDate)) found = known->value(at);
    line.alreadyStored = found && found->date == receiptDate;
    line.storedOn = found && !line.alreadyStored ? found->date : 0;
    line.storedIn = line.storedOn != 0 ? found->masSno : 0;
  }
}

QString mobileRejectsFile() { return exchange::machineRejectsFile(QStringLiteral("Mobile_Data")); }

QList<exchange::SetAsideLine> mobileRejects(const MobileImport& import, const QString& path, core::DayNumber receiptDate,
                                            int agentSno) {
  QList<exchange::SetAsideLine> lines;
  for (const MobileLine& line : import.failedLines) {
    // What reads is kept, and the amounts as written when they do not all read, so the line can
    // be corrected and loaded; the file's digest and the line's place name the line of that file
    // whatever date it was loaded under.
    std::optional<exchange::WrittenAmounts> written;
    if (!line.amountsRead) {
      const bool fourFields = line.amountTexts.size() == CollectionFields - 1;
      written = fourFields ? exchange::WrittenAmounts{line.amountTexts[0], line.amountTexts[1], line.amountTexts[2]}
                           : exchange::WrittenAmounts{line.amountTexts.join(u','), QString(), QString()};
    }
    const QString sameLine = QStringLiteral("%1 line %2").arg(line.earlierKey.origin).arg(line.lineNumber);
    lines.append({exchange::setAsideRecord(incomingOf(line, path, receiptDate, agentSno), written, sameLine), line.failure});
  }
  return lines;
}

QString MobileImport::message(int announcedTotal) const {
  if (failures.empty()) return QString();
  QString text = QStringLiteral("Some records are failed to update \r\n%1 / %2")
                     .arg(failures.size())
                     .arg(announcedTotal);
  for (const QString& failure : failures) text += QStringLiteral("\r\n") + failure;
  return text;
}

exchange::ImportSection MobileImport::section(const QString& heading, int announcedTotal) const {
  exchange::ImportSection s;
  s.heading = heading;
  s.storedWord = QStringLiteral("Loaded");
  s.storedLines = loaded;
  s.storedAmount = loadedAmount;
  s.alreadyStored = alreadyStored;
  s.skipped = QStringList(skipped.begin(), skipped.end());
  s.addLess = QStringList(addLess.begin(), addLess.end());
  const QString failed = message(announcedTotal);
  if (!failed.isEmpty()) s.notes = failed.split(QStringLiteral("\r\n"));
  return s;
}

QString mobileLoanRefusal(int loanSno, const std::optional<LoanFigures>& loan, core::DayNumber receiptDate) {
  if (!loan || loan->loanSno != loanSno) return InvalidLoan;
  if (loan->loanDate > receiptDate) return BeforeLoanDate;
  return QString();
}

MobileImport loadCollections(ReceiptRows& rows, ReceiptCells& cells, const MobileFileContent& file,
                             core::DayNumber receiptDate,
                             const std::function<std::optional<LoanFigures>(int loanSno)>& fetch,
                             const MobileLoadHelp& help) {
  MobileImport import;
  cells.setRows(2);
  rows.emptyRow(1);
  // Sized once for the lines that hold something; empty lines take no row.
  cells.setRows(static_cast<int>(file.lines.size()) + 1);
  const auto fail = [&](const MobileLine& line, const QString& what, const QString& reason) {
    import.failures.push_back(QStringLiteral("Line %1: %2\t%3").arg(line.lineNumber).arg(what, reason));
    import.failedLines.push_back(line);
    import.failedLines.back().failure = reason;
  };
  const auto total = totalOf;
  // First every line's loan, then the question about what may be stored, then the rows.
  std::vector<std::optional<LoanFigures>> loans(file.lines.size());
  std::vector<exchange::CollectionLine> collections(file.lines.size());
  for (size_t i = 0; i < file.lines.size(); ++i) {
    const MobileLine& line = file.lines[i];
    if (line.alreadyStored) {
      ++import.alreadyStored;
      if (line.readable()) collections[i] = {line.loanSno, receiptDate, total(line), true};
      continue;
    }
    if (!line.readable()) {
      fail(line, line.loanText, line.failure);
      continue;
    }
    std::optional<LoanFigures> loan;
    try {
      if (line.loanSno != 0) loan = fetch(line.loanSno);
      // A loan with nothing left to receive takes the collection as Add/Less, as every road does.
      if (!loan && line.loanSno != 0 && help.closedLoan) loan = help.closedLoan(line.loanSno);
    } catch (const std::exception& error) {
      const QString text = QString::fromUtf8(error.what());
      fail(line, line.loanText, text);
      if (std::find(import.lookUpErrors.begin(), import.lookUpErrors.end(), text) == import.lookUpErrors.end())
        import.lookUpErrors.push_back(text);
      continue;
    }
    if (const QString refused = mobileLoanRefusal(line.loanSno, loan, receiptDate); !refused.isEmpty()) {
      fail(line, refused == BeforeLoanDate ? loan->serial : line.loanText, refused);
      continue;
    }
    loans[i] = loan;
    collections[i] = {line.loanSno, receiptDate, total(line), false};
  }
  // Positions with the receipt of the collection each matched; a line whose key is stored under
  // another date matches the receipt that key names (0: none, and nothing is noted for it).
  QHash<int, int> matching = help.storedMatches ? help.storedMatches(collections) : QHash<int, int>();
  for (size_t i = 0; i < file.lines.size(); ++i)
    if (loans[i] && file.lines[i].storedOn != 0) matching.insert(static_cast<int>(i), file.lines[i].storedIn);
  if (!matching.isEmpty()) {
    QList<int> listed = matching.keys();
    std::sort(listed.begin(), listed.end());
    QStringList described;
    for (int i : listed) {
      const MobileLine& line = file.lines[static_cast<size_t>(i)];
      described << QStringLiteral("Line %1: Loan %2, %3").arg(line.lineNumber).arg(line.loanText, total(line).toText2()) +
                       (line.storedOn != 0 ? QStringLiteral(", stored from a Mobile file on ") + clsUtility::DateToText(line.storedOn, 0)
                                           : QString());
    }
    if (!help.skipMatches || help.skipMatches(described)) {
      for (int i : listed) {
        loans[static_cast<size_t>(i)].reset();
        if (matching.value(i) == 0) continue;
        import.skippedKeys.push_back(file.lines[static_cast<size_t>(i)].key);
        import.skippedKeys.back().date = receiptDate;
        import.skippedKeys.back().masSno = matching.value(i);
      }
      import.skipped.assign(described.begin(), described.end());
    }
  }
  for (size_t i = 0; i < file.lines.size(); ++i) {
    if (!loans[i]) continue;
    const LoanFigures& loan = *loans[i];
    const CollectedAmounts& amounts = file.lines[i].amounts;
    rows.writeCollection(++import.loaded, loan, amounts);
    const core::Money open = std::max(loan.balance(), core::Money());
    if (amounts.collected > open)
      import.addLess.push_back(QStringLiteral("Line %1: ").arg(file.lines[i].lineNumber) +
                               exchange::addLessNote(amounts.collected - open, amounts.collected, open.isZero()));
    import.loadedAmount += total(file.lines[i]);
    import.loadedLines.push_back(file.lines[i]);
  }
  // Nothing loaded leaves one empty row to type into.
  cells.setRows(std::max(import.loaded, 1) + 1);
  return import;
}

}  // namespace receipt
