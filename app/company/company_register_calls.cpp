// The stored-procedure wrappers of the company record: one per procedure, the values read
// through the members at the time of the call, failures kept in SQLError and never raised.
#include "Command.h"
#include "clsGenCompany.h"
#include "company_connection.h"
#include "company_versions.h"
#include "read_ahead.h"

namespace {

using db::Value;

// What both row procedures of the register share, in their order.
db::Params registerRow(clsGenCompany& c, int number) {
  // Parameters go by position, so a value added or moved here must match both procedures. The
  // number is passed in because an insert sends compNo_ and an update no_. Both versions are the
  // program's constants rather than values of the record, so each write marks the row with the
  // running program's versions.
  return {Value::integer(number), Value::text(c.Name()), Value::text(c.mName()),
          Value::text(c.SelName()), Value::text(c.SelmName()), Value::text(c.PrintName()),
          Value::text(c.ShortName()), Value::integer(c.CompFrom()), Value::integer(c.CompTo()),
          Value::integer(c.BookFrom()), Value::text(c.Add1()), Value::text(c.Add2()),
          Value::text(c.Add3()), Value::text(c.Add4()), Value::text(c.Add5()),
          Value::text(c.Phone()), Value::text(c.StPre()), Value::text(c.St()),
          Value::text(c.CstPre()), Value::text(c.cSt()), Value::text(c.File()),
          Value::integer(company::MainVersion), Value::integer(company::CurrentVersion),
          Value::text(c.Password()), Value::boolean(c.IsGroup()), Value::boolean(c.IsHide()),
          Value::text(QString())};
}

// Not interchangeable with registerRow: YearFrom, YearTo, lDo and lEntry follow BookFrom, and the
// list ends at IsHide. One value out of place shifts those after it into the wrong parameters.
db::Params companyRow(clsGenCompany& c, int number) {
  return {Value::integer(number), Value::text(c.Name()), Value::text(c.mName()),
          Value::text(c.SelName()), Value::text(c.SelmName()), Value::text(c.PrintName()),
          Value::text(c.ShortName()), Value::integer(c.CompFrom()), Value::integer(c.CompTo()),
          Value::integer(c.BookFrom()), Value::integer(c.YearFrom()), Value::integer(c.YearTo()),
          Value::integer(c.lDo()), Value::integer(c.lEntry()), Value::text(c.Add1()),
          Value::text(c.Add2()), Value::text(c.Add3()), Value::text(c.Add4()),
          Value::text(c.Add5()), Value::text(c.Phone()), Value::text(c.StPre()),
          Value::text(c.St()), Value::text(c.CstPre()), Value::text(c.cSt()),
          Value::text(c.File()), Value::integer(company::MainVersion),
          Value::integer(company::CurrentVersion), Value::text(c.Password()),
          Value::boolean(c.IsGroup()), Value::boolean(c.IsHide())};
}

}  // namespace

// Sends compNo_, the number for a new row, where ExecCompanyUpdate sends no_. Setting one of the
// two members does not affect the other call.
int clsGenCompany::ExecCompanyInsert(const QString& cnn) {
  // Read the values before the call, so a value read from the register does not nest.
  const db::Params params = registerRow(*this, compNo_);
  db::Command command(cnn);
  const int result = command.executeValue(QStringLiteral("Stp_CompanyInsert"), params);
  // Assigned after success as well as failure, so an old error does not linger; a caller must read
  // it before the next wrapper overwrites it.
  sqlError_ = command.SQLError();
  return result;
}

// Addresses the register row by no_, so that member must hold the number of the existing company
// before the call.
int clsGenCompany::ExecCompanyUpdate(const QString& cnn) {
  const db::Params params = registerRow(*this, no_);
  db::Command command(cnn);
  const int result = command.executeValue(QStringLiteral("Stp_CompanyUpdate"), params);
  sqlError_ = command.SQLError();
  return result;
}

// Writes the company's own row, with the longer companyRow list; the register's row is a separate
// call, ExecCompanyInsert, and neither triggers the other.
int clsGenCompany::ExecGenCompanyInsert(const QString& cnn) {
  const db::Params params = companyRow(*this, compNo_);
  db::Command command(cnn);
  const int result = command.executeValue(QStringLiteral("Stp_GenCompanyInsert"), params);
  sqlError_ = command.SQLError();
  return result;
}

int clsGenCompany::ExecGenCompanyUpdate(const QString& cnn) {
  const db::Params params = companyRow(*this, no_);
  db::Command command(cnn);
  // Has to precede executeValue, so that the procedure runs with the versions held for no_. The
  // other wrappers here pass no versions.
  command.setStores(db::versionsToCompare(versions_, no_));
  const int result = command.executeValue(QStringLiteral("Stp_GenCompanyUpdate"), params);
  sqlError_ = command.SQLError();
  return result;
}

std::unique_ptr<db::Recordset> clsGenCompany::ExecGenCompanyDisplay(const QString& cnn) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_GenCompanyDisplay"), {});
  sqlError_ = command.SQLError();
  // Without a recordset the count keeps its value from an earlier call, so test the returned
  // pointer before using recordsAffected_.
  if (rows) recordsAffected_ = rows->RecordCount();
  return rows;
}

// The number comes back through the procedure's first out value, not through the result of
// executeValue. When there is none or it is null, nextNo keeps what the caller put in, so give it
// a sensible start value and look at SQLError.
void clsGenCompany::ExecNextCompNo(const QString& cnn, int& nextNo) {
  db::Command command(cnn);
  command.executeValue(QStringLiteral("Stp_NextCompNo"), {});
  sqlError_ = command.SQLError();
  if (!command.outValues().empty() && !command.outValues().front().isNull())
    nextNo = command.outValues().front().toInt();
}

void clsGenCompany::ExecGetMainVersionNo(const QString& cnn, int& version) {
  db::Command command(cnn);
  command.executeValue(QStringLiteral("Stp_GetMainVersionNo"), {});
  sqlError_ = command.SQLError();
  // An empty register hands back no version: the caller's value stays.
  if (!command.outValues().empty() && !command.outValues().front().isNull())
    version = command.outValues().front().toInt();
}

// Queues the selection once for each value of hide, with the procedure and single parameter that
// ExecCompanySelection uses. Change the two together, or the reads queued here no longer
// correspond to the calls that follow.
void clsGenCompany::readSelectionsAhead(db::ReadsAhead& reads) {
  const QString cnn = company::connectionString(company::RegisterDatabase);
  for (const bool hide : {true, false}) reads.call(cnn, QStringLiteral("Stp_CompanySelection"), {Value::boolean(hide)});
}

// Returns the rows to the caller, who owns them; hide goes to the procedure as its one parameter,
// and no member of the record influences the selection.
std::unique_ptr<db::Recordset> clsGenCompany::ExecCompanySelection(const QString& cnn, bool hide) {
  db::Command command(cnn);
  auto rows = command.executeRecordset(QStringLiteral("Stp_CompanySelection"), {Value::boolean(hide)});
  sqlError_ = command.SQLError();
  if (rows) recordsAffected_ = rows->RecordCount();
  return rows;
}

// Deletes by no_, not compNo_, and sends nothing else of the record, so a wrong no_ names a
// different company.
int clsGenCompany::ExecCompanyDelete(const QString& cnn) {
  db::Command command(cnn);
  const int result = command.executeValue(QStringLiteral("Stp_CompanyDelete"), {Value::integer(no_)});
  sqlError_ = command.SQLError();
  return result;
}

// Sends the program's constant without a company number, so no_ and the loaded record play no part
// in it.
int clsGenCompany::ExecMainVersionUpdate(const QString& cnn) {
  db::Command command(cnn);
  const int result = command.executeValue(QStringLiteral("Stp_MainVersionUpdate"),
                                          {Value::integer(company::MainVersion)});
  sqlError_ = command.SQLError();
  return result;
}
