#include "xml_rows.h"

#include <QXmlStreamWriter>

namespace ledgerkit {

QString XmlRows::text() const {
  if (rows_.empty()) return {};
  QString out;
  QXmlStreamWriter writer(&out);
  writer.writeStartElement(QStringLiteral("ROOT"));
  for (const Row& row : rows_) {
    writer.writeStartElement(QStringLiteral("ROW"));
    for (const auto& [name, value] : row) writer.writeAttribute(name, value);
    writer.writeEndElement();
  }
  writer.writeEndElement();
  return out;
}

}  // namespace ledgerkit
