/*
 * Brings receipts in from a day file and afterwards moves that file to the archive. Load pulls
 * from the device, chooses a file and reads it strictly; Pull followed by LoadDayFile goes in
 * steps, with bad lines noted instead of thrown. Both loading ways end in Add and record the path
 * in loadedFile_, which ArchiveDayFile needs and clears. Reading appends, so receipts loaded
 * earlier stay in the collection.
 */
#include "colReceipts.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include "AgentsyncError.h"
#include "amount_reader.h"
#include "DayTransactionFile.h"
#include "agentsync_clock.h"
#include "device_text.h"
#include "frmMain.h"

namespace agentsync {
namespace {

// The field read whole (core::readAmount), or the line refused naming it as written.
core::Money amountField(const QString& text, const char* field) {
  const core::AmountRead read = core::readAmount(text);
  if (!read.reads()) throw AgentsyncError(core::amountRefusal(read.fault, QString::fromLatin1(field), text));
  return *read.amount;
}

QDateTime dateField(const std::optional<QDateTime>& value, const QString& text, const char* field) {
  if (!value) throw AgentsyncError(QString("%1 \"%2\" is not a date").arg(field, text));
  return *value;
}

// Spaces only: a lone LF is part of the line's last field.
QString withoutOuterSpaces(const QString& text) {
  // Both loops stop where they meet, so a field of blanks gives an empty text; " 007 " gives
  // "007".
  qsizetype from = 0, to = text.size();
  while (from < to && text[from] == u' ') ++from;
  while (to > from && text[to - 1] == u' ') --to;
  return text.sliced(from, to - from);
}

// "ddmmyyyy_hhmm.TXT" in the archive folder, or "_2", "_3" ... after it when that is taken.
QString archiveNameFor(const QDateTime& now) {
  const QDir archive(frmMain::archiveFolderPath());
  const QString stem = now.toString("ddMMyyyy_HHmm");
  QString name = stem + ".TXT";
  // Counts up from 2 until a name is free: with 05032024_1430.TXT and 05032024_1430_2.TXT present
  // it gives 05032024_1430_3.TXT.
  for (int n = 2; QFileInfo::exists(archive.filePath(name)); ++n) name = QString("%1_%2.TXT").arg(stem).arg(n);
  return archive.filePath(name);
}

// Why the copy failed, "" when it is complete and flushed to the disk.
QString copyFlushed(const QString& from, const QString& to) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return source.errorString();
  const QByteArray bytes = source.readAll();
  if (source.error() != QFileDevice::NoError) return source.errorString();
  QFile target(to);
  // NewOnly makes the open fail if the name was taken since archiveNameFor looked, so an existing
  // copy is not overwritten.
  if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return target.errorString();
  // flush hands Qt's buffer to the system and fsync asks the system to put it on the disk; both
  // must succeed, because the caller deletes the source next.
  if (target.write(bytes) == bytes.size() && target.flush() && ::fsync(target.handle()) == 0) return {};
  // Taken before close, which can replace the error text.
  const QString why = target.errorString();
  target.close();
  QFile::remove(to);
  return why;
}

QByteArray readDayFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw AgentsyncError(QString("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw AgentsyncError(QString("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  return bytes;
}

}  // namespace

std::shared_ptr<clsReceipt> colReceipts::Add(
    const QString& ReceiptNumber, const QString& AccountType, const QString& AccountNumber,
    const QString& CollectedAmount, const QString& PenaltyAmt, const QString& DocumentCharge,
    const QString& PSAmt, const QString& EntranceFee, const QString& CollectionDate,
    const QString& CollectionTime, short Status, short ModeOfPay, const QString& ChequeNumber,
    const QString& ChequeDate, const QString& BankName, const QString& RemarkValue,
    const QString& AgentCode, const QString& sKey) {
  auto receipt = std::make_shared<clsReceipt>();
  receipt->setAccountType(AccountType);
  receipt->setReceiptNumber(ReceiptNumber);
  receipt->setAccountNumber(AccountNumber);
  receipt->setCollectedAmount(amountField(CollectedAmount, "CollectedAmount"));
  receipt->setPenaltyAmt(amountField(PenaltyAmt, "PenaltyAmt"));
  receipt->setDocumentCharge(amountField(DocumentCharge, "DocumentCharge"));
  receipt->setPSAmt(amountField(PSAmt, "PSAmt"));
  receipt->setEntranceFee(amountField(EntranceFee, "EntranceFee"));
  receipt->setCollectionDate(dateField(readDate(CollectionDate), CollectionDate, "CollectionDate"));
  receipt->setCollectionTime(dateField(readTime(CollectionTime), CollectionTime, "CollectionTime"));
  // A plain cast with no range check: the caller must pass codes that the enum has, as statusCode
  // and payModeCode do.
  receipt->setStatus(static_cast<StatusEnum>(Status));
  receipt->setModeOfPay(static_cast<PayModeEnum>(ModeOfPay));
  receipt->setChequeNumber(ChequeNumber);
  receipt->setChequeDate(ChequeDate);
  receipt->setBankName(BankName);
  receipt->setRemarkValue(RemarkValue);
  receipt->setAgentCode(withoutOuterSpaces(AgentCode));
  // Appending comes after the conversions that can throw, so a refused field just drops the
  // unfinished receipt.
  return append(receipt, sKey);
}

bool colReceipts::CheckConnection() { return frmMain::instance().CheckConnection(); }

bool colReceipts::Load() {
  if (!Pull()) return false;
  const QString path = DayTransactionFile::choose(frmMain::workFolderPath(), clockNow().date());
  if (path.isEmpty()) {
    showAgentsyncBox("Transaction file not found..", basekit::BoxIcon::Critical);
    return false;
  }
  const QByteArray bytes = readDayFile(path);
  if (bytes.isEmpty()) {
    showAgentsyncBox("No Transaction found in the file..", basekit::BoxIcon::Warning);
    return false;
  }
  DayTransactionFile::read(QFileInfo(path).fileName(), bytes, *this);
  // Set after the read, so a line that throws leaves the earlier value and this file is not marked
  // for archiving.
  loadedFile_ = path;
  return true;
}

bool colReceipts::Pull() { return frmMain::instance().MacToPC(); }

void colReceipts::LoadDayFile(const QString& path, DayFileLines& lines) {
  // Opening failures throw from readDayFile before a receipt is added; unreadable lines do not
  // stop the path from being recorded.
  DayTransactionFile::read(QFileInfo(path).fileName(), readDayFile(path), *this, &lines);
  loadedFile_ = path;
}

bool colReceipts::ArchiveDayFile() {
  if (loadedFile_.isEmpty()) return false;
  const QString copy = archiveNameFor(clockNow());
  const QString file = QDir::toNativeSeparators(loadedFile_);
  const QString why = copyFlushed(loadedFile_, copy);
  if (!why.isEmpty())
    throw AgentsyncError(QString("Copying %1 to %2 failed: %3").arg(file, QDir::toNativeSeparators(copy), why));
  // The original goes only once the copy is complete, so a failure up to here leaves it in the
  // work folder.
  QFile day(loadedFile_);
  if (!day.remove()) {
    QFile::remove(copy);  // the file stays, so the copy would only be a second one
    throw AgentsyncError(QString("Deleting %1 after archiving failed: %2").arg(file, day.errorString()));
  }
  // Forgotten so that a second call returns false instead of looking for a file that has gone.
  loadedFile_.clear();
  return true;
}

}  // namespace agentsync
