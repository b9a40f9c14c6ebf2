/*
 * Writes the loan list to an XML file as Export, Area, Party and Loan elements nested in that
 * order. The flat rows come from clsColReport; writeDocument compares each row with the one before
 * and opens or closes elements where the area, party or loan changes, so the rows must arrive
 * grouped that way. Field values pass through strict readers that throw on text they cannot read.
 * ExportLiveLoans turns such an exception into a failure text and leaves the target file as it
 * was.
 */
#include "live_loans_export.h"
#include <cstdint>
#include <optional>
#include <string_view>
#include <QDate>
#include <QSaveFile>
#include "Recordset.h"
#include "clsColReport.h"
#include "clsUtility.h"
#include "xml_text.h"

namespace exchange {
namespace {

// Blank characters are not "no value": only null and a text of length zero count.
bool noValue(const db::Field& value) {
  return value.isNull() || (value.type() == db::FieldType::Text && value.toText().isEmpty());
}

// The message names the field and what it held, as in "Loan_Amount (abc) is not a number". Being
// noreturn, it lets the readers end in it without a return value.
[[noreturn]] void refuse(const db::Field& value, const char* what) {
  throw ValueError(
      QStringLiteral("%1 (%2) is not %3").arg(value.name(), value.toText(), QLatin1String(what)).toStdString());
}

core::Money amountOf(const db::Field& value) {
  if (noValue(value)) return {};
  try {
    return value.toMoney();
  } catch (const db::RecordsetError&) {
    // Rethrown as a ValueError so that the user sees which field failed.
    refuse(value, "a number");
  }
}

// The run a row belongs to: a null key is a value of its own, so rows without an area form one
// run like any other area.
std::optional<int> runKey(const db::Field& value) {
  if (value.isNull()) return std::nullopt;
  return value.toInt();
}

// Integer fields are read directly. Others go through Money, rounded half to even: 2.5 gives 2 and
// 3.5 gives 4. Null and empty text give 0.
std::int64_t wholeOf(const db::Field& value) {
  const db::FieldType type = value.type();
  if (!value.isNull() && (type == db::FieldType::Int || type == db::FieldType::BigInt || type == db::FieldType::Bool))
    return value.toInt64();
  // After rounding, raw() is a whole multiple of Scale, so the division loses nothing.
  return amountOf(value).roundHalfEven(0).raw() / core::Money::Scale;
}

// Null and empty text give an invalid QDate, which means "no date". A text must be an ISO date
// once trimmed, and an integer is taken as a day number; a field of another type leaves the date
// invalid and is refused.
QDate dateOf(const db::Field& value) {
  if (value.isNull()) return {};
  QDate date;
  if (value.type() == db::FieldType::Text) {
    const QString text = value.toText();
    if (text.isEmpty()) return {};
    date = QDate::fromString(QStringView(text).trimmed(), Qt::ISODate);
  } else if (value.type() == db::FieldType::Int || value.type() == db::FieldType::BigInt) {
    date = core::toDate(value.toInt());
  }
  if (!date.isValid()) refuse(value, "a date");
  return date;
}

// The document laid out as a streaming XML writer with automatic formatting lays it out: the
// declaration, one element a line indented four spaces a level, an element without children
// closed in its own tag ("<Loan .../>", "<Export/>").
class Document {
public:
  // Leaves the "<Export" tag open; the first start() or finish() closes it.
  explicit Document(XmlBytes& out) : out_(out) { out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Export"; }
  // Closes the previous tag first, with ">" for a parent or "/>" for an element without children,
  // then leaves its own tag open. Attributes must therefore be written before the next start() or
  // end().
  void start(std::string_view indent, std::string_view element) {
    out_ << tagEnd_ << "\n" << indent << "<" << element;
    tagEnd_ = ">";
    empty_ = false;
  }
  // For an element that gets neither children nor an end() call; the "/>" is written by whichever
  // start() or end() follows.
  void startEmpty(std::string_view indent, std::string_view element) {
    start(indent, element);
    tagEnd_ = "/>";
  }
  void end(std::string_view indent, std::string_view element) {
    out_ << tagEnd_ << "\n" << indent << "</" << element << ">";
    // The closing tag is already complete, so nothing is pending: the next element begins straight
    // on a new line.
    tagEnd_ = {};
  }
  void finish() {
    if (empty_) {
      out_ << "/>\n";
    } else {
      end({}, "Export");
      out_ << "\n";
    }
  }
  void attribute(std::string_view name, QStringView value) {
    open(name);
    out_.text(value, XmlEscaping::Attribute);
    out_ << "\"";
  }
  void number(std::string_view name, std::int64_t value) {
    open(name);
    out_.number(value);
    out_ << "\"";
  }
  void amount(std::string_view name, core::Money value) {
    open(name);
    out_.amount(value);
    out_ << "\"";
  }
  void date(std::string_view name, QDate value) {
    open(name);
    out_.date(value, DateOrder::YearMonthDay);
    out_ << "\"";
  }

private:
  // The name goes out unescaped, so it must be a valid XML name; values passed to attribute() are
  // escaped.
  void open(std::string_view name) { out_ << " " << name << "=\""; }

  XmlBytes& out_;
  std::string_view tagEnd_ = ">";  // what closes the last start tag, once its attributes are written
  bool empty_ = true;              // no element inside "Export" yet
};

constexpr std::string_view AreaIndent = "    ";
constexpr std::string_view PartyIndent = "        ";
constexpr std::string_view LoanIndent = "            ";

// The list's fields, looked up by name once for the whole list.
struct ExportFields {
  // Built once before MoveFirst and then read for every row, which relies on the fields following
  // the recordset's current row. The recordset must outlive this object.
  explicit ExportFields(const db::Recordset& rows)
      : areaSno(rows.Fields("Area_Sno")),
        areaName(rows.Fields("Area_Name")),
        areaUnder(rows.Fields("Area_Under")),
        stdFlag(rows.Fields("Std_Flag")),
        partySno(rows.Fields("Party_Sno")),
        partyId(rows.Fields("Party_ID")),
        partyName(rows.Fields("Party_Name")),
        indexPos(rows.Fields("Party_IndexPos")),
        grnt(rows.Fields("Party_Grnt")),
        mobile(rows.Fields("Ph_Mobile")),
        father(rows.Fields("Led_Father")),
        add1(rows.Fields("Led_Add1")),
        add2(rows.Fields("Led_Add2")),
        add3(rows.Fields("Led_Add3")),
        loanSno(rows.Fields("Loan_Sno")),
        date(rows.Fields("Loan_Date")),
        entryType(rows.Fields("Loan_EntryType")),
        type(rows.Fields("Loan_Type")),
        colnDay(rows.Fields("Loan_ColnDay")),
        amount(rows.Fields("Loan_Amount")),
        interest(rows.Fields("Loan_Interest")),
        rcvdAmt(rows.Fields("Loan_RcvdAmt")),
        rcptAmt(rows.Fields("Loan_RcptAmt")),
        totDues(rows.Fields("Loan_TotDues")),
        dueAmt(rows.Fields("Loan_DueAmt")),
        dueStart(rows.Fields("Loan_DueStart")),
        dueEnd(rows.Fields("Loan_DueEnd")),
        remarks(rows.Fields("Loan_Remarks")) {}
  db::Field areaSno, areaName, areaUnder, stdFlag;
  db::Field partySno, partyId, partyName, indexPos, grnt, mobile, father, add1, add2, add3;
  db::Field loanSno, date, entryType, type, colnDay, amount, interest, rcvdAmt, rcptAmt, totDues, dueAmt, dueStart,
      dueEnd, remarks;
};

// An address line that is not Latin text is written as an empty attribute, so the attribute itself
// is present in either case.
void addressLine(Document& xml, std::string_view name, const db::Field& value) {
  const QString line = TextValue(value);
  xml.attribute(name, clsUtility::IsLatinText(line) ? line : QString());
}

// Leaves the Area element open for its parties; writeDocument closes it. writeParty does the same
// for loans.
void writeArea(Document& xml, const ExportFields& row) {
  xml.start(AreaIndent, "Area");
  xml.attribute("Area_Sno", row.areaSno.toText());
  xml.attribute("Area_Name", TextValue(row.areaName));
  xml.number("Area_Under", wholeOf(row.areaUnder));
  xml.number("Std_Flag", wholeOf(row.stdFlag));
}

void writeParty(Document& xml, const ExportFields& row) {
  xml.start(PartyIndent, "Party");
  xml.attribute("Party_Sno", row.partySno.toText());
  xml.attribute("Party_ID", TextValue(row.partyId));
  xml.attribute("Party_Name", TextValue(row.partyName));
  xml.number("Party_IndexPos", wholeOf(row.indexPos));
  xml.attribute("Party_Grnt", TextValue(row.grnt));
  xml.attribute("Ph_Mobile", TextValue(row.mobile));
  xml.attribute("Led_Father", TextValue(row.father));
  addressLine(xml, "Led_Add1", row.add1);
  addressLine(xml, "Led_Add2", row.add2);
  addressLine(xml, "Led_Add3", row.add3);
}

void writeLoan(Document& xml, const ExportFields& row) {
  xml.startEmpty(LoanIndent, "Loan");
  xml.attribute("Loan_Sno", row.loanSno.toText());
  xml.date("Loan_Date", dateOf(row.date));
  xml.number("Loan_EntryType", wholeOf(row.entryType));
  xml.number("Loan_Type", wholeOf(row.type));
  xml.number("Loan_ColnDay", wholeOf(row.colnDay));
  xml.amount("Loan_Amount", amountOf(row.amount));
  xml.amount("Loan_Interest", amountOf(row.interest));
  // Received before the loan was entered and through receipts since, together.
  xml.amount("Loan_RcvdAmt", amountOf(row.rcvdAmt) + amountOf(row.rcptAmt));
  xml.number("Loan_TotDues", wholeOf(row.totDues));
  xml.amount("Loan_DueAmt", amountOf(row.dueAmt));
  xml.date("Loan_DueStart", dateOf(row.dueStart));
  xml.date("Loan_DueEnd", dateOf(row.dueEnd));
  xml.attribute("Loan_Remarks", TextValue(row.remarks));
}

// Only neighbouring rows are compared. Rows (area 1, party 5, loan 8), the same again, then (1, 5,
// 9) and (1, 6, 10) give one Area with Party 5 holding loans 8 and 9, and Party 6 holding loan 10.
// An area that came back after another one would be opened a second time.
void writeDocument(XmlBytes& out, db::Recordset& rows) {
  Document xml(out);
  const ExportFields row(rows);
  bool inArea = false;
  bool inParty = false;
  std::optional<int> area;
  int party = 0;
  int loan = 0;  // loan keys start at 1
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    const std::optional<int> rowArea = runKey(row.areaSno);
    const int rowParty = row.partySno.toInt();
    const int rowLoan = row.loanSno.toInt();
    // inArea is needed because a first row without an area equals the initial empty key and would
    // otherwise open no Area.
    if (!inArea || rowArea != area) {
      // The party closes before its area, or the tags would overlap.
      if (inParty) xml.end(PartyIndent, "Party");
      if (inArea) xml.end(AreaIndent, "Area");
      area = rowArea;
      inArea = true;
      // Forces a new Party below even when the same party number continues in the new area.
      inParty = false;
      writeArea(xml, row);
    }
    if (!inParty || rowParty != party) {
      if (inParty) xml.end(PartyIndent, "Party");
      party = rowParty;
      inParty = true;
      // Makes the new party's first loan count as changed, whatever loan the previous party ended
      // with.
      loan = 0;
      writeParty(xml, row);
    }
    if (rowLoan != loan) {
      loan = rowLoan;
      writeLoan(xml, row);
    }
  }
  // The last run has no following row to close it. With no rows at all both flags are false and
  // finish() writes "<Export/>".
  if (inParty) xml.end(PartyIndent, "Party");
  if (inArea) xml.end(AreaIndent, "Area");
  xml.finish();
}

}  // namespace

// An empty text is its own "no value".
QString TextValue(const db::Field& value) { return value.isNull() ? QString() : value.toText(); }

// This and the next two give the export's own reading of a field as text, and throw in the same
// cases.
QString WholeValue(const db::Field& value) { return QString::number(wholeOf(value)); }

QString DecimalValue(const db::Field& value) { return amountOf(value).toShortText(); }

// A missing date comes out as an empty text, since toString of an invalid QDate is empty.
QString DateValue(const db::Field& value) { return dateOf(value).toString(Qt::ISODate); }

LiveLoansResult ExportLiveLoans(const QString& cnn, const QString& path) {
  LiveLoansResult result;
  std::unique_ptr<db::Recordset> rows;
  {
    // The report lives only in this block; the recordset is owned by rows and is used after the
    // report is gone.
    clsColReport report;
    rows = report.GetExportLoansRs(cnn);
    if (!rows) {
      result.failure = report.SQLError();
      return result;
    }
  }
  // QSaveFile writes to a temporary file and replaces the target on commit(), so an existing
  // export survives a run that fails halfway.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.failure = path + QStringLiteral(": ") + file.errorString();
    return result;
  }
  try {
    XmlBytes out(&file);
    writeDocument(out, *rows);
    // Must come before commit(), so that what XmlBytes still holds is part of the file.
    out.flush();
  } catch (const std::exception& error) {
    // Drops the half-written temporary file. The message is read as UTF-8 because refuse() builds
    // it with toStdString(), which encodes so.
    file.cancelWriting();
    result.failure = QString::fromUtf8(error.what());
    return result;
  }
  // A write error met on the way can surface as late as here, so saved is set only after this
  // succeeds.
  if (!file.commit()) {
    result.failure = path + QStringLiteral(": ") + file.errorString();
    return result;
  }
  result.saved = true;
  result.count = rows->RecordCount();
  return result;
}

}  // namespace exchange
