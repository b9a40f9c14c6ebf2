/*
 * Gives each test a sandbox on the shared server and short helpers to run SQL on a database chosen
 * by name. SetUp creates the sandbox and TearDown destroys it, so databaseExists, which asks
 * through the sandbox's own server connection, works between the two. query and exec open a
 * connection of their own on each call, and value is built on query. The script at the end
 * supplies a ready set of linked loan, receipt and voucher rows.
 */
#include "company_fixture.h"

#include "TestDatabase.h"
#include "company_versions.h"

void CompanyTest::SetUp() { sandbox_ = std::make_unique<CompanySandbox>(); }

void CompanyTest::TearDown() { sandbox_.reset(); }

// Temporary tables, session settings and open transactions do not carry over from one call to the
// next, since each has its own connection.
db::Recordset CompanyTest::query(const QString& database, const QString& sql, const db::Params& params) {
  db::Connection connection;
  connection.open(testsupport::serverConnectionString(database));
  return connection.execute(sql, params);
}

void CompanyTest::exec(const QString& database, const QString& sql) {
  db::Connection connection;
  connection.open(testsupport::serverConnectionString(database));
  connection.executeScript(sql);
}

// The comparison with datname is case-sensitive, so pass the name as PostgreSQL stores it:
// "zavcol", not "ZavCol".
bool CompanyTest::databaseExists(const QString& database) {
  return sandbox_->server().execute("SELECT 1 FROM pg_database WHERE datname = $1", {db::Value::text(database)}).RecordCount() > 0;
}

// A wrong row count marks the test failed but does not stop it. No row gives an invalid QVariant;
// with several, the first row's first column is returned.
QVariant CompanyTest::value(const QString& database, const QString& sql) {
  db::Recordset rows = query(database, sql);
  EXPECT_EQ(rows.RecordCount(), 1) << sql.toStdString();
  if (rows.RecordCount() == 0) return {};
  rows.MoveFirst();
  return rows.Fields(0).value();
}

// The register must already exist. The file name takes the number without padding, so 7 gives
// Col_24_7, and the fixed dates span 1 April 2024 to 31 March 2025.
void CompanyTest::addRegisterRow(int number, const QString& name, bool hide, bool group) {
  query("zavcol",
        "INSERT INTO Company (c_No, c_Name, c_mName, c_From, c_To, c_File, c_MainVersion, c_Hide, c_Group) "
        "VALUES ($1, $2, upper($2), 45383, 45747, 'Col_24_' || $1, $5, $3, $4)",
        {db::Value::integer(number), db::Value::text(name), db::Value::boolean(hide), db::Value::boolean(group),
         db::Value::integer(company::MainVersion)});
}

void CompanyTest::fillCompany(clsGenCompany& company, int compNo, int year, const QString& name) {
  fillSandboxCompany(company, compNo, year, name);
}

// The three Cents constraints go first, because 90.123 has more than two decimals. After that,
// rows come before those that refer to them: ledger 21, the party, voucher 35 with its line, the
// loan, then the receipt pointing back to voucher 35. The series numbers are looked up by voucher
// type, so the company must already have series for types 12 and 13.
const char* const FinerAmountsBook = R"(
ALTER TABLE ColLoanReceipt_Detail DROP CONSTRAINT CK_ColLoanReceipt_Detail_Cents;
ALTER TABLE ColLoanReceipt_Master DROP CONSTRAINT CK_ColLoanReceipt_Master_Cents;
ALTER TABLE AccVoucher_Detail DROP CONSTRAINT CK_AccVoucher_Detail_Cents;
INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_GrpSno) VALUES (21, 'Asha', 'ASHA', 31);
INSERT INTO ColPartyMaster (Party_Sno, Party_ID, Party_mID, Party_LedSno, Party_BranchSno, Party_GroupSno)
  VALUES (1, 'P1', 'P1', 21, 1, 1);
INSERT INTO AccVoucher_Master (Mas_Sno, VchType_Sno, Series_Sno, Branch_Sno, Vch_No, Vch_No1, Vch_Date, Ref_No, User_Sno)
  SELECT 35, 13, min(Series_Sno), 1, 'R5', 'R5', 45446, 1, 1 FROM AccVchSeries_Table WHERE VchType_Sno = 13;
INSERT INTO AccVoucher_Detail (Det_Sno, Mas_Sno, RowNo, Led_Sno, Debit, Credit) VALUES (41, 35, 1, 21, 0, 90.123);
INSERT INTO ColLoanPayment (Loan_Sno, Loan_SeriesSno, Loan_Serial, Loan_EntryType, Loan_LedType, Loan_PartySno,
                            Loan_Amount, Loan_PaidBy, Loan_AgentSno, Loan_VchSno, Loan_BranchSno)
  SELECT 1, min(Series_Sno), 'T12', 1, 1, 1, 1000, 2, 21, 0, 1 FROM AccVchSeries_Table WHERE VchType_Sno = 12;
INSERT INTO ColLoanReceipt_Master (Mas_Sno, Rcpt_SeriesSno, Rcpt_Date, Rcpt_AgentSno, Rcpt_Total, Rcpt_VchSno,
                                   Rcpt_UserSno, Rcpt_BranchSno)
  SELECT 1, min(Series_Sno), 45446, 21, 90.123, 35, 1, 1 FROM AccVchSeries_Table WHERE VchType_Sno = 13;
INSERT INTO ColLoanReceipt_Detail (Det_Sno, Mas_Sno, Loan_Sno, Rcpt_Amount, Rcpt_RefNo) VALUES (1, 1, 1, 90.123, 'B37');
)";
