/*
 * Plays the machine with a folder on disk. Before an operation touches its files it asks refusal,
 * which checks the folder, logs the operation and looks for a failure arranged in fail.txt. The
 * write operations then replace one text file each under masters, one record per line, while
 * receipts are read from and erased in receipts.txt beside it. The machine's state lies in these
 * files, so it outlasts the object.
 */
#include "folder_transport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include "sim_fields.h"

namespace batchlink {

namespace {

const QString kReceipts = QStringLiteral("receipts.txt");
const QString kMasters = QStringLiteral("masters");
const QString kNotAnswering = QStringLiteral("Machine Not Responding..");

// QSaveFile puts the new contents in place at commit, so a failed write leaves the former file
// whole.
bool writeWhole(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// Every line is ended, the last one too. An empty list gives an empty file, which still replaces
// the earlier one.
QByteArray linesBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toUtf8() + '\n';
  return bytes;
}

QString number(qint64 value) { return QString::number(value); }

}  // namespace

std::unique_ptr<Transport> openTransport() {
  const QString folder = qEnvironmentVariable("ZAVCOL_BATCHLINK_SIM");
  // Null makes clsBatchDevice answer that no machine is connected. Whether the folder exists is
  // checked later, at each operation.
  if (folder.isEmpty()) return nullptr;
  return std::make_unique<FolderTransport>(folder);
}

// Returns the failure to answer with, or nullopt when the operation may go on.
std::optional<Outcome> FolderTransport::refusal(const QString& operation) {
  const QDir dir(folder_);
  // A file named "off" stands for a machine that is switched off. Such a call is not logged, since
  // the return comes before the log.
  if (folder_.isEmpty() || !dir.exists() || QFileInfo::exists(dir.filePath(QStringLiteral("off"))))
    return Outcome::failed(kNotConnected);
  QFile log(dir.filePath(QStringLiteral("operations.log")));
  // Logged before fail.txt is read, so operations made to fail appear too. A log that cannot be
  // opened does not fail the operation.
  if (log.open(QIODevice::Append)) log.write(operation.toUtf8() + '\n');
  QFile fail(dir.filePath(QStringLiteral("fail.txt")));
  if (fail.open(QIODevice::ReadOnly)) {
    // Each line is an operation name, a tab and the text to fail with; the first match counts.
    // "SendUsers", tab, "Memory full" fails SendUsers with "Memory full", and the name alone gives
    // kNotAnswering. The file is left as it is, so the failure repeats until the line is removed.
    for (const QByteArray& raw : fail.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw).remove(QLatin1Char('\r'));
      const QString name = line.section(QLatin1Char('\t'), 0, 0);
      if (name != operation) continue;
      // Takes everything after the first tab, so further tabs stay in the text.
      const QString text = line.section(QLatin1Char('\t'), 1);
      return Outcome::failed(text.isEmpty() ? kNotAnswering : text);
    }
  }
  return std::nullopt;
}

Outcome FolderTransport::writeMaster(const QString& operation, const QString& name,
                                     const QStringList& lines) {
  if (auto refused = refusal(operation)) return *refused;
  QDir dir(folder_);
  // The folder is made on demand because clearMasters removes it whole.
  if (!dir.mkpath(kMasters) ||
      !writeWhole(dir.filePath(kMasters + QLatin1Char('/') + name), linesBytes(lines)))
    return Outcome::failed(kNotAnswering);
  return Outcome::done();
}

Outcome FolderTransport::connect() {
  return refusal(QStringLiteral("Connect")).value_or(Outcome::done());
}

Outcome FolderTransport::clearMasters() {
  if (auto refused = refusal(QStringLiteral("ResetMaster"))) return *refused;
  // receipts.txt lies outside this folder and so survives. A folder that does not exist counts as
  // cleared.
  QDir masters(QDir(folder_).filePath(kMasters));
  if (masters.exists() && !masters.removeRecursively()) return Outcome::failed(kNotAnswering);
  return Outcome::done();
}

Outcome FolderTransport::setClock(const QDateTime& now) {
  return writeMaster(QStringLiteral("SetDateTime"), QStringLiteral("clock.txt"),
                     {dateValueText(now)});
}

Outcome FolderTransport::writeSettings(const clsBatchSettings& s) {
  // QString::number writes a double with six significant digits: 0.1234567 becomes 0.123457.
  return writeMaster(QStringLiteral("SendSettings"), QStringLiteral("settings.txt"),
                     {joinFields({s.ReceiptCaption, QString::number(s.SettingValue)})});
}

Outcome FolderTransport::writeSplash(const QString& line1, const QString& line2) {
  return writeMaster(QStringLiteral("SendSplash"), QStringLiteral("splash.txt"),
                     {joinFields({line1, line2})});
}

Outcome FolderTransport::writeCompany(const clsBatchCompany& c) {
  return writeMaster(
      QStringLiteral("SendCompany"), QStringLiteral("company.txt"),
      {joinFields({c.CompanyName, number(c.NameCode), c.Line1Text, number(c.Line1Code), c.Line2Text,
                   number(c.Line2Code), c.Line3Text, number(c.Line3Code)})});
}

Outcome FolderTransport::writeUsers(const clsBatchUsers& users) {
  QStringList lines;
  for (const auto& u : users)
    lines << joinFields(
        {number(u->UserIndex), number(u->UserNumber), u->Password, u->UserName, u->ExtraText});
  return writeMaster(QStringLiteral("SendUsers"), QStringLiteral("users.txt"), lines);
}

// One "A" line per area, followed by a "P" line for each of its parties. A party line does not
// name its area; its place below the "A" line is the only link, so the order must be kept.
Outcome FolderTransport::writeParties(const clsBatchParties& parties) {
  QStringList lines;
  for (const BatchArea& area : parties.Areas()) {
    lines << joinFields({QStringLiteral("A"), area.AreaName, area.ExtraText});
    if (!area.Parties) continue;
    for (const BatchPartyEntry& p : area.Parties->Parties())
      lines << joinFields({QStringLiteral("P"), p.CompanyFile, p.BranchCode, p.PartyId, p.PartyName,
                           p.Mobile, number(p.LedgerNumber), p.ExtraText});
  }
  return writeMaster(QStringLiteral("SendParties"), QStringLiteral("parties.txt"), lines);
}

// Fifteen fields per loan, in the order clsBatchLoan declares them; a reader of the file depends
// on that order.
Outcome FolderTransport::writeLoans(const clsBatchLoans& loans) {
  QStringList lines;
  for (const auto& l : loans)
    lines << joinFields({l->PartyId, number(l->LoanKey), l->LoanSerial, dateValueText(l->DueMature),
                         dateValueText(l->DueStarts), number(l->DuesPaid), number(l->TotalDues),
                         l->LoanTotal.toShortText(), l->Paid.toShortText(),
                         l->DueAmount.toShortText(), number(l->ExtraNumber1),
                         l->ExtraValue1.toShortText(), dateValueText(l->ExtraDate),
                         number(l->ExtraNumber2), l->ExtraText});
  return writeMaster(QStringLiteral("SendLoans"), QStringLiteral("loans.txt"), lines);
}

Outcome FolderTransport::readReceipts(clsBatchReceipts& receipts) {
  if (auto refused = refusal(QStringLiteral("ReadReceipts"))) return *refused;
  QFile file(QDir(folder_).filePath(kReceipts));
  // No store means no receipts, which is a success with nothing added.
  if (!file.exists()) return Outcome::done();
  // Checked before readAll, so an oversized store is never loaded into memory.
  if (file.size() > kMaxReceiptFileBytes)
    return Outcome::failed(QStringLiteral("Receipt store too large.."));
  if (!file.open(QIODevice::ReadOnly)) return Outcome::failed(kNotAnswering);
  const QByteArray bytes = file.readAll();

  // Every receipt is taken, or none: the list is filled only once the whole store has read.
  clsBatchReceipts taken;
  qsizetype start = 0;
  int lineNo = 0;
  while (start < bytes.size()) {
    // Blank lines are counted as well, so the number in a message matches the line in a text
    // editor.
    ++lineNo;
    const auto refuse = [lineNo](const QString& reason) {
      return Outcome::failed(QStringLiteral("Receipt line %1: %2").arg(lineNo).arg(reason));
    };
    const qsizetype end = bytes.indexOf('\n', start);
    // A last line without its line feed may be cut short, so it fails the whole read instead of
    // being taken as a receipt.
    if (end < 0) return refuse(QStringLiteral("Line not ended.."));
    QByteArray raw = bytes.mid(start, end - start);
    // Moved on before any `continue`, or a blank line would be read forever.
    start = end + 1;
    // Accepts lines ended by CR LF. One CR is dropped, and any other left in the line is refused
    // below.
    if (raw.endsWith('\r')) raw.chop(1);
    // The limit counts bytes before decoding, not characters.
    if (raw.size() > kMaxLineBytes) return refuse(QStringLiteral("Line too long.."));
    if (raw.contains('\r')) return refuse(QStringLiteral("Stray line break.."));
    if (raw.isEmpty()) continue;
    // A fresh stateless decoder for each line: no error carries over, and a character cut off at
    // the line's end counts as an error. The conversion happens when `line` is built, so hasError
    // has to be asked after it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = utf8.decode(raw);
    if (utf8.hasError()) return refuse(QStringLiteral("Not UTF-8 text.."));
    QString reason;
    const std::optional<clsBatchReceipt> receipt = parseReceiptLine(line, reason);
    if (!receipt) return refuse(reason);
    taken.AddCopy(*receipt);
  }
  receipts.appendAll(taken);
  return Outcome::done();
}

Outcome FolderTransport::eraseReceipts() {
  if (auto refused = refusal(QStringLiteral("EraseTransactions"))) return *refused;
  // The store is emptied, not deleted; readReceipts finds no bytes in it and succeeds with no
  // receipts.
  if (!writeWhole(QDir(folder_).filePath(kReceipts), QByteArray()))
    return Outcome::failed(kNotAnswering);
  return Outcome::done();
}

Outcome FolderTransport::shutDown() {
  return refusal(QStringLiteral("ShutDown")).value_or(Outcome::done());
}

// Called for its log entry; there is no outcome to return, so a refusal is dropped.
void FolderTransport::endOperation() { (void)refusal(QStringLiteral("EndOperation")); }

}  // namespace batchlink
