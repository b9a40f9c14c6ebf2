#include "loan_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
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
  bool ok = accounts.CreateTables(cnn) && loanTables.CreateTBL(cnn) &&
            accounts.CreateViews(cnn) && accounts.CreateFunctions(cnn) &&
            accounts.CreateProcedures(cnn) && accounts.CreateKeys(cnn) &&
            accounts.AddDefaultData(cnn, false) && loan.CreateVI(cnn) && loan.CreateUDF(cnn) &&
            loan.CreateSTP(cnn) && loan.CreateTRI(cnn) && loan.CreateIDX(cnn);
  for (const QString* text : {&accounts.ErrorText(), &loanTables.ErrorText(), &loan.ErrorText()}) {
    if (!text->isEmpty()) error = *text;
  }
  return ok;
}

LoanDatabase::LoanDatabase() : cnn_(connectionString()) {
  exec(generalStub());
  QString error;
  EXPECT_TRUE(buildAccountsAndLoanParts(cnn_, error)) << error.toStdString();
}

QString LoanDatabase::value(const QString& sql, const db::Params& params) const {
  db::Recordset rows = query(sql, params);
  if (rows.RecordCount() == 0) return {};
  rows.MoveFirst();
  return rows.Fields(0).toText();
}

int LoanDatabase::intValue(const QString& sql, const db::Params& params) const {
  return value(sql, params).toInt();
}

}  // namespace collection_test
