#include "company_restore.h"

#include <QDir>
#include "Connection.h"
#include "basekit_error.h"
#include "clsMainDataBase.h"
#include "clsZipReader.h"
#include "company_connection.h"
#include "company_versions.h"

namespace companyrestore {

namespace {

// Register columns copied from the company row of the same name ("c_Name" <- "C_Name").
const QStringList CopiedColumns = {
    QStringLiteral("c_No"),      QStringLiteral("c_Name"),       QStringLiteral("c_mName"),
    QStringLiteral("c_SelName"), QStringLiteral("c_SelmName"),   QStringLiteral("c_PrintName"),
    QStringLiteral("c_ShortName"), QStringLiteral("c_From"),     QStringLiteral("c_To"),
    QStringLiteral("c_Bfrom"),   QStringLiteral("c_Add1"),       QStringLiteral("c_Add2"),
    QStringLiteral("c_Add3"),    QStringLiteral("c_Add4"),       QStringLiteral("c_Add5"),
    QStringLiteral("c_Ph1"),     QStringLiteral("c_StPre"),      QStringLiteral("c_St"),
    QStringLiteral("c_CstPre"),  QStringLiteral("c_Cst"),        QStringLiteral("c_File"),
    QStringLiteral("c_Version"), QStringLiteral("c_Pass"),       QStringLiteral("c_Group"),
    QStringLiteral("c_Hide")};

db::Value valueOf(const db::Field& field) {
  switch (field.type()) {
    case db::FieldType::Int:
    case db::FieldType::BigInt:
      return db::Value::integer(field.toInt());
    case db::FieldType::Bool:
      return db::Value::boolean(field.toBool());
    default:
      return db::Value::text(field.toText());
  }
}

// Names the restored database in its company row; the row as it then stands.
db::Recordset claimCompanyRow(const QString& databaseName) {
  db::Connection restored;
  restored.open(company::connectionString(databaseName));
  db::TransactionGuard guard(restored);
  db::Recordset row = restored.execute(QStringLiteral("SELECT * FROM GenCompany ORDER BY C_No LIMIT 1"));
  if (row.Eof()) throw basekit::Error(QStringLiteral("The restored database %1 holds no company..").arg(databaseName));
  row.MoveFirst();
  const int companyNo = row.Fields(QStringLiteral("C_No")).toInt();
  restored.execute(QStringLiteral("UPDATE GenCompany SET C_File = $1 WHERE C_No = $2"),
                   {db::Value::text(databaseName), db::Value::integer(companyNo)});
  row = restored.execute(QStringLiteral("SELECT * FROM GenCompany WHERE C_No = $1"), {db::Value::integer(companyNo)});
  guard.commit();
  row.MoveFirst();
  return row;
}

// One register row per company number: the old one goes and the new one comes together.
void registerCompany(const db::Recordset& row) {
  db::Params params;
  QStringList placeholders;
  for (const QString& column : CopiedColumns) {
    params.push_back(valueOf(row.Fields(QStringLiteral("C_") + column.mid(2))));
    placeholders << QLatin1Char('$') + QString::number(params.size());
  }
  params.push_back(db::Value::integer(company::MainVersion));
  placeholders << QLatin1Char('$') + QString::number(params.size());

  db::Connection registerDb;
  registerDb.open(company::connectionString(company::RegisterDatabase));
  db::TransactionGuard guard(registerDb);
  registerDb.execute(QStringLiteral("DELETE FROM Company WHERE c_No = $1"), {params.front()});
  registerDb.execute(QStringLiteral("INSERT INTO Company (%1, c_MainVersion) VALUES (%2)")
                         .arg(CopiedColumns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                     params);
  guard.commit();
}

}  // namespace

Listing listBackupSets(const QString& folder) {
  Listing listing;
  const QDir dir(folder);
  if (!backupset::hasIndexFiles(folder) && dir.exists(backupset::ArchiveName)) {
    clsZipReader reader;
    reader.setZipFile(dir.filePath(backupset::ArchiveName));
    reader.setTargetFolder(folder);
    reader.setOverwrite(false);
    if (reader.Unzip(QString(), QString()) != 0) listing.unpackError = reader.ErrorText();
  }
  listing.found = backupset::hasIndexFiles(folder);
  if (listing.found) listing.index = backupset::readIndexFiles(folder);
  return listing;
}

bool databaseExists(const QString& name) { return clsDbServer::shared().DatabaseExists(name); }

QString registeredDatabase(int companyNo) {
  db::Connection registerDb;
  registerDb.open(company::connectionString(company::RegisterDatabase));
  db::Recordset row = registerDb.execute(QStringLiteral("SELECT c_File FROM Company WHERE c_No = $1"),
                                         {db::Value::integer(companyNo)});
  if (row.Eof()) return QString();
  row.MoveFirst();
  return row.Fields(0).toText();
}

bool ensureRegister() {
  if (databaseExists(company::RegisterDatabase)) return true;
  clsMainDataBase registerDb;
  return registerDb.Create(company::RegisterDatabase, false);
}

int restoreCompany(const QString& folder, const backupset::Entry& entry, const clsDbServer::ProgressSink& progress) {
  if (!backupset::isCompanyDatabaseName(entry.databaseName))
    throw basekit::Error(QStringLiteral("Invalid database name: %1").arg(entry.databaseName));
  clsDbServer::shared().RestoreDatabase(entry.databaseName,
                                        QDir(folder).filePath(backupset::dumpFileName(entry.databaseName)), progress);
  const db::Recordset row = claimCompanyRow(entry.databaseName);
  registerCompany(row);
  return row.Fields(QStringLiteral("C_No")).toInt();
}

}  // namespace companyrestore
