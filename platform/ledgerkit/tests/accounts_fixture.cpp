#include "accounts_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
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

AccountsDatabase::AccountsDatabase() : cnn_(connectionString()) {
  exec(generalStub());
  QString error;
  EXPECT_TRUE(buildAccountsPart(cnn_, error)) << error.toStdString();
}

QString AccountsDatabase::value(const QString& sql, const db::Params& params) const {
  db::Recordset rows = query(sql, params);
  if (rows.RecordCount() == 0) return {};
  rows.MoveFirst();
  return rows.Fields(0).toText();
}

int AccountsDatabase::intValue(const QString& sql, const db::Params& params) const {
  return value(sql, params).toInt();
}

}  // namespace ledgerkit_test
