/*
 * Checks a new working period, stores it and then takes it into the open company. ChangePeriod
 * refuses a bad period before anything is written, writePeriod updates the company's row and the
 * register's row in two separate transactions, and the object in memory follows once both have
 * committed. Refusals and failures come back as text in the error argument.
 */
#include "period_change.h"

#include "DbError.h"
#include "TransactionScope.h"
#include "build_failure.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "shell/globals.h"

namespace company {

QString startRefusal(core::DayNumber from, core::DayNumber companyFrom) {
  return from < companyFrom ? QStringLiteral("Below Company From Dt..") : QString();
}

// The start is checked first, so its message wins when both dates are wrong. A period of one day,
// with from equal to to, is accepted.
QString periodRefusal(core::DayNumber from, core::DayNumber to, core::DayNumber companyFrom) {
  const QString start = startRefusal(from, companyFrom);
  if (!start.isEmpty()) return start;
  return to < from ? QStringLiteral("Invalid Date..") : QString();
}

QString periodSelectionText(const QString& name, core::DayNumber companyFrom, core::DayNumber yearTo, int number) {
  // For company 5 the text ends in "005". The start shown is the company's own, not that of the
  // working period.
  return clsUtility::PadRight(name, 40, QStringLiteral(" ")) + QStringLiteral("  ") + QString::number(companyFrom) +
         QStringLiteral(" To ") + QString::number(yearTo) + QStringLiteral("  ") +
         clsUtility::PadLeft(QString::number(number), 3, QStringLiteral("0"));
}

namespace {

// Turns a failed commit into an exception carrying the scope's first error, or a general text when
// it kept none.
void throwIfFailed(db::TransactionScope& scope) {
  if (!scope.commit())
    throw scope.firstError() ? *scope.firstError() : db::DbError(QStringLiteral("The period was not stored.."));
}

}  // namespace

// Does not check the dates itself: a caller other than ChangePeriod has to ask periodRefusal
// first.
bool writePeriod(clsGenCompany& company, const QString& companyCnn, const QString& registerCnn, core::DayNumber from,
                 core::DayNumber to, QString& error) {
  const QString selName = periodSelectionText(company.Name(), company.CompFrom(), to, company.No());
  const QString selmName = clsUtility::KeyText(selName);
  clsDbServer& server = clsDbServer::shared();
  try {
    // Both rows written first, then committed one after the other: the company's, then the
    // register's. The company's own end date stays: only the working period changes.
    db::TransactionScope companyScope(companyCnn);
    db::TransactionScope registerScope(registerCnn);
    // There is no WHERE, so this sets each GenCompany row the company's database holds.
    const std::int64_t companyRows = server.Execute(
        QStringLiteral("UPDATE GenCompany SET C_YearFrom = $1, C_YearTo = $2, C_SelName = $3, C_SelmName = $4"),
        companyCnn, true,
        {db::Value::integer(from), db::Value::integer(to), db::Value::text(selName), db::Value::text(selmName)});
    const std::int64_t registerRows = server.Execute(
        QStringLiteral("UPDATE Company SET c_SelName = $1, c_SelmName = $2 WHERE c_No = $3"), registerCnn, true,
        {db::Value::text(selName), db::Value::text(selmName), db::Value::integer(company.No())});
    // An UPDATE that matches no row is not an error to the server, so the counts are tested here,
    // before either commit.
    if (companyRows == 0 || registerRows == 0) {
      error = QStringLiteral("The company's rows were not found..");
      return false;
    }
    throwIfFailed(companyScope);
    throwIfFailed(registerScope);
  } catch (const std::exception& failure) {
    error = failureText(failure);
    return false;
  }
  return true;
}

bool ChangePeriod(core::DayNumber from, core::DayNumber to, QString& error) {
  error = periodRefusal(from, to, gCompany->CompFrom());
  if (!error.isEmpty()) return false;
  clsGenCompany& company = *gCompany;
  if (!writePeriod(company, gCnnStr, company.MainCnnStr(), from, to, error)) return false;
  // Set after both commits, so a failed write leaves the object on the old period.
  company.setYearFrom(from);
  company.setYearTo(to);
  // The change moved the row's version on; an alteration from this desk goes on from it.
  company.ReadRowVersion();
  gReloadLists = true;
  return true;
}

}  // namespace company
