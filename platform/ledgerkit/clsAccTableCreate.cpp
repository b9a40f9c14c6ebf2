/*
 * Builds the accounts part of a company database by running SQL texts held as resources and by
 * handing lists of keys, checks and columns to shared helpers. The members work through
 * basekit::runSchemaStep and give errorText_ to it for the message. CreateTables has to come
 * before CreateKeys, whose lists name columns of those tables, and AddBranchDefaults needs its
 * stored function in the database. One description of the two-places checks serves laying,
 * dropping and laying them again. What the checks find stays in the object for the caller to read.
 */
#include "clsAccTableCreate.h"

#include <QStringList>
#include "Connection.h"
#include "row_version.h"
#include "unique_keys.h"
#include "cents_checks.h"
#include "letter_checks.h"
#include "schema_step.h"

namespace {
// The leading colon makes this a Qt resource path, so the scripts come from the program's
// resources and not from a folder on disk.
const QString SqlFolder = QStringLiteral(":/ledgerkit/sql/");
}  // namespace

bool clsAccTableCreate::runTexts(const QString& cnn, const QStringList& files) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    for (const QString& file : files) connection.executeScript(basekit::schemaText(SqlFolder, file));
  });
}

bool clsAccTableCreate::CreateTables(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("tables.sql")});
}

bool clsAccTableCreate::CreateViews(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("views.sql")});
}

// The key rule is laid only after functions.sql went through, because && stops at the first false;
// either call can leave its text in errorText_.
bool clsAccTableCreate::CreateFunctions(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("functions.sql")}) && basekit::layKeyRule(cnn, errorText_);
}

// All ten texts go into a single step, so a refusal in the last one also takes back the nine
// before it.
bool clsAccTableCreate::CreateProcedures(const QString& cnn) {
  return runTexts(cnn, {QStringLiteral("proc_voucher.sql"), QStringLiteral("proc_ledger.sql"),
                        QStringLiteral("proc_group.sql"), QStringLiteral("proc_area.sql"),
                        QStringLiteral("proc_series.sql"), QStringLiteral("proc_setup.sql"),
                        QStringLiteral("proc_query.sql"), QStringLiteral("proc_report.sql"),
                        QStringLiteral("proc_outstanding.sql"), QStringLiteral("proc_list.sql")});
}

namespace {

// Voucher lines and bills hold amounts to the paisa.
const std::vector<db::CentsCheck>& centsChecks() {
  // A voucher line and a bill, named by their voucher and ledger.
  static const QString voucher = QStringLiteral(
      "(SELECT format('%s %s of %s', y.VchType_Name, m.Vch_No, to_char(date '1899-12-30' + m.Vch_Date, 'DD/MM/YYYY')) "
      "FROM AccVoucher_Master m LEFT JOIN AccVchType_Master y ON y.VchType_Sno = m.VchType_Sno WHERE m.Mas_Sno = t.Mas_Sno)");
  // Like the voucher text above, this subquery reaches the checked row through the alias t, which
  // the query around it must supply. The voucher text turns the stored day number into a date by
  // adding it to 1899-12-30, so 45292 prints as 01/01/2024.
  static const QString ledger = QStringLiteral("(SELECT l.Led_Name FROM AccLedger_Master l WHERE l.Led_Sno = t.Led_Sno)");
  static const std::vector<db::AmountColumn> sides = {{QStringLiteral("Debit"), QStringLiteral("Debit")},
                                                      {QStringLiteral("Credit"), QStringLiteral("Credit")}};
  // The two-argument arg fills %1 and %2 in one pass and leaves the %s marks for the server's
  // format, which prints a null as nothing. A row whose voucher or ledger is missing therefore
  // still gets its line.
  static const std::vector<db::CentsCheck> cents = {
      {QStringLiteral("CK_AccVoucher_Detail_Cents"), QStringLiteral("AccVoucher_Detail"), sides, QStringLiteral("Det_Sno"),
       QStringLiteral("format('%s, %s', %1, %2)").arg(voucher, ledger)},
      {QStringLiteral("CK_AccBillBreak_Detail_Cents"), QStringLiteral("AccBillBreak_Detail"), sides,
       QStringLiteral("Bill_Sno"), QStringLiteral("format('Bill %s of %s, %s', t.Ref_Name, %1, %2)").arg(voucher, ledger)}};
  return cents;
}

}  // namespace

bool clsAccTableCreate::CreateKeys(const QString& cnn) {
  static const std::vector<db::VersionedTable> versioned = {
      {QStringLiteral("AccLedGrp_Master"), {}},
      {QStringLiteral("AccLedger_Master"), {}},
      {QStringLiteral("AccArea_Master"), {}},
      {QStringLiteral("AccVchSeries_Table"), {}},
      {QStringLiteral("AccVoucher_Master"), {}}};
  // The two alias keys carry a condition that leaves blank aliases out, so many ledgers may go
  // without one while two equal aliases are refused. Area names are unique within a branch, so the
  // same name can stand in branch 1 and in branch 2; series names are unique within a voucher type
  // and branch.
  static const std::vector<db::UniqueKey> keys = {
      {QStringLiteral("UX_AccLedGrp_Master_Name"), QStringLiteral("AccLedGrp_Master"), QStringLiteral("Led_GrpmName"), {},
       QStringLiteral("Led_GrpSno"), QStringLiteral("Led_GrpName"), QStringLiteral("Ledger Group Name"),
       QStringLiteral("Group Name Already Exists..")},
      {QStringLiteral("UX_AccLedGrp_Master_Alias"), QStringLiteral("AccLedGrp_Master"), QStringLiteral("Led_GrpmAlias"),
       QStringLiteral("Led_GrpmAlias <> ''"), QStringLiteral("Led_GrpSno"), QStringLiteral("Led_GrpAlias"),
       QStringLiteral("Ledger Group Alias"), QStringLiteral("Group Name Already Exists..")},
      {QStringLiteral("UX_AccLedger_Master_Name"), QStringLiteral("AccLedger_Master"), QStringLiteral("Led_mName"), {},
       QStringLiteral("Led_Sno"), QStringLiteral("Led_Name"), QStringLiteral("Ledger Name"),
       QStringLiteral("Ledger Name Already Exists..")},
      {QStringLiteral("UX_AccLedger_Master_Alias"), QStringLiteral("AccLedger_Master"), QStringLiteral("Led_mAlias"),
       QStringLiteral("Led_mAlias <> ''"), QStringLiteral("Led_Sno"), QStringLiteral("Led_Alias"),
       QStringLiteral("Ledger Alias"), QStringLiteral("Ledger Name Already Exists..")},
      {QStringLiteral("UX_AccArea_Master_Name"), QStringLiteral("AccArea_Master"), QStringLiteral("Branch_Sno, Area_mName"),
       {}, QStringLiteral("Area_Sno"), QStringLiteral("Area_Name"), QStringLiteral("Area Name"),
       QStringLiteral("Area Name Already Exists..")},
      {QStringLiteral("UX_AccVchSeries_Table_Name"), QStringLiteral("AccVchSeries_Table"),
       QStringLiteral("VchType_Sno, Branch_Sno, Series_mName"), {}, QStringLiteral("Series_Sno"),
       QStringLiteral("Series_Name"), QStringLiteral("Series Name"), QStringLiteral("Duplicate Series..")}};
  // Names and addresses hold letters of any script.
  std::vector<basekit::LetterColumn> letters = {
      {QStringLiteral("AccLedGrp_Master"), QStringLiteral("Led_GrpName"), 50, QStringLiteral("Group Name")},
      {QStringLiteral("AccLedGrp_Master"), QStringLiteral("Led_GrpAlias"), 50, QStringLiteral("Alias")},
      {QStringLiteral("AccLedger_Master"), QStringLiteral("Led_Name"), 50, QStringLiteral("Ledger Name")},
      {QStringLiteral("AccLedger_Master"), QStringLiteral("Led_PrintName"), 50, QStringLiteral("Print Name")},
      {QStringLiteral("AccLedger_Master"), QStringLiteral("Led_Alias"), 50, QStringLiteral("Alias")},
      {QStringLiteral("AccLedger_Address"), QStringLiteral("Add_PrintName"), 50, QStringLiteral("Print Name")},
      {QStringLiteral("AccLedger_Address"), QStringLiteral("Led_Father"), 50, QStringLiteral("Father's Name")},
      {QStringLiteral("AccLedger_Address"), QStringLiteral("Led_City"), 50, QStringLiteral("City")},
      {QStringLiteral("AccLedger_Address"), QStringLiteral("Contact_Person"), 50, QStringLiteral("Contact Person")},
      {QStringLiteral("AccArea_Master"), QStringLiteral("Area_Name"), 50, QStringLiteral("Area Name")}};
  // The five address lines follow one numbering pattern, so their entries are generated and
  // appended; letters is therefore built anew on each call, unlike the static lists above.
  const auto addressLines = basekit::numberedColumns(QStringLiteral("AccLedger_Address"), QStringLiteral("Led_Add"), 5, 50, QStringLiteral("Address"));
  letters.insert(letters.end(), addressLines.begin(), addressLines.end());
  // Both lists are emptied before the step, so a run that fails early does not go on showing what
  // an earlier run found.
  sharedKeys_.clear();
  finerAmounts_.clear();
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    connection.executeScript(basekit::schemaText(SqlFolder, QStringLiteral("keys.sql")));
    connection.executeScript(basekit::schemaText(SqlFolder, QStringLiteral("sums.sql")));
    db::layRowVersionTriggers(connection, versioned);
    // Both results are stored while the step is still running. Rely on them only after a return of
    // true, since a refusal in a later call can leave them filled.
    sharedKeys_ = db::layUniqueKeys(connection, keys);
    finerAmounts_ = db::layCentsChecks(connection, centsChecks());
    basekit::layLetterChecks(connection, letters);
  });
}

// Takes the same list that laid the checks, so the constraint names match. finerAmounts_ keeps its
// former rows until the checks are laid again.
bool clsAccTableCreate::DropCentsChecks(const QString& cnn) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) { db::dropCentsChecks(connection, centsChecks()); });
}

// Replaces finerAmounts_ with the rows of this run, so the list no longer holds what CreateKeys
// found.
bool clsAccTableCreate::LayCentsChecks(const QString& cnn) {
  finerAmounts_.clear();
  return basekit::runSchemaStep(cnn, errorText_,
                                [&](db::Connection& connection) { finerAmounts_ = db::layCentsChecks(connection, centsChecks()); });
}

// Can be called again without this insert changing the switch: if row 1 was created with inventory
// true, a later call with false finds Setup_Sno 1 there and inserts nothing.
bool clsAccTableCreate::AddDefaultData(const QString& cnn, bool inventory) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    // The options row takes the inventory switch only when this run creates it.
    connection.execute(QStringLiteral("INSERT INTO AccSetup_Table (Setup_Sno, InventoryLink) "
                                      "SELECT 1, $1 WHERE NOT EXISTS "
                                      "(SELECT 1 FROM AccSetup_Table WHERE Setup_Sno = 1)"),
                       {db::Value::boolean(inventory)});
    connection.executeScript(basekit::schemaText(SqlFolder, QStringLiteral("defaults.sql")));
  });
}

bool clsAccTableCreate::AddBranchDefaults(const QString& cnn, int branch) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    connection.execute(QStringLiteral("SELECT Stp_AccAddBranchDefaults($1)"),
                       {db::Value::integer(branch)});
  });
}
