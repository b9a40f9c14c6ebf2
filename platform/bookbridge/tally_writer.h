#pragma once
// The package's XML import envelope and one TALLYMESSAGE per master or voucher, children in
// the order the package reads them. Every value passes through xmlSafe; the stream writer
// escapes the rest.
#include <QString>
#include "tally_collections.h"

class QXmlStreamWriter;

namespace bookbridge {

// Declaration, the note as a comment (when there is one), ENVELOPE, HEADER and BODY up to the
// open REQUESTDATA; reportName is "All Masters" or "Vouchers".
void beginEnvelope(QXmlStreamWriter& xml, const QString& reportName, const QString& note);
// Closes every element beginEnvelope opened and ends the document.
void endEnvelope(QXmlStreamWriter& xml);

void writeMessage(QXmlStreamWriter& xml, const TallyGroup& group);
void writeMessage(QXmlStreamWriter& xml, const TallyLedger& ledger);
void writeMessage(QXmlStreamWriter& xml, const TallyVchType& type);
void writeMessage(QXmlStreamWriter& xml, const TallyVoucher& voucher);

}  // namespace bookbridge
