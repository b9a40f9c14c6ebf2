/*
 * Gathers what the walks need to know of a book from two databases on one server. The connection
 * string gives the server and user, the book its last month of receipts, and the register the
 * company's name and year. The register is asked last, by the book's database name.
 */
#include "book_facts.h"

#include <stdexcept>

#include "Connection.h"
#include "ConnectionString.h"
#include "DayNumber.h"

namespace screentiming {
namespace {

QDate dayOf(const db::Recordset& rows, const char* field) { return core::toDate(rows.Fields(field).toDay()); }

}  // namespace

BookFacts readBookFacts(const QString& cnn) {
  BookFacts facts;
  facts.cnn = cnn;
  const db::ConnectionString parsed = db::ConnectionString::parse(cnn);
  const QString host = parsed.value(QStringLiteral("host"));
  const QString port = parsed.value(QStringLiteral("port"));
  // Host "db1" with port "5433" gives "db1:5433"; without a port the host stands alone.
  facts.server = port.isEmpty() ? host : host + QLatin1Char(':') + port;
  facts.user = parsed.value(QStringLiteral("user"));
  try {
    db::Connection book;
    book.open(cnn);
    const db::Recordset month =
        book.execute(QStringLiteral("SELECT max(Rcpt_Date) AS last_day FROM ColLoanReceipt_Master"));
    const QDate last = dayOf(month, "last_day");
    // A last receipt on 10 February 2024 gives 1 to 29 February 2024.
    facts.monthFrom = QDate(last.year(), last.month(), 1);
    facts.monthTo = QDate(last.year(), last.month(), last.daysInMonth());

    // A copy of the book's settings with only the database name replaced, so the register is
    // opened on the same server as the same user.
    db::ConnectionString registerCnn = parsed;
    registerCnn.values.insert(QStringLiteral("dbname"), QStringLiteral("zavcol"));
    db::Connection companies;
    companies.open(registerCnn.toString());
    const db::Recordset company =
        companies.execute(QStringLiteral("SELECT c_Name, c_From, c_To FROM Company WHERE lower(c_File) = lower($1)"),
                          {db::Value::text(parsed.databaseName())});
    if (company.RecordCount() == 0)
      throw std::runtime_error("the register of the book's server does not list " +
                               parsed.databaseName().toStdString());
    facts.companyName = company.Fields("c_Name").toText().trimmed();
    facts.yearFrom = dayOf(company, "c_From");
    facts.yearTo = dayOf(company, "c_To");
  } catch (const db::DbError& error) {
    // Only database errors are reworded here; the missing register row raised above passes through
    // with its own text.
    throw std::runtime_error(std::string("the book cannot be read: ") + error.what());
  }
  return facts;
}

QString typedDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace screentiming
