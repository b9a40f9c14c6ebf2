#pragma once
// How clsBatchDevice reaches the machine. Each call is one operation; a failure carries the
// machine link's text, which clsBatchDevice keeps as its StatusText.
#include <QDateTime>
#include <QString>
#include <memory>
#include "batch_masters.h"
#include "batch_receipts.h"

namespace batchlink {

struct Outcome {
  bool ok = false;
  QString text;  // why it failed; empty on success
  static Outcome done() { return Outcome{true, QString()}; }
  static Outcome failed(const QString& why) { return Outcome{false, why}; }
};

inline const QString kNotConnected = QStringLiteral("Machine Not Connected..");

class Transport {
 public:
  virtual ~Transport() = default;
  virtual Outcome connect() = 0;
  virtual Outcome clearMasters() = 0;  // masters only; the receipts stay
  virtual Outcome setClock(const QDateTime& now) = 0;
  virtual Outcome writeSettings(const clsBatchSettings& settings) = 0;
  virtual Outcome writeSplash(const QString& line1, const QString& line2) = 0;
  virtual Outcome writeCompany(const clsBatchCompany& company) = 0;
  virtual Outcome writeUsers(const clsBatchUsers& users) = 0;
  virtual Outcome writeParties(const clsBatchParties& parties) = 0;
  virtual Outcome writeLoans(const clsBatchLoans& loans) = 0;
  // Hands over every receipt the machine holds, or none: a receipt that cannot be read fails
  // the whole read.
  virtual Outcome readReceipts(clsBatchReceipts& receipts) = 0;
  virtual Outcome eraseReceipts() = 0;
  virtual Outcome shutDown() = 0;
  virtual void endOperation() = 0;
};

// The machine link in use: the simulator folder named by ZAVCOL_BATCHLINK_SIM, or none (every
// operation then answers "Machine Not Connected.."). The real machine's transport is not
// part of this program.
std::unique_ptr<Transport> openTransport();

}  // namespace batchlink
