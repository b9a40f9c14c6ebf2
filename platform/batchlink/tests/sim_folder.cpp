/*
 * Plays the machine's side of the simulator folder for the tests. A SimFolder points
 * ZAVCOL_BATCHLINK_SIM at its own folder for as long as it lives, so it must exist before the
 * calls that should reach it. Tests put receipts, scripted failures or the "off" file there, run
 * the device, and then read back the masters and the operation log. The free functions make a
 * sample receipt and damage a store at random.
 */
#include "sim_folder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include "sim_fields.h"

namespace batchlink::testing {

SimFolder::SimFolder() {
  // Kept apart from the value because qgetenv returns an empty array both for an unset variable
  // and for an empty one, and the destructor has to restore the right one of the two.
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

// Replaces the whole file. A failed or short write ends the test program, since a test running on
// with a wrong store would report misleading results.
void SimFolder::writeRaw(const QString& name, const QByteArray& bytes) {
  QFile f(file(name));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    qFatal("cannot write the simulator file %s", qPrintable(name));
}

// A file that cannot be opened reads as empty, so master gives no rows for a missing file;
// hasMaster tells missing from empty.
QByteArray SimFolder::readRaw(const QString& name) const {
  QFile f(file(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QStringList> SimFolder::master(const QString& name) const {
  QList<QStringList> rows;
  for (const QByteArray& line : readRaw(QStringLiteral("masters/") + name).split('\n')) {
    if (line.isEmpty()) continue;
    QString reason;
    // A line that does not split becomes a row with "?" and the reason, so a comparison fails and
    // shows why instead of missing a row.
    rows << splitFields(QString::fromUtf8(line), reason)
                .value_or(QStringList{QStringLiteral("?") + reason});
  }
  return rows;
}

bool SimFolder::hasMaster(const QString& name) const {
  return QFileInfo::exists(file(QStringLiteral("masters/") + name));
}

QStringList SimFolder::operations() const {
  return QString::fromUtf8(readRaw(QStringLiteral("operations.log")))
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Writes the earlier lines back along with the new one, so several calls add up. Without a text
// the TAB is left off too.
void SimFolder::failOn(const QString& operation, const QString& text) {
  QByteArray bytes = readRaw(QStringLiteral("fail.txt"));
  bytes += (text.isEmpty() ? operation : operation + QLatin1Char('\t') + text).toUtf8() + '\n';
  writeRaw(QStringLiteral("fail.txt"), bytes);
}

void SimFolder::switchOff() { writeRaw(QStringLiteral("off"), QByteArray()); }

clsBatchReceipt receipt(const QString& bill, const QString& loanKey, qint64 collected, qint32 agent,
                        QDate day) {
  clsBatchReceipt r;
  r.BillPrefix = QStringLiteral("R");
  r.BillNumber = bill;
  r.LoanKey = loanKey;
  r.CollectedAmount = core::Money::fromUnits(collected);
  r.AgentNumber = agent;
  r.ReceiptTime = basekit::dateValue(day, QTime(10, 30));
  return r;
}

// Applies one to three kinds of damage, each to the result of the one before. All choices come
// from rng, so a fixed seed repeats the same series of stores.
QByteArray damagedStore(QByteArray bytes, std::mt19937& rng) {
  // Gives an index from 0 to n - 1, and 0 when n is not positive, because the distribution needs a
  // range that is not reversed.
  auto pick = [&rng](qsizetype n) {
    return n <= 0 ? 0 : std::uniform_int_distribution<qsizetype>(0, n - 1)(rng);
  };
  const int steps = 1 + static_cast<int>(pick(3));
  for (int s = 0; s < steps; ++s) {
    QList<QByteArray> lines = bytes.split('\n');
    const qsizetype at = pick(lines.size());
    switch (pick(11)) {
      case 0:
        // XOR with 1 to 255 always changes the byte. This case edits bytes directly, so it
        // continues past the join below, which would put the old lines back.
        if (!bytes.isEmpty()) bytes[pick(bytes.size())] ^= static_cast<char>(1 + pick(255));
        continue;
      case 1:
        lines[at] = lines[at].left(pick(lines[at].size() + 1));
        break;  // a line cut short
      case 2:
        lines[at] += "\textra";
        break;
      case 3:
        // Drops the last field. Without a TAB lastIndexOf gives -1, which max raises to 0, and the
        // line becomes empty.
        lines[at] = lines[at].left(std::max<qsizetype>(0, lines[at].lastIndexOf('\t')));
        break;
      case 4:
        lines[at].replace("\t10.", "\t99999999999999999999999.");
        lines[at].replace("\t5\t", "\t-4e9\t");
        break;
      case 5:
        lines[at].insert(pick(lines[at].size() + 1), '\r');
        break;
      case 6:
        lines[at].insert(pick(lines[at].size() + 1), '\n');
        break;
      case 7:
        lines.insert(at, QByteArray());
        break;
      case 8:
        // One line of 1 MiB, far beyond kMaxLineBytes, while the store stays well below the size
        // limit for the whole file.
        lines.insert(at, QByteArray(1024 * 1024, 'x'));
        break;
      case 9:
        bytes.truncate(pick(bytes.size() + 1));
        continue;  // a file cut anywhere
      default:
        lines[at].insert(pick(lines[at].size() + 1), QByteArray("\x01\x1b\"&<\xe0\xae\x8a"));
        break;
    }
    // An LF inserted by case 6 becomes a real line end here, so the next step sees two lines.
    bytes = lines.join('\n');
  }
  return bytes;
}

}  // namespace batchlink::testing
