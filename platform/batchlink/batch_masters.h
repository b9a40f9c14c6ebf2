/*
 * Plain records with public fields, and the lists that carry them. Users and loans sit in keyed
 * RecordCollection lists, while parties go two levels deep: clsBatchParties holds areas, and each
 * area points to a clsBatchParty with its entries. Callers fill the lists through Add and
 * SetParty, then pass them by reference to clsBatchDevice, whose transport walks them. A loan
 * refers to its party by PartyId alone, and nothing here checks that such a party is listed.
 */
#pragma once
// The masters the office sends to the second hand-held model: receipt settings, company
// header, users, parties by area and live loans. Numbers are 32-bit, amounts Money.
#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>
#include "Money.h"
#include "date_value.h"
#include "record_collection.h"

class clsBatchSettings {
 public:
  QString ReceiptCaption;
  double SettingValue = 0;  // a setting of the receipt print, not an amount
};

class clsBatchCompany {
 public:
  QString CompanyName;
  qint32 NameCode = 0;  // print style of each line
  QString Line1Text;
  qint32 Line1Code = 0;
  QString Line2Text;
  qint32 Line2Code = 0;
  QString Line3Text;
  qint32 Line3Code = 0;
};

class clsBatchUser {
 public:
  qint32 UserIndex = 0;
  qint32 UserNumber = 0;  // the agent's ledger number; receipts carry it back as AgentNumber
  QString Password;
  QString UserName;
  QString ExtraText;
};

class clsBatchUsers : public basekit::RecordCollection<clsBatchUser> {
 public:
  clsBatchUsers() : RecordCollection("machine user") {}
  std::shared_ptr<clsBatchUser> Add(qint32 UserIndex, qint32 UserNumber, const QString& Password,
                                    const QString& UserName, const QString& ExtraText,
                                    const QString& sKey = QString());
};

// One party as the machine lists it.
struct BatchPartyEntry {
  QString CompanyFile;
  QString BranchCode;
  QString PartyId;
  QString PartyName;
  QString Mobile;
  qint32 LedgerNumber = 0;
  QString ExtraText;
};

// The parties of one area.
class clsBatchParty {
 public:
  void SetParty(const QString& CompanyFile, const QString& BranchCode, const QString& PartyId,
                const QString& PartyName, const QString& Mobile, qint32 LedgerNumber,
                const QString& ExtraText);
  // The reference lives as long as this object, but a later SetParty may move the entries, so hold
  // no iterator or element reference across it.
  const std::vector<BatchPartyEntry>& Parties() const { return parties_; }

 private:
  std::vector<BatchPartyEntry> parties_;
};

struct BatchArea {
  // May be null: FolderTransport then writes the area's own line and no party lines.
  std::shared_ptr<clsBatchParty> Parties;
  QString AreaName;
  QString ExtraText;
};

class clsBatchParties {
 public:
  void Add(std::shared_ptr<clsBatchParty> Area, const QString& AreaName, const QString& ExtraText);
  // Counts areas, not parties: two areas of five parties each give 2.
  int Count() const { return static_cast<int>(areas_.size()); }
  const std::vector<BatchArea>& Areas() const { return areas_; }

 private:
  std::vector<BatchArea> areas_;
};

class clsBatchLoan {
 public:
  QString PartyId;
  // A number here, while clsBatchReceipt holds its LoanKey as text, so matching the two needs a
  // conversion.
  qint32 LoanKey = 0;
  QString LoanSerial;
  // DueMature and DueStarts begin as null date-times, unlike ExtraDate below.
  QDateTime DueMature;
  QDateTime DueStarts;
  qint32 DuesPaid = 0;
  qint32 TotalDues = 0;
  core::Money LoanTotal;
  core::Money Paid;
  core::Money DueAmount;
  qint32 ExtraNumber1 = 0;
  core::Money ExtraValue1;
  // Begins at midnight of day zero, as a receipt's ReceiptTime does, so an unset value is not a
  // null date.
  QDateTime ExtraDate = basekit::timeOnDayZero(QTime(0, 0));
  qint32 ExtraNumber2 = 0;
  QString ExtraText;
};

class clsBatchLoans : public basekit::RecordCollection<clsBatchLoan> {
 public:
  clsBatchLoans() : RecordCollection("machine loan") {}
  std::shared_ptr<clsBatchLoan> Add(const QString& PartyId, qint32 LoanKey,
                                    const QString& LoanSerial, const QDateTime& DueMature,
                                    const QDateTime& DueStarts, qint32 DuesPaid, qint32 TotalDues,
                                    core::Money LoanTotal, core::Money Paid, core::Money DueAmount,
                                    qint32 ExtraNumber1, core::Money ExtraValue1,
                                    const QDateTime& ExtraDate, qint32 ExtraNumber2,
                                    const QString& ExtraText, const QString& sKey = QString());
};
