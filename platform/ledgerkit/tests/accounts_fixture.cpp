/*
 * Builds the scratch databases the accounts tests run on: a stub script first, then the schema
 * steps, and for the report book its postings on top. The builders answer with a text, and an
 * empty one means success. Each constructor hands its builder to ScratchDatabase and then keeps
 * the connection string of its own copy.
 */
#include "accounts_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include "Connection.h"
#include "clsAccTableCreate.h"

namespace ledgerkit_test {

namespace {

QString generalStub() {
  QFile file(QStringLiteral(LEDGERKIT_TEST_DIR "/general_stub.sql"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

bool buildAccountsPart(const QString& cnn, QString& error) {
  clsAccTableCreate tables;
  clsAccTableCreate steps;
  // The && chain stops at the first step that fails, so views are not attempted without their
  // tables.
  const bool ok = tables.CreateTables(cnn) && steps.CreateViews(cnn) &&
                  steps.CreateFunctions(cnn) && steps.CreateProcedures(cnn) &&
                  steps.CreateKeys(cnn) && steps.AddDefaultData(cnn, false);
  error = tables.ErrorText().isEmpty() ? steps.ErrorText() : tables.ErrorText();
  return ok;
}

namespace {

QString buildAccountsDatabase(const QString& cnn) {
  db::Connection connection;
  connection.open(cnn);
  connection.executeScript(generalStub());
  QString error;
  if (buildAccountsPart(cnn, error)) return QString();
  // A failure without a text still needs one here, because an empty answer would count as success.
  return error.isEmpty() ? QStringLiteral("schema build failed") : error;
}

// The keys of the book's masters, found by name in a copy.
ReportBook bookKeys(const QString& cnn) {
  db::Connection connection;
  connection.open(cnn);
  auto key = [&](const char* sql, const char* name) {
    return connection.execute(QString::fromLatin1(sql), {db::Value::text(QString::fromLatin1(name))})
        .cell(0, 0)
        .toInt();
  };
  const char* ledger = "SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = $1";
  ReportBook book;
  book.tradeDebtors = key("SELECT Led_GrpSno FROM AccLedGrp_Master WHERE Led_GrpName = $1", "Trade Debtors");
  book.customer = key(ledger, "Customer A");
  book.supplier = key(ledger, "Supplier B");
  book.bank = key(ledger, "City Bank");
  book.rent = key(ledger, "Rent");
  book.sales = key(ledger, "Sales");
  book.capital = key(ledger, "Capital");
  book.difference = key(ledger, "Round Off Difference");
  // The cancelled voucher has no name to look up, so its remark serves; it must stay equal to the
  // text Poster::remove gives when it cancels.
  book.cancelled = key("SELECT Mas_Sno FROM AccVoucher_Master WHERE Vch_Cancel AND Vch_CRemarks = $1",
                       "entered twice");
  return book;
}

}  // namespace

// Built once per test binary, then copied for every test.
AccountsDatabase::AccountsDatabase()
    : ScratchDatabase(QStringLiteral("accounts"), buildAccountsDatabase),
      cnn_(connectionString()) {}

// The keys posted by the builder are dropped with its local book and read back by name. cnn_ is
// declared before book_, so it is ready when bookKeys uses it.
ReportBookDatabase::ReportBookDatabase()
    : ScratchDatabase(QStringLiteral("report_book"),
                      [](const QString& cnn) {
                        QString error = buildAccountsDatabase(cnn);
                        ReportBook book;
                        if (error.isEmpty() && !postReportBook(cnn, book, error) && error.isEmpty())
                          error = QStringLiteral("report book refused");
                        return error;
                      }),
      cnn_(connectionString()),
      book_(bookKeys(cnn_)) {}

}  // namespace ledgerkit_test
