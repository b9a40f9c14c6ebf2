#pragma once
// Reads an import file back for tests: the document (a parse failure fails the test), the
// record inside each TALLYMESSAGE in file order, child element names and texts.
#include <map>
#include <vector>
#include <QDomDocument>
#include <QStringList>
#include "Money.h"

namespace bookbridge_test {

QDomDocument parsed(const QString& path);
std::vector<QDomElement> records(const QDomDocument& document);
QStringList childNames(const QDomElement& element);
QString text(const QDomElement& record, const QString& child);

// Each ledger of a masters file with its opening, credit positive.
std::map<QString, core::Money> ledgerOpenings(const QString& mastersPath);
// Each ledger of a vouchers file with the sum of its lines, credit positive.
std::map<QString, core::Money> ledgerMovements(const QString& vouchersPath);

}  // namespace bookbridge_test
