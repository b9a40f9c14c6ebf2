/*
 * Tells whether a company number is free by asking two places: the database names in pg_database
 * and the c_No rows of the register. holdersOf gathers both for one number and takenText turns its
 * result into a message, while lowestFreeNumber collects the numbers in use and counts up from 1.
 * Nothing is reserved by these reads, so a number found free can be taken before it is used.
 */
#include "company_numbers.h"

#include <memory>
#include <set>
#include "editable_recordset.h"
#include "clsDbServer.h"
#include "company_connection.h"
#include "company_versions.h"

namespace company {

namespace {

// A company database's name: "col_", two digits of the year, "_", the number.
const QString CompanyDatabasePattern = QStringLiteral("^col_[0-9]{2}_([0-9]+)$");

// A read on the server's maintenance database (pg_database is the server's, seen from any).
std::unique_ptr<basekit::EditableRecordset> serverRead(const QString& sql, const db::Params& params) {
  clsDbServer& server = clsDbServer::shared();
  return server.OpenRecordset(sql, server.ConnectionString(QStringLiteral("postgres")), 3, 0, params);
}

std::unique_ptr<basekit::EditableRecordset> registerRead(const QString& sql, const db::Params& params = {}) {
  return clsDbServer::shared().OpenRecordset(sql, connectionString(RegisterDatabase), 3, 0, params);
}

// Asked before a register read, so that a server without the register counts as having no rows
// instead of failing the read.
bool registerOnServer() { return clsDbServer::shared().DatabaseExists(RegisterDatabase, 0); }

}  // namespace

NumberHolders holdersOf(int number) {
  NumberHolders holders;
  // Digits are compared as numerics, so col_23_007 and Col_24_7 both match 7 and a long run of
  // digits cannot overflow. For a name outside the pattern substring gives NULL, which makes the
  // cast harmless whichever condition the server evaluates first.
  const auto databases = serverRead(QStringLiteral("SELECT datname FROM pg_database WHERE lower(datname) ~ $1 "
                                                   "AND substring(lower(datname) FROM $1)::numeric = $2 ORDER BY datname"),
                                    {db::Value::text(CompanyDatabasePattern), db::Value::integer(number)});
  for (databases->MoveFirst(); !databases->Eof(); databases->MoveNext()) holders.databases << databases->Fields(0).toText();
  if (!registerOnServer()) return holders;
  const auto row =
      registerRead(QStringLiteral("SELECT c_Name, c_File FROM Company WHERE c_No = $1 LIMIT 1"), {db::Value::integer(number)});
  if (!row->Eof()) {
    row->MoveFirst();
    holders.registerDatabase = row->Fields(1).toText().trimmed();
    holders.registerName = row->Fields(0).toText().trimmed();
    // taken() and takenText judge the register row by this name, so a row with a blank name needs
    // some text or its number would pass as free.
    if (holders.registerName.isEmpty()) holders.registerName = QStringLiteral("a company without a name");
  }
  return holders;
}

int lowestFreeNumber() {
  std::set<long long> taken;
  const auto databases = serverRead(
      QStringLiteral("SELECT substring(lower(datname) FROM $1)::numeric::text FROM pg_database WHERE lower(datname) ~ $1"),
      {db::Value::text(CompanyDatabasePattern)});
  // A number too large for long long becomes 0 here, which blocks nothing because the count starts
  // at 1.
  for (databases->MoveFirst(); !databases->Eof(); databases->MoveNext()) taken.insert(databases->Fields(0).toText().toLongLong());
  if (registerOnServer()) {
    const auto rows = registerRead(QStringLiteral("SELECT c_No FROM Company"));
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) taken.insert(rows->Fields(0).toInt());
  }
  // Gaps are reused: with 1, 2 and 4 taken the loop stops at 3.
  int number = 1;
  while (taken.count(number)) ++number;
  return number;
}

QString takenText(int number, const NumberHolders& holders) {
  if (!holders.registerName.isEmpty())
    return QStringLiteral("Company No.%1 is %2: choose another number..").arg(number).arg(holders.registerName);
  // Reached when the register has no row for the number, so the databases are the sole holders to
  // name.
  if (!holders.databases.isEmpty())
    return QStringLiteral("Company No.%1 is taken by the database %2 on the server, listed under no company: choose another number..")
        .arg(number)
        .arg(holders.databases.join(QStringLiteral(", ")));
  return {};
}

}  // namespace company
