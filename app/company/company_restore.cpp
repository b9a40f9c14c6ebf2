/*
 * Brings a company database back from a backup set and makes the register agree with it. A set
 * from listBackupSets is paired with a Target from ownCompany or newCompany, and restoreCompany
 * then works on a copy of the book, rewrites its company row and builds the register's row from
 * that. The matching refusal function has to be asked beforehand, because restoreCompany does not
 * repeat its checks against the register and the server's other databases. The register change
 * stays open in a transaction until the settle step commits it.
 */
#include "company_restore.h"

#include <optional>
#include <QDir>
#include <QRegularExpression>
#include "Connection.h"
#include "basekit_error.h"
#include "clsGenCompany.h"
#include "clsMainDataBase.h"
#include "clsUtility.h"
#include "clsZipReader.h"
#include "company_connection.h"
#include "company_numbers.h"
#include "company_versions.h"
#include "editable_recordset.h"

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

const QString AsNewAdvice = QStringLiteral(" Restore it as a new company..");

// Keeps integers and booleans typed for the insert; a field of another type travels as text.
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

// Spaces around a name and its case do not count, so "Col_24_001 " equals "col_24_001".
bool sameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The number the index line's company text starts with ("001  One": 1), -1 when it has none.
int numberInCompanyText(const QString& companyText) {
  static const QRegularExpression leadingDigits(QStringLiteral("^\\s*(\\d+)"));
  const QRegularExpressionMatch match = leadingDigits.match(companyText);
  // The pattern admits no sign, so -1 cannot be mistaken for a number read from the text.
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The restored copy's company row, checked against the set (over its own company) and given
// the target's number, database and name; the row as it then stands.
db::Recordset claimCompanyRow(const QString& copyConnectionString, const backupset::Entry& entry, const Target& target) {
  db::Connection copy;
  copy.open(copyConnectionString);
  // Covers the check, the update and the read back; a throw before commit leaves the copy's row as
  // it was restored.
  db::TransactionGuard guard(copy);
  db::Recordset row = copy.execute(QStringLiteral("SELECT * FROM GenCompany ORDER BY C_No LIMIT 1"));
  if (row.Eof()) throw basekit::Error(QStringLiteral("The backup of %1 holds no company..").arg(entry.databaseName));
  row.MoveFirst();
  const int bookNo = row.Fields(QStringLiteral("C_No")).toInt();
  const QString bookFile = row.Fields(QStringLiteral("C_File")).toText().trimmed();
  // Number and file must both fit: for target 1 with Col_24_001, a row numbered 1 that names
  // Col_23_001 is refused. A row with an empty C_File is judged by its number alone.
  if (!target.asNew() && (bookNo != target.number || (!bookFile.isEmpty() && !sameName(bookFile, target.databaseName))))
    throw basekit::Error(QStringLiteral("The backup %1 holds the book of Company No.%2 (%3), not of Company No.%4: it is not "
                                        "restored over a company.")
                             .arg(backupset::dumpFileName(entry.databaseName))
                             .arg(bookNo)
                             .arg(bookFile)
                             .arg(target.number) +
                         AsNewAdvice);
  if (target.asNew()) {
    const core::DayNumber from = row.Fields(QStringLiteral("C_From")).toInt();
    const core::DayNumber to = row.Fields(QStringLiteral("C_YearTo")).toInt();
    // The selection name is made from the name, the period and the number, so it has to be rebuilt
    // with the new name and number while the period stays that of the book.
    const QString selName = clsGenCompany::SelNameOf(target.newName, from, to, target.number);
    // The row is still found by its old number, bookNo, since C_No itself changes in this
    // statement. $3 fills both the name and the printed name.
    copy.execute(QStringLiteral("UPDATE GenCompany SET C_No = $1, C_File = $2, C_Name = $3, C_mName = $4, "
                                "C_PrintName = $3, C_SelName = $5, C_SelmName = $6 WHERE C_No = $7"),
                 {db::Value::integer(target.number), db::Value::text(target.databaseName), db::Value::text(target.newName),
                  db::Value::text(clsUtility::KeyText(target.newName)), db::Value::text(selName),
                  db::Value::text(clsUtility::KeyText(selName)), db::Value::integer(bookNo)});
  } else {
    // The number already equals the target's after the check above, so just the file name is set,
    // which also fills one that was empty.
    copy.execute(QStringLiteral("UPDATE GenCompany SET C_File = $1 WHERE C_No = $2"),
                 {db::Value::text(target.databaseName), db::Value::integer(bookNo)});
  }
  // Read again so that the register receives the values just written, not those fetched before the
  // update. The target's number finds the row in both cases: it was either checked to be equal or
  // has just been assigned.
  row = copy.execute(QStringLiteral("SELECT * FROM GenCompany WHERE C_No = $1"), {db::Value::integer(target.number)});
  guard.commit();
  row.MoveFirst();
  return row;
}

// One register row per company number: the old one goes and the new one comes, in the caller's
// transaction on the register.
void registerCompany(db::Connection& registerDb, const db::Recordset& row) {
  db::Params params;
  QStringList placeholders;
  for (const QString& column : CopiedColumns) {
    // Dropping the two-character prefix turns "c_Name" into "Name" and so into the field "C_Name".
    // Each value and its placeholder are added together, which keeps them in step: the 25 columns
    // become $1 to $25 and the main version $26.
    params.push_back(valueOf(row.Fields(QStringLiteral("C_") + column.mid(2))));
    placeholders << QLatin1Char('$') + QString::number(params.size());
  }
  // The main version comes from the program, not from the restored row, and must stay last to
  // match the column list of the insert.
  params.push_back(db::Value::integer(company::MainVersion));
  placeholders << QLatin1Char('$') + QString::number(params.size());
  // Relies on c_No being the first of CopiedColumns; with another column in front the delete would
  // compare the wrong value. Deleting a number that has no row does nothing, which is the normal
  // case for a new company.
  registerDb.execute(QStringLiteral("DELETE FROM Company WHERE c_No = $1"), {params.front()});
  registerDb.execute(QStringLiteral("INSERT INTO Company (%1, c_MainVersion) VALUES (%2)")
                         .arg(CopiedColumns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
                     params);
}

}  // namespace

Listing listBackupSets(const QString& folder) {
  Listing listing;
  const QDir dir(folder);
  // Index files already present win: the archive is then not opened at all.
  if (!backupset::hasIndexFiles(folder) && dir.exists(backupset::ArchiveName)) {
    clsZipReader reader;
    reader.setZipFile(dir.filePath(backupset::ArchiveName));
    reader.setTargetFolder(folder);
    reader.setOverwrite(false);
    // An unpacking error does not end the listing. The folder is still searched below, so found
    // can be true beside an error text when index files came out before the failure.
    if (reader.Unzip(QString(), QString()) != 0) listing.unpackError = reader.ErrorText();
  }
  listing.found = backupset::hasIndexFiles(folder);
  if (listing.found) listing.index = backupset::readIndexFiles(folder);
  return listing;
}

bool databaseExists(const QString& name) { return clsDbServer::shared().DatabaseExists(name); }

bool ensureRegister() {
  if (databaseExists(company::RegisterDatabase)) return true;
  clsMainDataBase registerDb;
  return registerDb.Create(company::RegisterDatabase, false);
}

Target ownCompany(const backupset::Entry& entry) {
  // The empty new name is what makes asNew() false and selects the checks over the own company.
  return {clsGenCompany::NumberInFileName(entry.databaseName), entry.databaseName, QString()};
}

Target newCompany(const backupset::Entry& entry, int number, const QString& name) {
  // "Col_24_901" -> "Col_24_" and the new number in at least three digits.
  const QString yearPart = entry.databaseName.section(QLatin1Char('_'), 0, -2);
  // Three digits are a minimum, not a limit: 12 gives "012" and 1234 stays "1234". A blank name
  // would make asNew() false, so refusalAsNew has to accept the name first.
  return {number, yearPart + QLatin1Char('_') + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')), name.trimmed()};
}

// Compares the set with itself before asking the server, and returns the first disagreement found.
QString refusalOverOwn(const backupset::Entry& entry) {
  const int number = clsGenCompany::NumberInFileName(entry.databaseName);
  if (!entry.indexFile.isEmpty() && !sameName(entry.indexFile, backupset::indexFileName(entry.databaseName)))
    return QStringLiteral("The index file %1 names the database %2: the set was renamed by hand, so it is not restored "
                          "over a company.")
               .arg(entry.indexFile, entry.databaseName) +
           AsNewAdvice;
  const int listed = numberInCompanyText(entry.companyText);
  // A company text without a leading number gives -1 and is passed over, as an empty index file
  // name is above; just a number that contradicts the database name refuses.
  if (listed >= 0 && listed != number)
    return QStringLiteral("The set lists Company No.%1 beside the database %2 of Company No.%3: the set was renamed by "
                          "hand, so it is not restored over a company.")
               .arg(listed)
               .arg(entry.databaseName)
               .arg(number) +
           AsNewAdvice;
  const company::NumberHolders holders = company::holdersOf(number);
  if (!holders.registerName.isEmpty() && !sameName(holders.registerDatabase, entry.databaseName))
    return QStringLiteral("Company No.%1 is %2, whose book is the database %3; the set holds the database %4, another book.")
               .arg(number)
               .arg(holders.registerName, holders.registerDatabase, entry.databaseName) +
           AsNewAdvice;
  // Finds a database of another year under the same number: with Col_24_005 in the set, col_23_005
  // on the server refuses it, even if the register has no row for 5.
  for (const QString& database : holders.databases)
    if (!sameName(database, entry.databaseName))
      return QStringLiteral("The database %1 on the server carries Company No.%2 too; the set holds the database %3, "
                            "another book.")
                 .arg(database)
                 .arg(number)
                 .arg(entry.databaseName) +
             AsNewAdvice;
  return {};
}

QString refusalAsNew(int number, const QString& name) {
  // Number and name are checked first, so an incomplete entry is answered without a query to the
  // server.
  if (number <= 0) return QStringLiteral("Enter the number of the new company..");
  if (clsUtility::IsBlank(name)) return QStringLiteral("Company Name Empty..");
  return company::takenText(number, company::holdersOf(number));
}

int restoreCompany(const QString& folder, const backupset::Entry& entry, const Target& target,
                   const clsDbServer::ProgressSink& progress) {
  // Checked before either name goes into a file path or to the server. Over its own company both
  // are the same name.
  for (const QString& name : {entry.databaseName, target.databaseName})
    if (!backupset::isCompanyDatabaseName(name)) throw basekit::Error(QStringLiteral("Invalid database name: %1").arg(name));
  db::Connection registerDb;
  registerDb.open(company::connectionString(company::RegisterDatabase));
  // Left empty until prepare fills it, so the register's transaction does not stay open while the
  // dump is being loaded. Being declared after registerDb, it is destroyed before the connection
  // it belongs to.
  std::optional<db::TransactionGuard> registerChange;
  clsDbServer::RestoreSteps steps;
  steps.prepare = [&](const QString& copyConnectionString) {
    // Comes before the register's transaction begins: a book that does not fit throws here, with
    // the register still untouched.
    const db::Recordset row = claimCompanyRow(copyConnectionString, entry, target);
    registerChange.emplace(registerDb);
    registerCompany(registerDb, row);
  };
  // The register's row and the book in its place come together: a swap refused rolls the row
  // back, a row refused leaves the database where it was.
  steps.settle = [&] { registerChange->commit(); };
  // The dump is looked up under the set's database name while the result goes to the target's
  // name; the two differ for a new company.
  clsDbServer::shared().RestoreDatabase(target.databaseName,
                                        QDir(folder).filePath(backupset::dumpFileName(entry.databaseName)), progress,
                                        steps);
  return target.number;
}

}  // namespace companyrestore
