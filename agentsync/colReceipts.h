#pragma once
// The collections read back from the device's day transaction file, in file order.
#include <QString>
#include "DayTransactionFile.h"
#include "clsReceipt.h"
#include "record_collection.h"

namespace agentsync {

class colReceipts : public basekit::RecordCollection<clsReceipt> {
public:
  colReceipts() : RecordCollection("receipt") {}

  // Takes the day file's fields as texts and converts them; a text that does not convert
  // (the empty one included) throws AgentsyncError naming the field, and nothing is added.
  std::shared_ptr<clsReceipt> Add(const QString& ReceiptNumber, const QString& AccountType,
                                  const QString& AccountNumber, const QString& CollectedAmount,
                                  const QString& PenaltyAmt, const QString& DocumentCharge,
                                  const QString& PSAmt, const QString& EntranceFee,
                                  const QString& CollectionDate, const QString& CollectionTime,
                                  short Status, short ModeOfPay, const QString& ChequeNumber,
                                  const QString& ChequeDate, const QString& BankName,
                                  const QString& RemarkValue, const QString& AgentCode,
                                  const QString& sKey = QString());

  // Pulls the device's day files and reads one into this collection (appending to what it
  // holds): today's, else the oldest in the work folder. True when that file was read whole;
  // it stays in the work folder until ArchiveDayFile. False after the library's own box; a bad
  // line throws AgentsyncError naming the file and line.
  bool Load();
  // The pull alone: the device's day files into the work folder. False after "Device not
  // Found..".
  bool Pull();
  // Reads the day file at `path` into this collection, noting in `lines` where each line went
  // (a line that does not read is noted, not thrown); it stays in the work folder until
  // ArchiveDayFile. A file that cannot be read throws AgentsyncError naming it.
  void LoadDayFile(const QString& path, DayFileLines& lines);
  // Is the device attached. Shows nothing.
  bool CheckConnection();
  // Moves the file the last successful Load read into "Trn_BKP" ("ddmmyyyy_hhmm.TXT", then
  // "_2", "_3" ... so no copy is replaced), the copy flushed before the file is deleted. False
  // when this object loaded nothing; a failed step throws and leaves the file where it was.
  bool ArchiveDayFile();

private:
  QString loadedFile_;
};

}  // namespace agentsync
