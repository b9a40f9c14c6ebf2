/*
 * Tests the company row, the company register and the settings row against a database. The company
 * and register procedures are called directly with positional parameter lists, while the settings
 * go through clsGenSetup, whose Save and Load must agree on each field. Several procedures return
 * 0 for success as well as for refusal, so the error text is what tells the two apart. The
 * remaining tests cover settings that cannot be stored, a missing row, an unreachable database and
 * the printer name, which comes from a settings store outside the database.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include "Command.h"
#include "DbError.h"
#include "DbValue.h"
#include "GeneralSchemaDatabase.h"
#include "clsGenSetup.h"
#include "clsSettings.h"

using db::Command;
using db::Value;
using schematest::GeneralSchemaDatabase;

namespace {

// Each test gets its own fixture object and so constructs its own database; error holds the text
// of the latest call only.
class CompanyAndSetup : public ::testing::Test {
protected:
  // Builds the full parameter list that insert and update share, in the order the procedures
  // expect. The dates are day numbers counted from 30 December 1899: 45383 is 1 April 2024 and
  // 45747 is 31 March 2025, one financial year.
  db::Params company(int number, const QString& name, const QString& phone = "0431") {
    return {Value::integer(number), Value::text(name), Value::text(name.toUpper()),
            Value::text(name + " 2024-2025"), Value::text(name.toUpper() + "20242025"),
            Value::text(name), Value::text("Alias"), Value::integer(45383), Value::integer(45747),
            Value::integer(45383), Value::integer(45383), Value::integer(45747), Value::integer(45400),
            Value::integer(45401), Value::text("Add1"), Value::text("Add2"), Value::text("Add3"),
            Value::text("Add4"), Value::text("Add5"), Value::text(phone), Value::text("TIN No."),
            Value::text("33"), Value::text("CST No."), Value::text("44"), Value::text("col_24_001"),
            Value::integer(2), Value::integer(72), Value::text("pw"), Value::boolean(false),
            Value::boolean(true)};
  }
  // Runs one procedure and keeps its error text, since the Command is gone when the function
  // returns.
  int call(const QString& procedure, const db::Params& params) {
    Command command(database.cnn());
    const int result = command.executeValue(procedure, params);
    error = command.SQLError();
    return result;
  }

  GeneralSchemaDatabase database;
  QString error;
};

TEST_F(CompanyAndSetup, CompanyRowRoundTripsWithTheLatestStandingVoucherAsLastEntry) {
  // The insert answers with the company number it was given.
  EXPECT_EQ(call("Stp_GenCompanyInsert", company(7, "Sri Finance")), 7) << error.toStdString();
  Command command(database.cnn());
  auto row = command.executeRecordset("Stp_GenCompanyDisplay", {});
  ASSERT_TRUE(row) << command.SQLError().toStdString();
  const QStringList columns = {
      "c_no", "c_name", "c_mname", "c_selname", "c_selmname", "c_printname", "c_shortname",
      "c_from", "c_yearto", "c_yearfrom", "c_lentry", "c_to", "c_bfrom", "c_add1", "c_add2",
      "c_add3", "c_add4", "c_add5", "c_stpre", "c_st", "c_cst", "c_cstpre", "c_ph1", "c_file",
      "c_mainversion", "c_version", "c_pass", "c_group", "c_hide"};
  QStringList names;
  for (int i = 0; i < row->fieldCount(); ++i) names << row->fieldInfo(i).name;
  // The list is compared as a whole, so a column that is added, renamed or moved fails the test.
  EXPECT_EQ(names, columns);
  EXPECT_EQ(row->Fields("C_Name").toText(), "Sri Finance");
  EXPECT_EQ(row->Fields("C_lEntry").toInt(), 0) << "no voucher: not the stored 45401";
  EXPECT_TRUE(row->Fields("C_Hide").toBool());

  // The cancelled voucher has the later date, so a plain maximum over all vouchers would give
  // 45600 instead of 45500.
  database.exec("INSERT INTO AccVoucher_Master (Vch_Date, Vch_Cancel) VALUES (45500, false), (45600, true)");
  row = command.executeRecordset("Stp_GenCompanyDisplay", {});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Fields("C_lEntry").toInt(), 45500) << "a cancelled voucher never counts";

  // A successful update returns 0, just like the refused one for company 8 below; only the empty
  // error text shows that it worked.
  EXPECT_EQ(call("Stp_GenCompanyUpdate", company(7, "Sri Lakshmi Finance")), 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(database.query("SELECT C_Name FROM GenCompany").cell(0, 0).toString(), "Sri Lakshmi Finance");
  EXPECT_EQ(call("Stp_GenCompanyUpdate", company(8, "Other")), 0);
  EXPECT_EQ(error, "No Company Found..");
  EXPECT_EQ(database.count("GenCompany WHERE C_Name = 'Other'"), 0);
}

// The register procedures act on the table Company of the database they run in; here a
// register table stands beside the general part.
TEST_F(CompanyAndSetup, NextAndValidCompanyNumbers) {
  // The table text is read from the Qt resources linked into the program, so the test uses the
  // register's own definition.
  QFile table(":/genschema/register/Company.sql");
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  database.exec(QString::fromUtf8(table.readAll()));
  // The number offered comes back as the first output value; the result itself is 0.
  const auto nextNumber = [&] {
    Command command(database.cnn());
    EXPECT_EQ(command.executeValue("Stp_NextCompNo", {}), 0) << command.SQLError().toStdString();
    return command.outValues().at(0).toInt();
  };
  EXPECT_EQ(nextNumber(), 1);
  // The lowest gap is offered, not the number after the highest: with 1, 2 and 4 taken the answer
  // is 3.
  database.exec("INSERT INTO Company (c_No) VALUES (1), (2), (4)");
  EXPECT_EQ(nextNumber(), 3);
  // Fills the rest up to 100. Number 4 is left out because it is already there.
  database.exec("INSERT INTO Company (c_No) SELECT n FROM generate_series(3, 100) n WHERE n <> 4");
  EXPECT_EQ(nextNumber(), 101) << "100 is taken, so it is not offered";

  // Here 1 means that the number is free; a taken number gives 0 and a text.
  EXPECT_EQ(call("Stp_ValidCompNo", {Value::integer(101)}), 1);
  EXPECT_EQ(error, "");
  EXPECT_EQ(call("Stp_ValidCompNo", {Value::integer(4)}), 0);
  EXPECT_EQ(error, "Comp No. Already Exists..");

  // The register takes a different, shorter parameter list than the company row, so company()
  // cannot be reused.
  const auto registerRow = [](int number) {
    return db::Params{
        Value::integer(number), Value::text("New"), Value::text("NEW"), Value::text("New 2024"),
        Value::text("NEW2024"), Value::text("New"), Value::text("N"), Value::integer(45383),
        Value::integer(45747), Value::integer(45383), Value::text("Add1"), Value::text("Add2"),
        Value::text("Add3"), Value::text("Add4"), Value::text("Add5"),
        Value::text("0431-2345678-9012-3456789"), Value::text("TIN No."), Value::text("33"),
        Value::text("CST No."), Value::text("44"), Value::text("col_24_101"), Value::integer(72),
        Value::text("pw"), Value::boolean(false), Value::boolean(false), Value::text("")};
  };
  // Unlike Stp_GenCompanyInsert, this insert returns 0 on success and not the number. The phone
  // passed has 25 characters, of which the check below expects the first 20.
  EXPECT_EQ(call("Stp_CompanyInsert", registerRow(101)), 0) << error.toStdString();
  EXPECT_EQ(error, "");
  EXPECT_EQ(database.query("SELECT c_Ph1 FROM Company WHERE c_No = 101").cell(0, 0).toString(),
            "0431-2345678-9012-34") << "the phone keeps its first 20 characters";
  EXPECT_EQ(call("Stp_CompanyUpdate", registerRow(500)), 0);
  EXPECT_EQ(error, "No Company Found..");
}

TEST_F(CompanyAndSetup, SettingsRowSavesAndLoads) {
  // Nearly every setter gets a value unlike a fresh row's, so that a field lost by Save or Load
  // shows in the comparison.
  clsGenSetup setup;
  setup.setCurrencySymbol("Rs.");
  setup.setFormalName("Rupees");
  setup.setDateFormat(2);
  setup.setDateSeparator("/");
  setup.setNumberFormat(1);
  setup.setLastEntryDt(true);
  setup.setDaysForBackDt(3);
  setup.setLockedUpto(45400);
  setup.setPrintGraphic(true);
  setup.setPrintLanguage(1);
  setup.setFontName("Latha");
  setup.setCompanyLogo("/home/logo.bmp");
  // Row number 0 stores a new row; the result 1 is the success value, and a refused save gives 0.
  EXPECT_EQ(setup.Save(database.cnn(), 0), 1) << setup.SQLError().toStdString();
  EXPECT_EQ(setup.SQLError(), "");

  // A second object is loaded, so the values compared must have come through the database.
  clsGenSetup loaded;
  ASSERT_TRUE(loaded.Load(database.cnn()));
  EXPECT_EQ(loaded.RecordsAffected(), "1");
  EXPECT_EQ(loaded.CurrencySymbol(), "Rs.");
  EXPECT_EQ(loaded.FormalName(), "Rupees");
  EXPECT_EQ(loaded.DateFormat(), 2);
  EXPECT_EQ(loaded.DateSeparator(), "/");
  EXPECT_EQ(loaded.NumberFormat(), 1);
  // Number format 1 groups the digits in threes; format 0, tested below, groups them in twos above
  // the last three.
  EXPECT_EQ(loaded.NumberFormatStr(), "99999,999,999.99");
  EXPECT_TRUE(loaded.LastEntryDt());
  EXPECT_EQ(loaded.DaysForBackDt(), 3);
  EXPECT_EQ(loaded.LockedUpto(), 45400);
  EXPECT_TRUE(loaded.PrintGraphic());
  EXPECT_EQ(loaded.PrintLanguage(), 1);
  EXPECT_EQ(loaded.FontName(), "Latha");
  EXPECT_EQ(loaded.CompanyLogo(), "/home/logo.bmp");

  loaded.setNumberFormat(0);
  EXPECT_EQ(loaded.NumberFormatStr(), "9999,99,99,999.99");
  // Saving with row number 1 alters the existing row, which is why the table still holds one row
  // afterwards.
  EXPECT_EQ(loaded.Save(database.cnn(), 1), 1);
  EXPECT_EQ(database.count("GenSetup"), 1);
  EXPECT_EQ(database.query("SELECT NumberFormat FROM GenSetup").cell(0, 0).toInt(), 0);
}

TEST_F(CompanyAndSetup, SettingsThatCannotBeStoredChangeNothing) {
  clsGenSetup setup;
  setup.setCurrencySymbol("Rs.");
  ASSERT_EQ(setup.Save(database.cnn(), 0), 1);
  // The whole row is cast to text, so one comparison covers every column.
  const QString before = database.query("SELECT s::text FROM GenSetup s").cell(0, 0).toString();

  // The first two cases fail on the length of one value with a valid row number; the third has
  // valid values but names row 2, which does not exist.
  const struct {
    const char* what;
    QString currency;
    QString logo;
    int row;
  } cases[] = {
      {"currency symbol of 6 characters", "Rupees", "", 1},
      {"logo path of 201 characters", "Rs.", QString(201, 'x'), 1},
      {"a row that does not exist", "Rs.", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object for each case keeps values and errors of the previous one out of the check.
    clsGenSetup changed;
    changed.setCurrencySymbol(c.currency);
    changed.setCompanyLogo(c.logo);
    EXPECT_EQ(changed.Save(database.cnn(), c.row), 0);
    EXPECT_FALSE(changed.SQLError().isEmpty());
  }
  clsGenSetup tooWide;
  tooWide.setDateFormat(256);
  // A value too large for its parameter type raises an exception instead of returning 0 with an
  // error text, so it is tested apart from the cases above.
  EXPECT_THROW(tooWide.Save(database.cnn(), 1), db::ValueOverflow);
  EXPECT_EQ(database.query("SELECT s::text FROM GenSetup s").cell(0, 0).toString(), before);
  EXPECT_EQ(database.count("GenSetup"), 1);
}

TEST_F(CompanyAndSetup, LoadingWithoutARowChangesNothing) {
  clsGenSetup setup;
  // This value marks the object: a Load that finds no row must leave it as it was.
  setup.setCurrencySymbol("$");
  EXPECT_FALSE(setup.Load(database.cnn()));
  EXPECT_EQ(setup.CurrencySymbol(), "$");
  EXPECT_EQ(setup.RecordsAffected(), "0");
  // A missing row is an ordinary false, but a database that cannot be reached is thrown as
  // DbError. Callers have to handle both.
  EXPECT_THROW(setup.Load(testsupport::serverConnectionString("no_such_company_db")), db::DbError);
}

TEST_F(CompanyAndSetup, LoadReadsThePrinterFromTheSettingsStore) {
  QTemporaryDir home;
  // Points the settings store at a temporary directory, so the variable must be set before
  // SaveValue writes and Load reads.
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  ASSERT_TRUE(clsSettings::SaveValue("ZavCol", "Printer", "PrinterName", "Office Laser"));
  clsGenSetup setup;
  // Load returns true only if a settings row exists, so one is stored first even though the
  // printer name is not part of it.
  setup.Save(database.cnn(), 0);
  EXPECT_TRUE(setup.Load(database.cnn()));
  EXPECT_EQ(setup.PrinterName(), "Office Laser");
  // The environment belongs to the whole process, so the variable is removed for the tests that
  // follow.
  qunsetenv("ZAVCOL_HOME");
}

}  // namespace
