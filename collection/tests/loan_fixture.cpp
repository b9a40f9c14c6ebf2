/*
 * Prepares the database that the loan tests run on. The constructor hands ScratchDatabase a build
 * callback, which runs the general stub script and then the accounts and loan steps, and reports
 * its outcome as text. The connection string is stored after the base class is constructed,
 * because it comes from the base.
 */
#include "loan_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include "Connection.h"
#include "clsAccTableCreate.h"
#include "clsColTableCreate.h"

namespace collection_test {

namespace {

QString generalStub() {
  QFile file(QStringLiteral(COLLECTION_TEST_DIR "/general_stub.sql"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

bool buildAccountsAndLoanParts(const QString& cnn, QString& error) {
  clsAccTableCreate accounts;
  clsColTableCreate loanTables;
  clsColTableCreate loan;
  // The order matters and && stops at the first step that fails, so later steps never run on a
  // half-built schema.
  bool ok = accounts.CreateTables(cnn) && loanTables.CreateTBL(cnn) &&
            accounts.CreateViews(cnn) && accounts.CreateFunctions(cnn) &&
            accounts.CreateProcedures(cnn) && accounts.CreateKeys(cnn) &&
            accounts.AddDefaultData(cnn, false) && loan.CreateVI(cnn) && loan.CreateUDF(cnn) &&
            loan.CreateSTP(cnn) && loan.CreateTRI(cnn) && loan.CreateIDX(cnn);
  // The failing step may belong to any of the three builders. When none has a text, error stays as
  // the caller passed it.
  for (const QString* text : {&accounts.ErrorText(), &loanTables.ErrorText(), &loan.ErrorText()}) {
    if (!text->isEmpty()) error = *text;
  }
  return ok;
}

// Built once per test binary, then copied for every test.
LoanDatabase::LoanDatabase()
    : ScratchDatabase(QStringLiteral("loan"),
                      [](const QString& cnn) {
                        db::Connection connection;
                        connection.open(cnn);
                        connection.executeScript(generalStub());
                        QString error;
                        // An empty string means success here, so a failure without a text needs
                        // the fixed message to be noticed.
                        if (buildAccountsAndLoanParts(cnn, error)) return QString();
                        return error.isEmpty() ? QStringLiteral("schema build failed") : error;
                      }),
      cnn_(connectionString()) {}

}  // namespace collection_test
