#include "sim_folder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "sim_fields.h"

namespace batchlink::testing {

SimFolder::SimFolder() {
  hadEnv_ = qEnvironmentVariableIsSet("ZAVCOL_BATCHLINK_SIM");
  previousEnv_ = qgetenv("ZAVCOL_BATCHLINK_SIM");
  qputenv("ZAVCOL_BATCHLINK_SIM", dir_.path().toUtf8());
}

SimFolder::~SimFolder() {
  if (hadEnv_)
    qputenv("ZAVCOL_BATCHLINK_SIM", previousEnv_);
  else
    qunsetenv("ZAVCOL_BATCHLINK_SIM");
}

void SimFolder::writeReceipts(const QList<clsBatchReceipt>& receipts) {
  QByteArray bytes;
  for (const clsBatchReceipt& r : receipts) bytes += receiptLine(r).toUtf8() + "\r\n";
  writeRaw(QStringLiteral("receipts.txt"), bytes);
}

void SimFolder::writeRaw(const QString& name, const QByteArray& bytes) {
  QFile f(file(name));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    qFatal("cannot write the simulator file %s", qPrintable(name));
}

QByteArray SimFolder::readRaw(const QString& name) const {
  QFile f(file(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QStringList> SimFolder::master(const QString& name) const {
  QList<QStringList> rows;
  for (const QByteArray& line : readRaw(QStringLiteral("masters/") + name).split('\n')) {
    if (line.isEmpty()) continue;
    QString reason;
    rows << splitFields(QString::fromUtf8(line), reason).value_or(QStringList{QStringLiteral("?") + reason});
  }
  return rows;
}

bool SimFolder::hasMaster(const QString& name) const {
  return QFileInfo::exists(file(QStringLiteral("masters/") + name));
}

QStringList SimFolder::operations() const {
  return QString::fromUtf8(readRaw(QStringLiteral("operations.log"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void SimFolder::failOn(const QString& operation, const QString& text) {
  QByteArray bytes = readRaw(QStringLiteral("fail.txt"));
  bytes += (text.isEmpty() ? operation : operation + QLatin1Char('\t') + text).toUtf8() + '\n';
  writeRaw(QStringLiteral("fail.txt"), bytes);
}

void SimFolder::switchOff() { writeRaw(QStringLiteral("off"), QByteArray()); }

clsBatchReceipt receipt(const QString& bill, const QString& loanKey, qint64 collected, qint32 agent, QDate day) {
  clsBatchReceipt r;
  r.BillPrefix = QStringLiteral("R");
  r.BillNumber = bill;
  r.LoanKey = loanKey;
  r.CollectedAmount = core::Money::fromUnits(collected);
  r.AgentNumber = agent;
  r.ReceiptTime = basekit::dateValue(day, QTime(10, 30));
  return r;
}

}  // namespace batchlink::testing
