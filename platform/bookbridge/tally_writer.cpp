/*
 * Builds the import XML as a stream, so elements come out in exactly the order of the calls.
 * beginEnvelope leaves REQUESTDATA open, each writeMessage adds one complete TALLYMESSAGE inside
 * it, and endEnvelope closes what is left. Record texts go through element and record attributes
 * through openRecord, where characters XML cannot carry are dropped, so a new field should use
 * these helpers rather than the stream writer directly.
 */
#include "tally_writer.h"
#include <QXmlStreamWriter>
#include "tally_values.h"

namespace bookbridge {
namespace {

// A carriage return goes as a character reference: written raw, a reader takes it for a line
// end and reads back a line feed, so a name holding one would no longer match its master.
void element(QXmlStreamWriter& xml, const QString& name, const QString& value) {
  const QString safe = xmlSafe(value);
  xml.writeStartElement(name);
  // from marks the start of the text not yet written. For "A\rB" the loop writes "A" and the
  // reference and moves from to 2, and the call after the loop writes "B". Without a carriage
  // return the loop is skipped and the whole text goes out in that last call.
  qsizetype from = 0;
  for (qsizetype at = safe.indexOf(u'\r'); at >= 0; from = at + 1, at = safe.indexOf(u'\r', from)) {
    xml.writeCharacters(safe.mid(from, at - from));
    xml.writeEntityReference(QStringLiteral("#13"));
  }
  xml.writeCharacters(safe.mid(from));
  xml.writeEndElement();
}

// The alias is a second NAME in the same list, told apart from the record's own name only by its
// position, so the name has to come first.
void nameList(QXmlStreamWriter& xml, const QString& name, const QString& alias) {
  xml.writeStartElement(QStringLiteral("NAME.LIST"));
  element(xml, QStringLiteral("NAME"), name);
  if (!alias.isEmpty()) element(xml, QStringLiteral("NAME"), alias);
  xml.writeEndElement();
}

// TALLYMESSAGE and the record's element with its NAME attribute (or the attributes given).
void openRecord(QXmlStreamWriter& xml, const QString& element, const QXmlStreamAttributes& attributes) {
  // Both elements stay open for the record's children, so each openRecord needs one closeRecord.
  xml.writeStartElement(QStringLiteral("TALLYMESSAGE"));
  xml.writeStartElement(element);
  // Attributes must be written before the first child. The stream writer turns line ends in an
  // attribute into character references itself, so the splitting done in element is not needed
  // here.
  for (const QXmlStreamAttribute& attribute : attributes)
    xml.writeAttribute(attribute.name().toString(), xmlSafe(attribute.value().toString()));
}

// Ends the record's element, then TALLYMESSAGE. A list opened inside the record must be closed
// before this, or these two calls would end the wrong elements.
void closeRecord(QXmlStreamWriter& xml) {
  xml.writeEndElement();
  xml.writeEndElement();
}

// A bill's credit period as the package writes it ("30 Days"), only when it has one.
void creditPeriod(QXmlStreamWriter& xml, int dueDays) {
  // Zero and negative day counts write no element at all.
  if (dueDays > 0) element(xml, QStringLiteral("BILLCREDITPERIOD"), QString::number(dueDays) + QStringLiteral(" Days"));
}

QXmlStreamAttributes named(const QString& name) {
  QXmlStreamAttributes attributes;
  attributes.append(QStringLiteral("NAME"), name);
  return attributes;
}

}  // namespace

void beginEnvelope(QXmlStreamWriter& xml, const QString& reportName, const QString& note) {
  // Indentation goes between elements only; an element that holds text keeps it unchanged, so
  // names gain no spaces.
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(1);
  xml.writeStartDocument();
  // "--" may not stand inside a comment.
  if (!note.isEmpty())
    xml.writeComment(QLatin1Char(' ') + QString(note).replace(QStringLiteral("--"), QStringLiteral("- -")) + QLatin1Char(' '));
  xml.writeStartElement(QStringLiteral("ENVELOPE"));
  xml.writeStartElement(QStringLiteral("HEADER"));
  element(xml, QStringLiteral("TALLYREQUEST"), QStringLiteral("Import Data"));
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("BODY"));
  xml.writeStartElement(QStringLiteral("IMPORTDATA"));
  xml.writeStartElement(QStringLiteral("REQUESTDESC"));
  element(xml, QStringLiteral("REPORTNAME"), reportName);
  xml.writeEndElement();
  // Stays open so that the records that follow become its children.
  xml.writeStartElement(QStringLiteral("REQUESTDATA"));
}

// writeEndDocument ends every element still open, so this needs no change when beginEnvelope gains
// a level.
void endEnvelope(QXmlStreamWriter& xml) { xml.writeEndDocument(); }

void writeMessage(QXmlStreamWriter& xml, const TallyGroup& group) {
  openRecord(xml, QStringLiteral("GROUP"), named(group.name));
  nameList(xml, group.name, group.alias);
  element(xml, QStringLiteral("PARENT"), group.parent);
  element(xml, QStringLiteral("ISREVENUE"), flagText(group.secondFlag));
  // Yes when exactly one of the two flags is set: assets (true, false) give No for revenue and Yes
  // here, expenses (false, true) give Yes and Yes, income (true, true) gives Yes and No.
  element(xml, QStringLiteral("ISDEEMEDPOSITIVE"), flagText(group.firstFlag != group.secondFlag));
  element(xml, QStringLiteral("AFFECTSGROSSPROFIT"), flagText(group.affectGp));
  closeRecord(xml);
}

void writeMessage(QXmlStreamWriter& xml, const TallyLedger& ledger) {
  openRecord(xml, QStringLiteral("LEDGER"), named(ledger.name));
  nameList(xml, ledger.name, ledger.alias);
  element(xml, QStringLiteral("PARENT"), ledger.parent);
  element(xml, QStringLiteral("ISBILLWISEON"), flagText(ledger.billWise));
  element(xml, QStringLiteral("OPENINGBALANCE"), amountText(ledger.opening));
  if (!ledger.salesTaxNo.isEmpty()) element(xml, QStringLiteral("SALESTAXNUMBER"), ledger.salesTaxNo);
  // An opening bill carries its date and an OPENINGBALANCE, whereas a voucher line's allocation
  // carries a type and an AMOUNT; billType is not written here.
  for (const TallyBill& bill : ledger.openingBills) {
    xml.writeStartElement(QStringLiteral("BILLALLOCATIONS.LIST"));
    element(xml, QStringLiteral("NAME"), bill.name);
    element(xml, QStringLiteral("BILLDATE"), dateText(bill.date));
    creditPeriod(xml, bill.dueDays);
    element(xml, QStringLiteral("OPENINGBALANCE"), amountText(bill.amount));
    xml.writeEndElement();
  }
  closeRecord(xml);
}

void writeMessage(QXmlStreamWriter& xml, const TallyVchType& type) {
  openRecord(xml, QStringLiteral("VOUCHERTYPE"), named(type.name));
  // The empty alias keeps the list to a single NAME; the short name goes into an element of its
  // own.
  nameList(xml, type.name, QString());
  if (!type.shortName.isEmpty()) element(xml, QStringLiteral("ADDITIONALNAME"), type.shortName);
  element(xml, QStringLiteral("PARENT"), type.parent);
  element(xml, QStringLiteral("NUMBERINGMETHOD"), type.numberingMethod);
  if (!type.beginningNumber.isEmpty()) element(xml, QStringLiteral("BEGINNINGNUMBER"), type.beginningNumber);
  // The sense is turned round: allowDuplicate false writes Yes.
  element(xml, QStringLiteral("PREVENTDUPLICATES"), flagText(!type.allowDuplicate));
  element(xml, QStringLiteral("PREFILLZERO"), flagText(type.prefill));
  closeRecord(xml);
}

void writeMessage(QXmlStreamWriter& xml, const TallyVoucher& voucher) {
  QXmlStreamAttributes attributes;
  // The same field also fills VOUCHERTYPENAME below, so the attribute and the element agree.
  attributes.append(QStringLiteral("VCHTYPE"), voucher.vchType);
  attributes.append(QStringLiteral("ACTION"), QStringLiteral("Create"));
  openRecord(xml, QStringLiteral("VOUCHER"), attributes);
  element(xml, QStringLiteral("DATE"), dateText(voucher.date));
  element(xml, QStringLiteral("EFFECTIVEDATE"), dateText(voucher.effectiveDate));
  element(xml, QStringLiteral("VOUCHERTYPENAME"), voucher.vchType);
  element(xml, QStringLiteral("VOUCHERNUMBER"), voucher.vchNo);
  element(xml, QStringLiteral("NARRATION"), voucher.narration);
  for (const TallyVchLine& line : voucher.lines.items()) {
    xml.writeStartElement(QStringLiteral("ALLLEDGERENTRIES.LIST"));
    element(xml, QStringLiteral("LEDGERNAME"), line.ledgerName);
    // The side comes from the debit flag and not from the amount's sign, so the caller must keep
    // the two in step: a debit of 500 is handed over as true with -500.
    element(xml, QStringLiteral("ISDEEMEDPOSITIVE"), flagText(line.debit));
    element(xml, QStringLiteral("AMOUNT"), amountText(line.amount));
    for (const TallyBill& bill : line.bills) {
      xml.writeStartElement(QStringLiteral("BILLALLOCATIONS.LIST"));
      // A share left on account refers to no bill, so the element is left out rather than written
      // empty.
      if (!bill.name.isEmpty()) element(xml, QStringLiteral("NAME"), bill.name);
      element(xml, QStringLiteral("BILLTYPE"), bill.billType);
      creditPeriod(xml, bill.dueDays);
      element(xml, QStringLiteral("AMOUNT"), amountText(bill.amount));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  closeRecord(xml);
}

}  // namespace bookbridge
