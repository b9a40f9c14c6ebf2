/*
 * Parses an import file into a DOM and reduces it to values a test can compare. The two ledger
 * functions take a path and run the whole chain: the file is loaded, the element inside each
 * message is taken, and its texts become exact amounts keyed by ledger name.
 */
#include "tally_file_reader.h"
#include <gtest/gtest.h>
#include <QFile>

namespace bookbridge_test {

QDomDocument parsed(const QString& path) {
  QDomDocument document;
  QFile file(path);
  // ASSERT cannot be used in a function that returns a value, so after a failure the caller still
  // gets a document, possibly an empty one.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QString error;
  int line = 0;
  EXPECT_TRUE(document.setContent(&file, &error, &line)) << error.toStdString() << " at line " << line;
  return document;
}

std::vector<QDomElement> records(const QDomDocument& document) {
  std::vector<QDomElement> found;
  const QDomNodeList messages = document.elementsByTagName(QStringLiteral("TALLYMESSAGE"));
  for (int i = 0; i < messages.size(); ++i) found.push_back(messages.at(i).toElement().firstChildElement());
  return found;
}

QStringList childNames(const QDomElement& element) {
  QStringList names;
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    names << child.tagName();
  return names;
}

QString text(const QDomElement& record, const QString& child) { return record.firstChildElement(child).text(); }

std::map<QString, core::Money> ledgerOpenings(const QString& mastersPath) {
  std::map<QString, core::Money> openings;
  for (const QDomElement& record : records(parsed(mastersPath)))
    if (record.tagName() == QLatin1String("LEDGER"))
      openings[record.attribute(QStringLiteral("NAME"))] = *core::Money::parse(text(record, "OPENINGBALANCE"));
  return openings;
}

// A ledger can occur on several lines and in several vouchers. Its sum starts at zero when first
// met, so lines of 100.00 and -40.00 give 60.00.
std::map<QString, core::Money> ledgerMovements(const QString& vouchersPath) {
  std::map<QString, core::Money> movements;
  for (const QDomElement& voucher : records(parsed(vouchersPath)))
    for (QDomElement line = voucher.firstChildElement("ALLLEDGERENTRIES.LIST"); !line.isNull();
         line = line.nextSiblingElement("ALLLEDGERENTRIES.LIST"))
      movements[text(line, "LEDGERNAME")] += *core::Money::parse(text(line, "AMOUNT"));
  return movements;
}

}  // namespace bookbridge_test
