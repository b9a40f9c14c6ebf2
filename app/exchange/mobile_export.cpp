/*
 * Writes one branch's areas, parties, live loans and receipts to an XML file for the mobile
 * application. ExportMobileXml opens the file, points out_ at a byte writer over it and calls the
 * four Write methods in turn; each fetches a recordset and sends its rows through Record. A method
 * that fails shows its own message and returns false, which skips the later ones and cancels the
 * file. choice_ and out_ are set for the run and shared by those methods, so they work only when
 * called from ExportMobileXml.
 */
#include "mobile_export.h"
#include <exception>
#include <optional>
#include <string_view>
#include <QFile>
#include <QSaveFile>
#include "CollectionEnums.h"
#include "Recordset.h"
#include "clsAccArea.h"
#include "clsColReport.h"
#include "clsLoanLedger.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "exchange_helpers.h"
#include "loan_type_words.h"
#include "message_service.h"
#include "product.h"
#include "xml_text.h"

namespace exchange {
namespace {

// Breaks lines in message boxes; the file's own line ends come from LineEndBytes.
const QString LineEnd = QStringLiteral("\r\n");
constexpr std::string_view LineEndBytes = "\r\n";
const QString LoanErrorTitle = QStringLiteral("Error when export Loan..");

void showBox(const QString& text, const QString& title, basekit::BoxIcon icon) {
  basekit::PromptService::current().box({text, title, basekit::Buttons::Ok, icon});
}

void showPlain(const QString& text) { showBox(text, product::name(), basekit::BoxIcon::None); }

// A field as its text; whole numbers go in without a text made for them.
void putField(XmlBytes& out, const db::Field& value, XmlEscaping escaping) {
  // A null number takes the text branch, so toInt64 is asked only of a field that holds a value.
  const db::FieldType type = value.type();
  if (!value.isNull() && (type == db::FieldType::Int || type == db::FieldType::BigInt))
    out.number(value.toInt64());
  else
    out.text(value.toText(), escaping);
}

void putDay(XmlBytes& out, core::DayNumber day) { out.date(core::toDate(day), DateOrder::DayMonthYear); }

// One record as the application reads it: "<Name", a line end, ' Key="value"' for each
// attribute in order, then " />" and an empty line.
class Record {
public:
  // The element's start is written at once and nothing closes it but end(), so each chain has to
  // finish with that call.
  Record(XmlBytes& out, std::string_view element) : out_(out) { out_ << "<" << element << LineEndBytes; }
  Record& field(std::string_view key, const db::Field& value, XmlEscaping escaping = XmlEscaping::Entities) {
    open(key);
    putField(out_, value, escaping);
    return close();
  }
  // Written without escaping, so the value must not hold a quote, an ampersand or an angle
  // bracket; names and other free text go through field, which escapes unless told otherwise.
  Record& text(std::string_view key, QStringView value) {
    open(key);
    out_.text(value, XmlEscaping::None);
    return close();
  }
  Record& number(std::string_view key, qint64 value) {
    open(key);
    out_.number(value);
    return close();
  }
  Record& amount(std::string_view key, core::Money value) {
    open(key);
    out_.amount(value);
    return close();
  }
  Record& day(std::string_view key, core::DayNumber value) {
    open(key);
    putDay(out_, value);
    return close();
  }
  void end() { out_ << " />" << LineEndBytes << LineEndBytes; }

private:
  void open(std::string_view key) { out_ << " " << key << "=\""; }
  Record& close() {
    out_ << "\"";
    return *this;
  }

  XmlBytes& out_;
};

}  // namespace

// The loan list's fields, looked up by name once for the whole list.
struct MobileExport::LoanFields {
  // The fields follow the recordset's current row, so one set serves each row after MoveNext. A
  // failed lookup throws, which WriteLoans catches before the section is opened.
  explicit LoanFields(const db::Recordset& rows)
      : sno(rows.Fields("Loan_Sno")),
        serial(rows.Fields("Loan_Serial")),
        partySno(rows.Fields("Party_Sno")),
        type(rows.Fields("Loan_Type")),
        colnDay(rows.Fields("Loan_ColnDay")),
        date(rows.Fields("Loan_Date")),
        amount(rows.Fields("Loan_Amount")),
        interest(rows.Fields("Loan_Interest")),
        total(rows.Fields("Loan_Total")),
        rcptAmt(rows.Fields("Loan_RcptAmt")),
        rcvdAmt(rows.Fields("Loan_RcvdAmt")),
        totDues(rows.Fields("Loan_TotDues")),
        dueAmt(rows.Fields("Loan_DueAmt")),
        dueStarts(rows.Fields("Loan_DueStarts")),
        dueMature(rows.Fields("Loan_DueMature")),
        status(rows.Fields("Status")) {}
  db::Field sno, serial, partySno, type, colnDay, date, amount, interest, total, rcptAmt, rcvdAmt, totDues, dueAmt,
      dueStarts, dueMature, status;
};

MobileLoanDues mobileLoanDues(int duesFallen, core::Money received, core::Money dueAmount, int totalDues,
                              core::Money balance) {
  // Without a positive due amount there is nothing to count dues by, so the default values are
  // returned and duesPaid is not called.
  if (dueAmount <= core::Money()) return {};
  MobileLoanDues dues;
  dues.paidDue = collection::duesPaid(received, dueAmount, totalDues, balance);
  // Negative when more dues are paid than have fallen: 3 fallen and 5 paid give -2, and pendAmt
  // then stays at its default if the money received covers the fallen dues.
  dues.pendDue = duesFallen - dues.paidDue;
  // Worked from money, not from the count of dues, so part payments are included: 5 dues of 100
  // fallen and 350 received leave 150 pending.
  const core::Money lacking = dueAmount.times(duesFallen) - received;
  if (lacking > core::Money()) dues.pendAmt = lacking;
  return dues;
}

// Uses the same escaping as the file's fields; with no device given, the bytes are kept in memory
// and read back as text.
QString XmlEscape(const QString& text) {
  XmlBytes escaped;
  escaped.text(text, XmlEscaping::Entities);
  return QString::fromUtf8(escaped.bytes());
}

// Takes off one comma at most: "10,20," becomes "10,20", and empty text stays empty. Trimming
// comes first so that a comma followed by spaces is still found.
QString DropTrailingComma(const QString& text) {
  QString trimmed = text.trimmed();
  if (trimmed.endsWith(u',')) trimmed.chop(1);
  return trimmed;
}

// The day is handed in, not read from the clock here; it is used only for the export date in the
// header, while dues are counted to choice_.asOn.
MobileExport::MobileExport(QString cnn, int branchSno, QString compDb, QDate today)
    : cnn_(std::move(cnn)), branchSno_(branchSno), compDb_(std::move(compDb)), today_(today) {}

bool MobileExport::ExportMobileXml(const QString& path, const MobileExportChoice& choice) {
  choice_ = choice;
  // Removing the old file first means that a failed export leaves nothing at this path that could
  // be taken for the new one.
  if (clsUtility::FileExists(path) && !QFile::remove(path)) {
    showPlain(QStringLiteral("The earlier file could not be removed: ") + path);
    return false;
  }
  // QSaveFile writes to a temporary file and gives it the final name only in commit, so a
  // half-written export does not appear under path.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    showPlain(path + QStringLiteral(": ") + file.errorString());
    return false;
  }
  XmlBytes out(&file);
  // The Write methods reach the writer through this pointer; it is local to this call, so out_ is
  // cleared again once they have run.
  out_ = &out;
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>" << LineEndBytes << "<Root>" << LineEndBytes << "<ExportOn>";
  out.date(today_, DateOrder::DayMonthYear);
  out << "</ExportOn>" << LineEndBytes << "<AsOn>";
  out.text(choice_.asOnText, XmlEscaping::None);
  out << "</AsOn>" << LineEndBytes << "<CompDb>";
  out.text(compDb_, XmlEscaping::None);
  out << "</CompDb>" << LineEndBytes << LineEndBytes;
  // The order here is the order of the sections in the file, and the first false stops the rest.
  const bool written = WriteAreas() && WriteParties() && WriteLoans() && WriteReceipts();
  out_ = nullptr;
  if (!written) {
    file.cancelWriting();
    return false;
  }
  out << "</Root>" << LineEndBytes << LineEndBytes;
  // Bytes still held by the writer have to reach the file before commit, or the end of the
  // document would be lost.
  out.flush();
  // Single writes are not checked on the way; QSaveFile remembers a failed one and commit then
  // returns false, so a full disk, for example, is reported here.
  if (!file.commit()) {
    showPlain(path + QStringLiteral(": ") + file.errorString());
    return false;
  }
  return true;
}

// Serves for opening and closing tags alike; each is followed by an empty line.
void MobileExport::putSection(std::string_view tag) { *out_ << tag << LineEndBytes << LineEndBytes; }

bool MobileExport::WriteAreas() {
  clsAccArea area;
  auto rows = area.List(cnn_, choice_.areaSno, branchSno_);
  // Null means the query failed. A list without rows is no error: the section is written with
  // nothing between its tags.
  if (!rows) {
    showPlain(QStringLiteral("Error when export Area..") + LineEnd + area.ErrorText());
    return false;
  }
  try {
    rows->setSort(QStringLiteral("Area_Sno"));
    putSection("<AreaDetail>");
    // Looked up once, after the sort, and read again for each row as the recordset moves.
    const db::Field sno = rows->Fields("Area_Sno");
    const db::Field name = rows->Fields("Area_Name");
    const db::Field mName = rows->Fields("Area_mName");
    const db::Field index = rows->Fields("Area_slno");
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
      Record(*out_, "Area").field("Sno", sno).field("Name", name).field("mName", mName).field("Index", index).end();
    putSection("</AreaDetail>");
    return true;
  } catch (const std::exception& error) {
    showPlain(QStringLiteral("Error when export Area..") + LineEnd + QString::fromUtf8(error.what()));
    return false;
  }
}

bool MobileExport::WriteParties() {
  clsPartyMaster parties;
  auto rows = parties.Display(cnn_, 0, choice_.areaSno, branchSno_);
  if (!rows) {
    showPlain(parties.SQLError());
    return false;
  }
  try {
    // The parties go out in number order, whatever order is chosen for the loans.
    rows->setSort(QStringLiteral("Party_Sno"));
    putSection("<PartyDetail>");
    const db::Field sno = rows->Fields("Party_Sno");
    const db::Field id = rows->Fields("Party_Id");
    const db::Field mId = rows->Fields("Party_mId");
    const db::Field name = rows->Fields("Led_Name");
    const db::Field mName = rows->Fields("Led_mName");
    const db::Field mobile = rows->Fields("Ph_Off");
    const db::Field index = rows->Fields("Party_IndexPos");
    const db::Field areaSno = rows->Fields("Area_Sno");
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      // The attribute names are the file's own and differ from the columns: Name comes from
      // Led_Name, Mobile from Ph_Off and Index from Party_IndexPos.
      Record(*out_, "Party")
          .field("Sno", sno)
          .field("Id", id)
          .field("mId", mId)
          .field("Name", name)
          .field("mName", mName)
          .field("Mobile", mobile)
          .field("Index", index)
          .field("AreaSno", areaSno)
          .end();
    }
    putSection("</PartyDetail>");
    return true;
  } catch (const std::exception& error) {
    showPlain(QString::fromUtf8(error.what()));
    return false;
  }
}

bool MobileExport::WriteLoans() {
  clsLoanLedger loans;
  auto rows = loans.Display(cnn_, 0, choice_.asOn, LedgerTypeEnum::eAll, EntryTypeEnum::eAll,
                            static_cast<LoanTypeEnum>(choice_.loanType), choice_.gathDay, StatusEnum::eLive,
                            choice_.areaSno, 0, 0, 0, branchSno_);
  if (!rows) {
    showBox(loans.SQLError(), LoanErrorTitle, basekit::BoxIcon::Critical);
    return false;
  }
  // Optional because the fields can only be built inside the try, where a failure is reported, but
  // are needed by the loop after it.
  std::optional<LoanFields> fields;
  try {
    // The other order goes by area position, then the party's position within it, and puts a
    // party's loans by date and serial.
    rows->setSort(choice_.order == MobileLoanOrder::PartyId
                      ? QStringLiteral("Party_Id")
                      : QStringLiteral("Area_Slno, Party_IndexPos, Loan_Date, Loan_Serial"));
    fields.emplace(*rows);
  } catch (const std::exception& error) {
    showBox(QString::fromUtf8(error.what()), LoanErrorTitle, basekit::BoxIcon::Critical);
    return false;
  }
  putSection("<LoanDetail>");
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
    // writeLoan has already shown the message. The section stays open, which does no harm because
    // the caller discards the file.
    if (!writeLoan(*fields)) return false;
  }
  putSection("</LoanDetail>");
  return true;
}

bool MobileExport::writeLoan(const LoanFields& row) {
  try {
    // Money received is the sum of two columns, and both the balance and the dues rest on it:
    // total 11000 with 3000 and 500 received leaves 7500.
    const core::Money received = row.rcptAmt.toMoney() + row.rcvdAmt.toMoney();
    const core::Money balance = row.total.toMoney() - received;
    const int type = row.type.toInt();
    // Dues are counted up to the chosen date, so the same loan gives other figures when exported
    // for another day.
    const int fallen = GetDuesFallen(choice_.asOn, row.dueStarts.toInt(), row.dueMature.toInt(), type);
    const core::Money dueAmount = row.dueAmt.toMoney();
    const MobileLoanDues dues = mobileLoanDues(fallen, received, dueAmount, row.totDues.toInt(), balance);
    // LoanAmt carries the amount with its interest, 10000 and 1000 as 11000, while the balance
    // starts from the stored total. The serial is text and is escaped; the number and status
    // columns are written as they are.
    Record(*out_, "Loan")
        .field("Sno", row.sno, XmlEscaping::None)
        .field("AcNo", row.serial)
        .field("PartySno", row.partySno, XmlEscaping::None)
        .text("Type", LoanTypeCode(type))
        .text("Day", ColnDayName(row.colnDay.toInt()))
        .day("LoanDate", row.date.toInt())
        .amount("LoanAmt", row.amount.toMoney() + row.interest.toMoney())
        .field("TotDue", row.totDues, XmlEscaping::None)
        .amount("DueAmt", dueAmount)
        .number("PaidDue", dues.paidDue)
        .number("PendDue", dues.pendDue)
        .amount("PendAmt", dues.pendAmt)
        .amount("LoanBal", balance)
        .day("DueStarts", row.dueStarts.toInt())
        .day("DueMature", row.dueMature.toInt())
        .field("Status", row.status, XmlEscaping::None)
        .end();
    return true;
  } catch (const std::exception& error) {
    // The serial is added so that the user can find the loan whose values failed; one such loan
    // ends the whole export.
    showBox(QString::fromUtf8(error.what()) + LineEnd + QStringLiteral("Invalid Loan Details found ") + LineEnd +
                QStringLiteral("(Loan Serial No.") + row.serial.toText() + u')',
            LoanErrorTitle, basekit::BoxIcon::Critical);
    return false;
  }
}

bool MobileExport::WriteReceipts() {
  clsColReport report;
  auto rows = report.GetLiveLoanReceiptListRs(cnn_, 0, choice_.areaSno, static_cast<std::uint8_t>(choice_.loanType),
                                              static_cast<std::uint8_t>(choice_.gathDay), branchSno_);
  if (!rows) {
    showBox(report.SQLError(), QStringLiteral("Error when export Receipt.."), basekit::BoxIcon::Critical);
    return false;
  }
  try {
    putSection("<RcptDetail>");
    // Receipts are gathered by comparing neighbouring rows and no sort is set here, so the list
    // has to arrive with each loan's rows together; a loan split up would get several elements.
    const db::Field rowLoan = rows->Fields("Loan_Sno");
    const db::Field date = rows->Fields("Rcpt_Date");
    const db::Field total = rows->Fields("Rcpt_Total");
    // 0 means that no loan has been started, which keeps putReceipts from writing an empty element
    // before the first row.
    int loanSno = 0;
    // The loan's receipt dates and amounts, each followed by a comma.
    XmlBytes dates;
    XmlBytes amounts;
    // Writes the loan gathered so far and empties both lists for the next. Dates and amounts are
    // matched by position, so each row must add one to each list.
    const auto putReceipts = [&] {
      Record(*out_, "Rcpt")
          .number("LoanSno", loanSno)
          .text("Date", DropTrailingComma(QString::fromLatin1(dates.bytes())))
          .text("Amount", DropTrailingComma(QString::fromLatin1(amounts.bytes())))
          .end();
      dates = {};
      amounts = {};
    };
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      // Tested before the row is added, as it may belong to the next loan. With rows for loans 7,
      // 7 and 9, the third row writes loan 7 with two dates and two amounts, then starts loan 9.
      if (loanSno > 0 && rowLoan.toInt() != loanSno) putReceipts();
      putDay(dates, date.toInt());
      dates << ",";
      amounts.amount(total.toMoney());
      amounts << ",";
      loanSno = rowLoan.toInt();
    }
    // The last loan has no later row to set it off, so it is written here; with no rows loanSno is
    // still 0 and nothing is written.
    if (loanSno > 0) putReceipts();
    putSection("</RcptDetail>");
    return true;
  } catch (const std::exception& error) {
    showBox(QString::fromUtf8(error.what()), QStringLiteral("Error when export Receipt.."), basekit::BoxIcon::Critical);
    return false;
  }
}

}  // namespace exchange
