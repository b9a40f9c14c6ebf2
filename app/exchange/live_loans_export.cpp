#include "live_loans_export.h"
#include <optional>
#include <QDate>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include "Recordset.h"
#include "clsColReport.h"
#include "clsUtility.h"
#include "xml_text.h"

namespace exchange {
namespace {

bool noValue(const db::Field& value) {
  return value.isNull() || (value.type() == db::FieldType::Text && value.toText().isEmpty());
}

[[noreturn]] void refuse(const db::Field& value, const char* what) {
  throw ValueError(
      QStringLiteral("%1 (%2) is not %3").arg(value.name(), value.toText(), QLatin1String(what)).toStdString());
}

core::Money amountOf(const db::Field& value) {
  if (noValue(value)) return {};
  try {
    return value.toMoney();
  } catch (const db::RecordsetError&) {
    refuse(value, "a number");
  }
}

// The run a row belongs to: a null key is a value of its own, so rows without an area form one
// run like any other area.
std::optional<int> runKey(const db::Field& value) {
  if (value.isNull()) return std::nullopt;
  return value.toInt();
}

class Rows {
public:
  explicit Rows(db::Recordset& rows) : rows_(rows) {}
  db::Field operator[](const char* name) const { return rows_.Fields(QString::fromLatin1(name)); }

private:
  db::Recordset& rows_;
};

void attribute(QXmlStreamWriter& xml, const char* name, const QString& value) {
  xml.writeAttribute(QString::fromLatin1(name), xmlAllowedText(value));
}

void addressLine(QXmlStreamWriter& xml, const Rows& row, const char* name) {
  const QString line = TextValue(row[name]);
  attribute(xml, name, clsUtility::IsLatinText(line) ? line : QString());
}

void writeArea(QXmlStreamWriter& xml, const Rows& row) {
  xml.writeStartElement(QStringLiteral("Area"));
  attribute(xml, "Area_Sno", row["Area_Sno"].toText());
  attribute(xml, "Area_Name", TextValue(row["Area_Name"]));
  attribute(xml, "Area_Under", WholeValue(row["Area_Under"]));
  attribute(xml, "Std_Flag", WholeValue(row["Std_Flag"]));
}

void writeParty(QXmlStreamWriter& xml, const Rows& row) {
  xml.writeStartElement(QStringLiteral("Party"));
  attribute(xml, "Party_Sno", row["Party_Sno"].toText());
  attribute(xml, "Party_ID", TextValue(row["Party_ID"]));
  attribute(xml, "Party_Name", TextValue(row["Party_Name"]));
  attribute(xml, "Party_IndexPos", WholeValue(row["Party_IndexPos"]));
  attribute(xml, "Party_Grnt", TextValue(row["Party_Grnt"]));
  attribute(xml, "Ph_Mobile", TextValue(row["Ph_Mobile"]));
  attribute(xml, "Led_Father", TextValue(row["Led_Father"]));
  addressLine(xml, row, "Led_Add1");
  addressLine(xml, row, "Led_Add2");
  addressLine(xml, row, "Led_Add3");
}

void writeLoan(QXmlStreamWriter& xml, const Rows& row) {
  xml.writeEmptyElement(QStringLiteral("Loan"));
  attribute(xml, "Loan_Sno", row["Loan_Sno"].toText());
  attribute(xml, "Loan_Date", DateValue(row["Loan_Date"]));
  attribute(xml, "Loan_EntryType", WholeValue(row["Loan_EntryType"]));
  attribute(xml, "Loan_Type", WholeValue(row["Loan_Type"]));
  attribute(xml, "Loan_ColnDay", WholeValue(row["Loan_ColnDay"]));
  attribute(xml, "Loan_Amount", DecimalValue(row["Loan_Amount"]));
  attribute(xml, "Loan_Interest", DecimalValue(row["Loan_Interest"]));
  // Received before the loan was entered and through receipts since, together.
  attribute(xml, "Loan_RcvdAmt", (amountOf(row["Loan_RcvdAmt"]) + amountOf(row["Loan_RcptAmt"])).toShortText());
  attribute(xml, "Loan_TotDues", WholeValue(row["Loan_TotDues"]));
  attribute(xml, "Loan_DueAmt", DecimalValue(row["Loan_DueAmt"]));
  attribute(xml, "Loan_DueStart", DateValue(row["Loan_DueStart"]));
  attribute(xml, "Loan_DueEnd", DateValue(row["Loan_DueEnd"]));
  attribute(xml, "Loan_Remarks", TextValue(row["Loan_Remarks"]));
}

void writeDocument(QXmlStreamWriter& xml, db::Recordset& rows) {
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("Export"));
  const Rows row(rows);
  bool inArea = false;
  bool inParty = false;
  std::optional<int> area;
  int party = 0;
  int loan = 0;  // loan keys start at 1
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    const std::optional<int> rowArea = runKey(row["Area_Sno"]);
    const int rowParty = row["Party_Sno"].toInt();
    const int rowLoan = row["Loan_Sno"].toInt();
    if (!inArea || rowArea != area) {
      if (inParty) xml.writeEndElement();
      if (inArea) xml.writeEndElement();
      area = rowArea;
      inArea = true;
      inParty = false;
      writeArea(xml, row);
    }
    if (!inParty || rowParty != party) {
      if (inParty) xml.writeEndElement();
      party = rowParty;
      inParty = true;
      loan = 0;
      writeParty(xml, row);
    }
    if (rowLoan != loan) {
      loan = rowLoan;
      writeLoan(xml, row);
    }
  }
  xml.writeEndDocument();  // closes every element still open
}

}  // namespace

QString TextValue(const db::Field& value) { return noValue(value) ? QString() : value.toText(); }

QString WholeValue(const db::Field& value) {
  const db::FieldType type = value.type();
  if (!value.isNull() && (type == db::FieldType::Int || type == db::FieldType::BigInt || type == db::FieldType::Bool))
    return QString::number(value.toInt64());
  return QString::number(amountOf(value).roundHalfEven(0).raw() / core::Money::Scale);
}

QString DecimalValue(const db::Field& value) {
  return amountOf(value).toShortText();
}

QString DateValue(const db::Field& value) {
  if (noValue(value)) return {};
  QDate date;
  if (value.type() == db::FieldType::Text)
    date = QDate::fromString(value.toText().trimmed(), Qt::ISODate);
  else if (value.type() == db::FieldType::Int || value.type() == db::FieldType::BigInt)
    date = core::toDate(value.toInt());
  if (!date.isValid()) refuse(value, "a date");
  return date.toString(Qt::ISODate);  // yyyy-MM-dd
}

LiveLoansResult ExportLiveLoans(const QString& cnn, const QString& path) {
  LiveLoansResult result;
  std::unique_ptr<db::Recordset> rows;
  {
    clsColReport report;
    rows = report.GetExportLoansRs(cnn);
    if (!rows) {
      result.failure = report.SQLError();
      return result;
    }
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.failure = path + QStringLiteral(": ") + file.errorString();
    return result;
  }
  try {
    QXmlStreamWriter xml(&file);
    writeDocument(xml, *rows);
    if (xml.hasError()) throw ValueError("the document could not be written");
  } catch (const std::exception& error) {
    file.cancelWriting();
    result.failure = QString::fromUtf8(error.what());
    return result;
  }
  if (!file.commit()) {
    result.failure = path + QStringLiteral(": ") + file.errorString();
    return result;
  }
  result.saved = true;
  result.count = rows->RecordCount();
  return result;
}

}  // namespace exchange
