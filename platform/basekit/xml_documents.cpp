/*
 * Streams the rows into one string, each an empty element whose attributes keep the order of the
 * row's pairs, duplicates included.
 */
#include "xml_documents.h"
#include <QXmlStreamWriter>

namespace basekit {

QString rowsDocument(const std::vector<XmlRow>& rows) {
  QString text;
  QXmlStreamWriter writer(&text);
  writer.writeStartElement(QStringLiteral("ROOT"));
  for (const XmlRow& row : rows) {
    writer.writeEmptyElement(QStringLiteral("ROW"));
    for (const auto& [name, value] : row.attributes) writer.writeAttribute(name, value);
  }
  writer.writeEndElement();
  return text;
}

}  // namespace basekit
