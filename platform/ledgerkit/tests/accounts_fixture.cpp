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
  const bool ok = tables.CreateTables(cnn) && steps.CreateViews(cnn) &&
                  steps.CreateFunctions(cnn) && steps.CreateProcedures(cnn) &&
                  steps.CreateKeys(cnn) && steps.AddDefaultData(cnn, false);
  error = tables.ErrorText().isEmpty() ? steps.ErrorText() : tables.ErrorText();
  return ok;
}

// Built once per test binary, then copied for every test.
AccountsDatabase::AccountsDatabase()
    : ScratchDatabase(QStringLiteral("accounts"),
                      [](const QString& cnn) {
                        db::Connection connection;
                        connection.open(cnn);
                        connection.executeScript(generalStub());
                        QString error;
                        if (buildAccountsPart(cnn, error)) return QString();
                        return error.isEmpty() ? QStringLiteral("schema build failed") : error;
                      }),
      cnn_(connectionString()) {}

}  // namespace ledgerkit_test
