/*
 * Plays the device by working on its folder: masters are read from IN, receipt lines are appended
 * to day files in OUT, and id, state and last receipt number live in STATUS.DAT. Nothing is kept
 * in memory between calls, so each function starts from the files, and init has to create the
 * folders and status first. collect ties the parts together: it lowers the pushed balances by the
 * collections still in OUT, draws new receipts against the rest, appends them and only then stores
 * the new receipt number. Failed file access and malformed masters end in refuse, which throws.
 */
#include "fieldpad_device.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <random>
#include <stdexcept>
#include "windows1252.h"

namespace fieldpad_device {
namespace {

// An agent takes no more than this at one visit, so a long round does not drain the accounts.
constexpr std::int64_t MostCentsAtOnce = 100000;

[[noreturn]] void refuse(const QString& text) { throw std::runtime_error(text.toStdString()); }

QByteArray readAllOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) refuse(QString("cannot read %1: %2").arg(path, file.errorString()));
  return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
  QFile file(path);
  // The write is tried only if the open succeeded, and a write of fewer bytes than given counts as
  // a failure.
  if (!file.open(mode) || file.write(bytes) != bytes.size())
    refuse(QString("cannot write %1: %2").arg(path, file.errorString()));
}

// CR LF lines of a file the office or this device wrote; none when it is missing.
QStringList linesOf(const QString& path) {
  // Only a missing file counts as empty; one that exists but cannot be opened still throws in
  // readAllOf.
  if (!QFile::exists(path)) return {};
  QStringList lines = basekit::fromWindows1252(readAllOf(path)).split("\r\n");
  // The closing CR LF leaves an empty last piece: "a", CR LF, "b", CR LF splits into "a", "b" and
  // "". An empty file gives one empty piece and so ends with no lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString statusPath(const QString& dir) { return dir + "/STATUS.DAT"; }

QHash<QString, QString> readStatus(const QString& dir) {
  QHash<QString, QString> values;
  for (const QString& line : linesOf(statusPath(dir))) {
    const qsizetype equals = line.indexOf('=');
    // The split is at the first equals sign, so a value may contain others. Lines with no key
    // before the sign, or no sign, are passed over.
    if (equals > 0) values.insert(line.left(equals), line.mid(equals + 1));
  }
  return values;
}

// Rewrites the whole file with these three keys in this order; other keys in values are not
// written. Callers therefore read the status, change one entry and pass everything back.
void writeStatus(const QString& dir, const QHash<QString, QString>& values) {
  QByteArray bytes;
  for (const char* key : {"DEVICE", "STATE", "RECEIPT"})
    if (values.contains(key)) bytes += QByteArray(key) + "=" + values.value(key).toLatin1() + "\r\n";
  writeAll(statusPath(dir), bytes, QIODevice::WriteOnly | QIODevice::Truncate);
}

// Cents from a money text such as "1500", "2750.5" or "-12.25"; decimals past two are dropped.
std::int64_t centsOf(const QString& text) {
  const QStringList parts = text.trimmed().split('.');
  // The sign is taken from the text because the whole part can lose it: "-0.50" has a whole part
  // of 0 but must give -50.
  const bool negative = text.trimmed().startsWith('-');
  const std::int64_t whole = parts.value(0).toLongLong();
  // Padding before the cut makes "5" into "50", so "2750.5" gives 275050, while "1500" has no
  // second part and gets "00".
  const std::int64_t cents = (parts.value(1) + "00").left(2).toLongLong();
  return whole * 100 + (negative ? -cents : cents);
}

// For amounts from 0 up, as collect passes them. The cents are padded to two digits, so 5 becomes
// "0.05".
QString moneyText(std::int64_t cents) {
  return QString("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar('0'));
}

QStringList pendingDayFiles(const QString& dir) {
  // Files renamed to .TXT.taken count as pending too, so their collections still lower the
  // balances in collect.
  return QDir(dir + "/OUT").entryList({"*.TXT", "*.TXT.taken"}, QDir::Files, QDir::Name);
}

}  // namespace

// Can be run again on an existing folder: mkpath accepts folders that are there, and files in IN
// and OUT stay, but state and receipt number start over.
void init(const QString& dir, const QString& id) {
  for (const QString& folder : {dir, dir + "/IN", dir + "/OUT"})
    if (!QDir().mkpath(folder)) refuse("cannot create " + folder);
  writeStatus(dir, {{"DEVICE", id}, {"STATE", "READY"}, {"RECEIPT", "0"}});
}

Masters readMasters(const QString& dir) {
  Masters masters;
  // Tested ahead of reading because linesOf would treat a missing file as one without lines.
  for (const char* name : {"/IN/Agent.mst", "/IN/master.mst"})
    if (!QFile::exists(dir + name)) refuse(QString("no %1 on the device: push the masters first").arg(dir + name));
  for (const QString& line : linesOf(dir + "/IN/Agent.mst")) {
    const QStringList f = line.split(',');
    // An exact field count is required before f is indexed. An empty line in the middle splits
    // into one field and is refused as well.
    if (f.size() != 3) refuse("Agent.mst line with " + QString::number(f.size()) + " fields: " + line);
    masters.agents.append({f[0], f[1], f[2]});
  }
  for (const QString& line : linesOf(dir + "/IN/master.mst")) {
    const QStringList f = line.split(',');
    if (f.size() != 11) refuse("master.mst line with " + QString::number(f.size()) + " fields: " + line);
    masters.accounts.append({f});
  }
  return masters;
}

QString dayFilePath(const QString& dir, QDate date) { return dir + "/OUT/" + date.toString("ddMMyyyy") + ".TXT"; }

QStringList collect(const QString& dir, QDate date, int count, std::uint32_t seed, const QString& agent) {
  const Masters masters = readMasters(dir);
  if (masters.agents.isEmpty()) refuse("no agent was pushed to the device");
  QString agentCode = masters.agents.first().code;
  if (!agent.isEmpty()) {
    const auto known = std::find_if(masters.agents.begin(), masters.agents.end(),
                                    [&](const Agent& a) { return a.code == agent; });
    if (known == masters.agents.end()) refuse("agent " + agent + " was not pushed to the device");
    agentCode = agent;
  }
  // What each account has left after the collections still on the device.
  QHash<QString, std::int64_t> left;
  for (const Account& account : masters.accounts) left.insert(account.number(), centsOf(account.balance()));
  for (const QString& name : pendingDayFiles(dir))
    for (const QString& line : linesOf(dir + "/OUT/" + name)) {
      const QStringList f = line.split(',');
      // The field positions are those of the lines written below: 2 is the account number, 3 the
      // amount. The penalty is not deducted, and shorter lines or unknown accounts are ignored.
      if (f.size() >= 17 && left.contains(f[2])) left[f[2]] -= centsOf(f[3]);
    }

  // The same seed on the same folder contents repeats the same receipts with a given standard
  // library; the distributions used may differ in another one.
  std::mt19937 random(seed);
  QHash<QString, QString> status = readStatus(dir);
  int receipt = status.value("RECEIPT").toInt();
  int secondOfDay = 8 * 3600;
  QStringList written;
  QByteArray bytes;
  for (int n = 0; n < count; ++n) {
    // Built anew for each receipt, since the one before may have used up an account.
    QList<const Account*> open;
    for (const Account& account : masters.accounts)
      if (left.value(account.number()) >= 1) open.append(&account);
    // Nothing has been written at this point, so running out of balances leaves both the day file
    // and the receipt number as they were.
    if (open.isEmpty()) refuse(QString("no account has a balance left after %1 receipts").arg(n));
    const Account& account = *open[std::uniform_int_distribution<qsizetype>(0, open.size() - 1)(random)];
    // A balance of 2500.00 is 250000 cents and is capped at 100000, while one of 40.00 allows up
    // to 4000.
    const std::int64_t most = std::min<std::int64_t>(left[account.number()], MostCentsAtOnce);
    const std::int64_t cents = std::uniform_int_distribution<std::int64_t>(1, most)(random);
    left[account.number()] -= cents;
    // One receipt in ten on average carries a penalty of 5.00, which does not reduce the balance.
    const std::int64_t penalty = std::uniform_int_distribution<int>(0, 9)(random) == 0 ? 500 : 0;
    // Each receipt is 1 to 30 seconds after the last, starting from 08:00. The limit of 86399 is
    // 23:59:59 and keeps a long run from wrapping round to midnight.
    secondOfDay = std::min(secondOfDay + std::uniform_int_distribution<int>(1, 30)(random), 86399);
    const QString line = QStringList{QString::number(++receipt), account.type(), account.number(),
                                     moneyText(cents), moneyText(penalty), "0", "0", "0",
                                     date.toString("dd/MM/yyyy"),
                                     QTime(0, 0).addSecs(secondOfDay).toString("HH:mm:ss"), "C", "CH",
                                     "", "", "", "", agentCode}
                             .join(',');
    written.append(line);
    bytes += basekit::toWindows1252(line) + "\r\n";
  }
  // The lines go out before the counter is stored, so a failed append does not use up receipt
  // numbers.
  writeAll(dayFilePath(dir, date), bytes, QIODevice::WriteOnly | QIODevice::Append);
  status.insert("RECEIPT", QString::number(receipt));
  writeStatus(dir, status);
  return written;
}

// The bytes are not checked and the receipt counter is left alone, so malformed lines can be put
// before the office side.
void addLine(const QString& dir, QDate date, const QByteArray& line) {
  writeAll(dayFilePath(dir, date), line + "\r\n", QIODevice::WriteOnly | QIODevice::Append);
}

void setState(const QString& dir, const QString& state) {
  if (state != "READY" && state != "BUSY") refuse("the state is READY or BUSY, not " + state);
  QHash<QString, QString> status = readStatus(dir);
  // Without this check a folder that was never initialised would get a STATUS.DAT with a state but
  // no device id.
  if (status.isEmpty()) refuse("no STATUS.DAT in " + dir + ": run init first");
  status.insert("STATE", state);
  writeStatus(dir, status);
}

QString show(const QString& dir) {
  const QHash<QString, QString> status = readStatus(dir);
  QString text = QString("Device %1, state %2, last receipt %3\n")
                     .arg(status.value("DEVICE", "?"), status.value("STATE", "?"), status.value("RECEIPT", "0"));
  Masters masters;
  // The local masters stay empty when reading throws, so the listing goes on with counts of 0 and
  // still shows the day files and last command.
  try {
    masters = readMasters(dir);
  } catch (const std::runtime_error&) {
    text += "No masters received\n";
  }
  text += QString("Agents received: %1\n").arg(masters.agents.size());
  for (const Agent& agent : masters.agents) text += QString("  %1  %2\n").arg(agent.code, agent.name);
  text += QString("Accounts received: %1\n").arg(masters.accounts.size());
  for (const Account& account : masters.accounts)
    text += QString("  %1  %2  balance %3\n").arg(account.number(), account.fields.value(2), account.balance());
  const QStringList pending = pendingDayFiles(dir);
  text += QString("Day files pending: %1\n").arg(pending.size());
  for (const QString& name : pending)
    text += QString("  %1  %2 lines\n").arg(name).arg(linesOf(dir + "/OUT/" + name).size());
  const QStringList command = linesOf(dir + "/COMMAND.DAT");
  text += "Last command: " + (command.isEmpty() ? QString("none") : command.first()) + "\n";
  return text;
}

}  // namespace fieldpad_device
