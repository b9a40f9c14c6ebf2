#pragma once
// Tests on the register "ZavCol" and company databases of the test run's server. The register
// name is fixed and the server is shared by every test process, so each test holds a server-
// wide advisory lock for its whole run and starts from a server without a register or any
// company database.
#include <memory>
#include <gtest/gtest.h>
#include <QStringList>
#include "Recordset.h"
#include "ScriptedPrompts.h"
#include "company_sandbox.h"

// A book stored before money was held to two places: a device's collection of 90.123 on loan
// T12 (1000) of party P1 ("Asha", ledger 21) in a receipt line, its receipt R5 of 03/06/2024 and
// its voucher line. It leaves the loan 909.877 to pay.
extern const char* const FinerAmountsBook;

class CompanyTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A statement on a database of the server (the register "zavcol", a company "col_24_001").
  db::Recordset query(const QString& database, const QString& sql, const db::Params& params = {});
  void exec(const QString& database, const QString& sql);
  bool databaseExists(const QString& database);
  // The single value of a one-row, one-column query.
  QVariant value(const QString& database, const QString& sql);

  // A register row with no company database behind it, for lists.
  void addRegisterRow(int number, const QString& name, bool hide = false, bool group = false);

  // A fresh company record numbered compNo, starting on 1 April of year, ready to save.
  static void fillCompany(class clsGenCompany& company, int compNo, int year, const QString& name);

  testsupport::ScopedPrompts prompts;

private:
  std::unique_ptr<CompanySandbox> sandbox_;
};
