#pragma once
// The machine simulator: a folder of plain text files (UTF-8, one record a line, fields as
// sim_fields.h writes them). The machine's side and the files are described in tools/README.md:
//   receipts.txt     receipts the machine holds; EraseTransactions empties it
//   masters/*.txt    what the last export sent (ResetMaster removes them)
//   off              while it exists, the machine does not answer
//   fail.txt         "<operation>[TAB<text>]" lines: that operation fails with the text
//   operations.log   every operation the machine was asked for, one a line, appended
#include <QString>
#include "batch_transport.h"

namespace batchlink {

class FolderTransport : public Transport {
 public:
  explicit FolderTransport(QString folder) : folder_(std::move(folder)) {}

  Outcome connect() override;
  Outcome clearMasters() override;
  Outcome setClock(const QDateTime& now) override;
  Outcome writeSettings(const clsBatchSettings& settings) override;
  Outcome writeSplash(const QString& line1, const QString& line2) override;
  Outcome writeCompany(const clsBatchCompany& company) override;
  Outcome writeUsers(const clsBatchUsers& users) override;
  Outcome writeParties(const clsBatchParties& parties) override;
  Outcome writeLoans(const clsBatchLoans& loans) override;
  Outcome readReceipts(clsBatchReceipts& receipts) override;
  Outcome eraseReceipts() override;
  Outcome shutDown() override;
  void endOperation() override;

  static constexpr qint64 kMaxReceiptFileBytes = 16 * 1024 * 1024;

 private:
  // Logs the operation and answers the scripted failure or "Machine Not Connected.." before
  // any work; nullopt lets the operation go on.
  std::optional<Outcome> refusal(const QString& operation);
  Outcome writeMaster(const QString& operation, const QString& name, const QStringList& lines);

  QString folder_;
};

}  // namespace batchlink
