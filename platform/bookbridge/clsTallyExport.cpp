/*
 * Streams the records collected so far into one import file, either the masters or the vouchers.
 * Export opens the envelope, sends each record through the writeMessage overload for its type,
 * reports progress after it, then closes the envelope and commits. A slot connected to OnExport
 * must not add records to the collection being written, since the loops are walking its vector.
 */
#include "clsTallyExport.h"
#include <QSaveFile>
#include <QXmlStreamWriter>
#include "tally_writer.h"

using namespace bookbridge;

QString clsTallyExport::Export(int kind, const QString& path) {
  if (kind != MastersFile && kind != VouchersFile) return QStringLiteral("Unknown export kind..");
  QSaveFile file(path);
  const auto failed = [&] { return QStringLiteral("Unable to write ") + path + QStringLiteral(": ") + file.errorString(); };
  if (!file.open(QIODevice::WriteOnly)) return failed();

  QXmlStreamWriter xml(&file);
  beginEnvelope(xml, kind == MastersFile ? QStringLiteral("All Masters") : QStringLiteral("Vouchers"), note_);
  const std::size_t total = kind == MastersFile
                                ? groups_.items().size() + ledgers_.items().size() + vchTypes_.items().size()
                                : vouchers_.items().size();
  std::size_t written = 0;
  const auto wrote = [&](const QString& detail) {
    ++written;
    // The division is sound for an empty export because this runs once per record; with three of
    // eight written it reports 37.5.
    emit OnExport(100.0 * static_cast<double>(written) / static_cast<double>(total), detail);
  };
  if (kind == MastersFile) {
    for (const TallyGroup& group : groups_.items()) {
      writeMessage(xml, group);
      wrote(group.name);
    }
    for (const TallyLedger& ledger : ledgers_.items()) {
      writeMessage(xml, ledger);
      wrote(ledger.name);
    }
    for (const TallyVchType& type : vchTypes_.items()) {
      writeMessage(xml, type);
      wrote(type.name);
    }
  } else {
    for (const TallyVoucher& voucher : vouchers_.items()) {
      writeMessage(xml, voucher);
      wrote(voucher.vchType + u' ' + voucher.vchNo);
    }
  }
  endEnvelope(xml);
  // The stream's error is tested first, so a failed write never reaches commit and the save file
  // drops its temporary copy.
  if (xml.hasError() || !file.commit()) return failed();
  emit OnExport(100.0, QString());
  return {};
}
