/*
 * Builds the loan part of a company database from SQL texts held as resources and from lists of
 * rules written here. The steps for tables, procedures, functions, views and triggers pass text
 * names to runTexts, which runs them on one connection. CreateIDX runs keys.sql and then lays row
 * versions, unique keys, amount checks and letter checks out of its own lists. Those rules name
 * loan tables and columns, so the tables have to stand before CreateIDX is called. Each step
 * leaves its failure in errorText_.
 */
#include "clsColTableCreate.h"

#include <QStringList>
#include "Connection.h"
#include "cents_checks.h"
#include "letter_checks.h"
#include "row_version.h"
#include "unique_keys.h"
#include "loan_schema_objects.h"
#include "schema_step.h"

namespace {
// The leading colon makes this a path in Qt's resource system, so the texts are found inside the
// program and not on the disk.
const QString SqlFolder = QStringLiteral(":/collection/sql/");
}  // namespace

// The whole list is one schema step, so when a later text fails the earlier ones do not stay
// applied either. The texts run in list order: one that uses an object of another has to come
// after it.
bool clsColTableCreate::runTexts(const QString& cnn, const QStringList& paths) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    for (const QString& path : paths) connection.executeScript(basekit::schemaText(SqlFolder, path));
  });
}

// The tables come out bare; keys, defaults and relations are added by CreateIDX, which therefore
// has to follow.
bool clsColTableCreate::CreateTBL(const QString& strConnect) {
  return runTexts(strConnect, {QStringLiteral("tables.sql")});
}

// The static lists are built at the first call and then reused, which is right because nothing in
// them depends on the connection.
bool clsColTableCreate::CreateIDX(const QString& strConnect) {
  // A loan's received amount and last receipt day are kept by the receipts' triggers: no change
  // of the loan itself.
  static const std::vector<db::VersionedTable> versioned = {
      {QStringLiteral("ColGroupMaster"), {}},
      {QStringLiteral("ColLoanPayment"),
       QStringLiteral("OLD.Loan_RcptAmt = NEW.Loan_RcptAmt AND OLD.Loan_LastRcptDate = NEW.Loan_LastRcptDate")},
      {QStringLiteral("ColLoanReceipt_Master"), {}},
      {QStringLiteral("ColLoanSetup"), {}},
      {QStringLiteral("ColPartyMaster"), {}}};
  // An empty party ID or group code is not tested by the screens, so it is no key either.
  static const std::vector<db::UniqueKey> keys = {
      {QStringLiteral("UX_ColPartyMaster_ID"), QStringLiteral("ColPartyMaster"),
       QStringLiteral("Party_BranchSno, Party_mID"), QStringLiteral("Party_mID <> ''"), QStringLiteral("Party_Sno"),
       QStringLiteral("Party_ID"), QStringLiteral("Party ID"), QStringLiteral("Party ID Alerady Exists..")},
      {QStringLiteral("UX_ColGroupMaster_Name"), QStringLiteral("ColGroupMaster"), QStringLiteral("Group_mName"), {},
       QStringLiteral("Group_Sno"), QStringLiteral("Group_Name"), QStringLiteral("Group Name"),
       QStringLiteral("Name Already Exists..")},
      {QStringLiteral("UX_ColGroupMaster_Code"), QStringLiteral("ColGroupMaster"), QStringLiteral("Group_mCode"),
       QStringLiteral("Group_mCode <> ''"), QStringLiteral("Group_Sno"), QStringLiteral("Group_Code"),
       QStringLiteral("Group Code"), QStringLiteral("Code Already Exists..")}};
  // Amounts a person or a device gave; a loan's received amount is the sum of its receipts' lines.
  static const QString day = QStringLiteral("to_char(date '1899-12-30' + %1, 'DD/MM/YYYY')");
  // The last member of each entry is an SQL expression that words one row for the user, for
  // example Loan 17 of 31/12/1899. The day column is put into the day text first, a stored 1
  // giving 31/12/1899, and the result then takes the %1 place of the format call. QString::arg
  // replaces numbered places only, so the %s marks reach the server untouched.
  static const std::vector<db::CentsCheck> cents = {
      {QStringLiteral("CK_ColLoanReceipt_Detail_Cents"), QStringLiteral("ColLoanReceipt_Detail"),
       {{QStringLiteral("Rcpt_Amount"), QStringLiteral("Amount")},
        {QStringLiteral("Rcpt_Default"), QStringLiteral("Default")},
        {QStringLiteral("Rcpt_Less"), QStringLiteral("Add/Less")}},
       QStringLiteral("Det_Sno"),
       QStringLiteral("format('Receipt %s of %s, Loan %s', "
                      "(SELECT v.Vch_No FROM ColLoanReceipt_Master m JOIN AccVoucher_Master v ON v.Mas_Sno = m.Rcpt_VchSno "
                      "WHERE m.Mas_Sno = t.Mas_Sno), "
                      "(SELECT %1 FROM ColLoanReceipt_Master m WHERE m.Mas_Sno = t.Mas_Sno), "
                      "(SELECT l.Loan_Serial FROM ColLoanPayment l WHERE l.Loan_Sno = t.Loan_Sno))")
           .arg(day.arg(QStringLiteral("m.Rcpt_Date")))},
      {QStringLiteral("CK_ColLoanReceipt_Master_Cents"), QStringLiteral("ColLoanReceipt_Master"),
       {{QStringLiteral("Rcpt_ExcessAmt"), QStringLiteral("Excess")}, {QStringLiteral("Rcpt_Total"), QStringLiteral("Total")}},
       QStringLiteral("Mas_Sno"),
       QStringLiteral("format('Receipt %s of %s', (SELECT v.Vch_No FROM AccVoucher_Master v WHERE v.Mas_Sno = t.Rcpt_VchSno), %1)")
           .arg(day.arg(QStringLiteral("t.Rcpt_Date")))},
      {QStringLiteral("CK_ColLoanPayment_Cents"), QStringLiteral("ColLoanPayment"),
       {{QStringLiteral("Loan_Amount"), QStringLiteral("Amount")},
        {QStringLiteral("Loan_Interest"), QStringLiteral("Interest")},
        {QStringLiteral("Loan_RcvdAmt"), QStringLiteral("Received before")},
        {QStringLiteral("Loan_DocChg"), QStringLiteral("Document Charge")},
        {QStringLiteral("Loan_DueAmt"), QStringLiteral("Due Amount")}},
       QStringLiteral("Loan_Sno"), QStringLiteral("format('Loan %s of %s', t.Loan_Serial, %1)").arg(day.arg(QStringLiteral("t.Loan_Date")))}};
  // Names and addresses hold letters of any script.
  std::vector<basekit::LetterColumn> letters = {
      {QStringLiteral("ColGroupMaster"), QStringLiteral("Group_Name"), 50, QStringLiteral("Group Name")},
      {QStringLiteral("ColGroupMaster"), QStringLiteral("Group_PrintName"), 50, QStringLiteral("Print Name")},
      {QStringLiteral("ColGroupMaster"), QStringLiteral("Group_Contact"), 50, QStringLiteral("Contact Person")},
      {QStringLiteral("ColPartyMaster"), QStringLiteral("Party_Grnt"), 50, QStringLiteral("Guarantor")}};
  // The five address lines are appended to the list at run time. That is why letters is not static
  // like the lists above: a static one would grow by five more entries at every call.
  const auto addressLines = basekit::numberedColumns(QStringLiteral("ColGroupMaster"), QStringLiteral("Group_Address"), 5, 50, QStringLiteral("Address"));
  letters.insert(letters.end(), addressLines.begin(), addressLines.end());
  // Emptied before the step, so a run that fails early does not show the findings of the previous
  // call as its own.
  sharedKeys_.clear();
  finerAmounts_.clear();
  // All five parts share one step. What the unique keys and the amount checks find is kept in the
  // members, for the caller to read through SharedKeys and FinerAmounts after the call.
  return basekit::runSchemaStep(strConnect, errorText_, [&](db::Connection& connection) {
    connection.executeScript(basekit::schemaText(SqlFolder, QStringLiteral("keys.sql")));
    db::layRowVersionTriggers(connection, versioned);
    sharedKeys_ = db::layUniqueKeys(connection, keys);
    finerAmounts_ = db::layCentsChecks(connection, cents);
    basekit::layLetterChecks(connection, letters);
  });
}

// The list of texts comes from collection::objectTexts, so a further procedure is entered there
// and needs no change here.
bool clsColTableCreate::CreateSTP(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Procedure));
}

// The key rule is laid only after the functions went in; when either fails the answer is false and
// errorText_ was handed to both.
bool clsColTableCreate::CreateUDF(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Function)) &&
         basekit::layKeyRule(strConnect, errorText_);
}

bool clsColTableCreate::CreateVI(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::View));
}

// The row version triggers are not part of this step: CreateIDX lays them from its own list.
bool clsColTableCreate::CreateTRI(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Trigger));
}
