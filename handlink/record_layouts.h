#pragma once
// The machine's fixed-width records. Writers give a record's fields, each followed by "%";
// a value with no room in its field (an amount of more than 8 digits or below 0, a number
// longer than its width, an area index outside 0 to 999) throws HandlinkError "Value does not
// fit the Machine: <record's number> <field>", since cutting it would send a wrong figure.
// Readers take a received data frame whole or not at all: a record with a field that does not
// read (an index or limit not a number, an amount not eight digits, a count not a number, a date
// not a date) throws HandlinkError and nothing of the frame is kept.
#include <optional>
#include <QByteArrayView>
#include <QString>
#include "clsAreas.h"
#include "clsCompany.h"
#include "clsExpenses.h"
#include "clsLoanPayments.h"
#include "clsLoanReceipts.h"
#include "clsLoans.h"
#include "clsPartys.h"
#include "clsUserDetails.h"
#include "clsUsers.h"

namespace handlink {

struct RecordLayout {
  char letter;
  int fields;    // per record
  int length;    // characters per record, the "%" marks included
  int perFrame;  // records in one frame sent
};
inline constexpr RecordLayout CompanyLayout{'C', 5, 121, 1};
inline constexpr RecordLayout UserLayout{'U', 4, 31, 30};
inline constexpr RecordLayout AreaLayout{'G', 3, 36, 25};
inline constexpr RecordLayout PartyLayout{'P', 7, 82, 12};
inline constexpr RecordLayout LoanLayout{'L', 20, 155, 6};
// The name fields' widths in letters: the machine shows a longer name cut.
inline constexpr int UserNameWidth = 10;
inline constexpr int AreaNameWidth = 20;
inline constexpr int PartyNameWidth = 20;

// A letter of the records the machine sends: "U", "C", "G", "P", "L", "T", "I", "E", "V".
bool isDownloadLetter(char letter);
// The bytes a received data frame of this letter needs for the records it announces (the list
// kinds: field count / fields; the others: one), its checksum and end mark included. A shorter
// frame was cut early (a "!" in a text closing it).
qsizetype neededFrameSize(QByteArrayView frame);
// The frame's structure holds: its size is exactly neededFrameSize, its block number and field
// count are five digits each followed by "%", and a "%" follows every field of every record.
// A frame that does not hold is a bad frame, whatever its checksum says.
bool frameHolds(QByteArrayView frame);

QString companyRecord(const clsCompany& company);
QString userRecord(const clsUser& user);
QString areaRecord(const clsArea& area);
QString partyRecord(const clsParty& party);
QString loanRecord(const clsLoan& loan);

void readCompany(QByteArrayView frame, clsCompany& company);
void readUsers(QByteArrayView frame, clsUsers& users);
void readAreas(QByteArrayView frame, clsAreas& areas);
void readPartys(QByteArrayView frame, clsPartys& partys);
void readLoans(QByteArrayView frame, clsLoans& loans);
void readLoanPayment(QByteArrayView frame, clsLoanPayments& payments);
void readLoanReceipt(QByteArrayView frame, clsLoanReceipts& receipts);
// A receipt record that does not read as a whole, field by field: what reads, and each field that
// does not as written, so nothing the machine holds is made up or lost.
struct ReceiptAsFarAsItReads {
  QString billNo;
  QString loanSno;
  QString userSno;
  std::optional<core::Money> collected;
  std::optional<core::Money> defaultAmt;
  std::optional<core::Money> less;
  std::optional<QDateTime> dateAndTime;
  // The amount fields as written: Collected_Amt, Rcpt_Default, Rcpt_less.
  QString collectedText;
  QString defaultText;
  QString lessText;
};
ReceiptAsFarAsItReads readLoanReceiptFields(QByteArrayView frame);
void readExpense(QByteArrayView frame, clsExpenses& expenses);
void readUserDetail(QByteArrayView frame, clsUserDetails& details);

}  // namespace handlink
