#pragma once
// Reads an import file back for tests: the document (a parse failure fails the test), the
// record inside each TALLYMESSAGE in file order, child element names and texts.
#include <vector>
#include <QDomDocument>
#include <QStringList>

namespace bookbridge_test {

QDomDocument parsed(const QString& path);
std::vector<QDomElement> records(const QDomDocument& document);
QStringList childNames(const QDomElement& element);
QString text(const QDomElement& record, const QString& child);

}  // namespace bookbridge_test
