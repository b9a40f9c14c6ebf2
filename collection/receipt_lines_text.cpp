/*
 * Writes a receipt's lines as one XML text, a ROW for each line between the ROOT tags. The
 * reference is the one free text among the values, so it alone goes through xmlAttributeText. A
 * receipt without lines gives an empty ROOT element.
 */
#include "receipt_lines_text.h"

#include "clsLoanLedger.h"
#include "clsReceiptDetails.h"

namespace collection {

QString xmlAttributeText(const QString& value) {
  QString text;
  text.reserve(value.size());
  for (const QChar c : value) {
    switch (c.unicode()) {
      case '&': text += QLatin1String("&amp;"); break;
      case '<': text += QLatin1String("&lt;"); break;
      case '>': text += QLatin1String("&gt;"); break;
      case '"': text += QLatin1String("&quot;"); break;
      case '\'': text += QLatin1String("&apos;"); break;
      // An XML parser turns a literal tab or line break inside an attribute into a space, hence
      // the numeric references.
      case '\t': text += QLatin1String("&#9;"); break;
      case '\n': text += QLatin1String("&#10;"); break;
      case '\r': text += QLatin1String("&#13;"); break;
      default: text += c;
    }
  }
  return text;
}

QString receiptLinesText(const clsReceiptDetails& lines) {
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("<ROOT> ") + crlf;
  for (const auto& line : lines) {
    // One arg call fills the five markers in a single pass, so a reference containing "%3" is not
    // taken for a marker.
    text += QStringLiteral("<ROW LoanSno = \"%1\" RefNo = \"%2\" Amount = \"%3\" Default = \"%4\" "
                           "Less = \"%5\">")
                .arg(QString::number(line->LoanLedger()->Sno()), xmlAttributeText(line->RefNo()),
                     line->Amount().toShortText(), line->Default().toShortText(),
                     line->Less().toShortText()) +
            crlf + QStringLiteral("</ROW>") + crlf;
  }
  return text + QStringLiteral("</ROOT>");
}

}  // namespace collection
