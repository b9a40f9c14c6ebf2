#pragma once
// The XML documents handed to the general procedures, written with QXmlStreamWriter so
// every attribute value is escaped. No XML declaration.
#include <QString>
#include <utility>
#include <vector>

namespace basekit {

struct XmlRow {
  std::vector<std::pair<QString, QString>> attributes;
};

// <ROOT><ROW a="..".../>...</ROOT>; "<ROOT/>" for no rows.
QString rowsDocument(const std::vector<XmlRow>& rows);

}  // namespace basekit
