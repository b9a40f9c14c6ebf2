#pragma once
// An XML file read back with a parser: every element in document order with its depth and its
// attributes in the order written; a file that does not parse gives its error instead.
#include <utility>
#include <vector>
#include <QFile>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

namespace exchangetest {

struct XmlElement {
  int depth = 0;  // 0 for the root
  QString name;
  QList<std::pair<QString, QString>> attributes;
  QString attribute(const QString& key) const {
    for (const auto& [name, value] : attributes)
      if (name == key) return value;
    return {};
  }
  QStringList attributeNames() const {
    QStringList names;
    for (const auto& attribute : attributes) names << attribute.first;
    return names;
  }
};

struct XmlRead {
  std::vector<XmlElement> elements;
  QString error;
  // The elements of one name, in document order.
  std::vector<XmlElement> named(const QString& name) const {
    std::vector<XmlElement> found;
    for (const XmlElement& element : elements)
      if (element.name == name) found.push_back(element);
    return found;
  }
  // One attribute of every element of that name, in document order.
  QStringList values(const QString& name, const QString& key) const {
    QStringList found;
    for (const XmlElement& element : named(name)) found << element.attribute(key);
    return found;
  }
};

inline XmlRead readXml(const QString& path) {
  XmlRead read;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    read.error = file.errorString();
    return read;
  }
  QXmlStreamReader xml(&file);
  int depth = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      XmlElement element{depth++, xml.name().toString(), {}};
      for (const QXmlStreamAttribute& attribute : xml.attributes())
        element.attributes.append({attribute.name().toString(), attribute.value().toString()});
      read.elements.push_back(element);
    } else if (xml.isEndElement()) {
      --depth;
    }
  }
  if (xml.hasError()) read.error = xml.errorString();
  return read;
}

}  // namespace exchangetest
