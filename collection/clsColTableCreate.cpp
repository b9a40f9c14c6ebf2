#include "clsColTableCreate.h"

#include <QStringList>
#include "Connection.h"
#include "row_version.h"
#include "unique_keys.h"
#include "loan_schema_objects.h"
#include "schema_step.h"

namespace {
const QString SqlFolder = QStringLiteral(":/collection/sql/");
}  // namespace

bool clsColTableCreate::runTexts(const QString& cnn, const QStringList& paths) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    for (const QString& path : paths) connection.executeScript(basekit::schemaText(SqlFolder, path));
  });
}

bool clsColTableCreate::CreateTBL(const QString& strConnect) {
  return runTexts(strConnect, {QStringLiteral("tables.sql")});
}

bool clsColTableCreate::CreateIDX(const QString& strConnect) {
  // A loan's received amount is kept by the receipts' trigger: no change of the loan itself.
  static const std::vector<db::VersionedTable> versioned = {
      {QStringLiteral("ColGroupMaster"), {}},
      {QStringLiteral("ColLoanPayment"), QStringLiteral("OLD.Loan_RcptAmt = NEW.Loan_RcptAmt")},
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
  sharedKeys_.clear();
  return basekit::runSchemaStep(strConnect, errorText_, [&](db::Connection& connection) {
    connection.executeScript(basekit::schemaText(SqlFolder, QStringLiteral("keys.sql")));
    db::layRowVersionTriggers(connection, versioned);
    sharedKeys_ = db::layUniqueKeys(connection, keys);
  });
}

bool clsColTableCreate::CreateSTP(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Procedure));
}

bool clsColTableCreate::CreateUDF(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Function));
}

bool clsColTableCreate::CreateVI(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::View));
}

bool clsColTableCreate::CreateTRI(const QString& strConnect) {
  return runTexts(strConnect, collection::objectTexts(collection::ObjectKind::Trigger));
}
