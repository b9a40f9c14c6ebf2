/*
 * Stores, loads, numbers and deletes a company whose row lives twice: in its own database and in
 * the register. Save branches on no_: at 0 it builds a database and inserts both rows, otherwise
 * it updates both under a pair of transaction scopes. Load reads the company's own row first and
 * only then checks designs, clears a leftover copy and validates both databases. File, Cnnstr and
 * SelName are worked out at first use and kept, so the values they are made from must be set
 * before the first call. Failures meet in sqlError_, which Save, Load and Delete empty at their
 * start.
 */
#include "clsGenCompany.h"

#include <QLabel>
#include "TransactionScope.h"
#include "build_failure.h"
#include "clsDbServer.h"
#include "clsUtility.h"
#include "company_connection.h"
#include "company_numbers.h"
#include "company_versions.h"
#include "password_hash.h"
#include "read_ahead.h"
#include "shell/globals.h"
#include "shell/helpers.h"

QString clsGenCompany::DataPath() const { return dataPath_.isEmpty() ? gDataPath : dataPath_; }

QString clsGenCompany::SelName() {
  // Made once and kept: a name or period set later does not show until selName_ is empty again, as
  // after Initialize.
  if (selName_.isEmpty()) selName_ = SelNameOf(name_, compFrom_, yearTo_, NextCompNo());
  return selName_;
}

QString clsGenCompany::SelNameOf(const QString& name, core::DayNumber from, core::DayNumber to, int number) {
  // The period is written as plain day numbers, not as dates; number 7 ends the text as 007.
  return clsUtility::PadRight(name, 40, QStringLiteral(" ")) + QStringLiteral("  ") + QString::number(from) +
         QStringLiteral(" To ") + QString::number(to) + QStringLiteral("  ") +
         clsUtility::PadLeft(QString::number(number), 3, QStringLiteral("0"));
}

QString clsGenCompany::SelmName() { return clsUtility::KeyText(SelName()); }

core::DayNumber clsGenCompany::lDo() const {
  // Holds the last entry date inside the working year. For a year from day 100 to 200, an entry on
  // 250 gives 200 and one on 50 gives 100; with no entry yet, lEntry already answers 100.
  const core::DayNumber entry = lEntry();
  if (entry < yearFrom_) return yearFrom_;
  if (entry > yearTo_) return yearTo_;
  return entry;
}

QString clsGenCompany::File() {
  // A name of blanks counts as none. The name made here is kept, so the start of the period and
  // the number must be set before the first call; changing them afterwards does not rename the
  // database.
  if (file_.trimmed().isEmpty()) file_ = MakeFileName(compFrom_, compNo_);
  return file_;
}

QString clsGenCompany::MakeFileName(core::DayNumber compFrom, int compNo) {
  // A period starting in 2005 with number 7 gives Col_05_007; number 1234 is not cut and gives
  // Col_05_1234.
  const int year = core::toDate(compFrom).year();
  return QStringLiteral("Col_%1_%2").arg(year % 100, 2, 10, QLatin1Char('0')).arg(compNo, 3, 10, QLatin1Char('0'));
}

int clsGenCompany::NumberInFileName(const QString& databaseName) {
  // Col_05_007 leaves 007 after the last underscore and so gives 7; toInt answers 0 for text that
  // is not a number.
  return databaseName.section(QLatin1Char('_'), -1).toInt();
}

QString clsGenCompany::StoredPassword(const QString& typed) { return basekit::storedPasswordOf(typed); }

int clsGenCompany::MainVersion() {
  // 0 stands for not yet known, so a version still at 0 is asked for again at the next call.
  if (mainVersion_ == 0) ExecGetMainVersionNo(MainCnnStr(), mainVersion_);
  return mainVersion_;
}

QString clsGenCompany::Cnnstr() {
  // Kept after the first call, so a changed file name does not reach it; saveNew and Load empty
  // cnnstr_ for that reason.
  if (cnnstr_.isEmpty()) cnnstr_ = company::connectionString(File());
  return cnnstr_;
}

QString clsGenCompany::MainCnnStr() {
  mainCnnStr_ = company::connectionString(company::RegisterDatabase);
  return mainCnnStr_;
}

int clsGenCompany::NextCompNo() {
  // Only proposes a number and reserves none. The first answer is kept, while GetNextCompanyNo
  // asks the register anew; saveNew checks the chosen number again through IsValidCompNo.
  if (nextCompNo_ == 0) nextCompNo_ = GetNextCompanyNo();
  return nextCompNo_;
}

int clsGenCompany::GetNextCompanyNo() {
  // next stays 0 when there is no register or the server gives no answer, and the result is then
  // 1, the number of a first company.
  int next = 0;
  if (registerExists().value_or(false)) ExecNextCompNo(MainCnnStr(), next);
  return next == 0 ? 1 : next;
}

bool clsGenCompany::IsValidCompNo(int compNo) {
  // A check that fails counts as a refusal: the error's text is kept and the answer is false, so a
  // number that could not be checked is not accepted.
  sqlError_.clear();
  try {
    const company::NumberHolders holders = company::holdersOf(compNo);
    if (!holders.taken()) return true;
    sqlError_ = company::takenText(compNo, holders);
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
  }
  return false;
}

std::optional<bool> clsGenCompany::registerExists() {
  try {
    return clsDbServer::shared().DatabaseExists(company::RegisterDatabase, 0);
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    return std::nullopt;
  }
}

std::unique_ptr<db::Recordset> clsGenCompany::Selection(bool hide) {
  return ExecCompanySelection(MainCnnStr(), hide);
}

void clsGenCompany::UpdateMainVersion() { ExecMainVersionUpdate(MainCnnStr()); }

void clsGenCompany::Initialize() {
  // With no_ at 0 the next Save takes the insert path, and the emptied selName_ and file_ are made
  // again from the values set next.
  no_ = 0;
  compFrom_ = compTo_ = yearFrom_ = yearTo_ = bookFrom_ = lEntry_ = 0;
  mainVersion_ = version_ = 0;
  name_.clear();
  mName_.clear();
  selName_.clear();
  printName_.clear();
  shortName_.clear();
  for (QString& line : address_) line.clear();
  st_.clear();
  file_.clear();
  password_.clear();
  isGroup_ = isHide_ = false;
}

bool clsGenCompany::Save() {
  sqlError_.clear();
  errorShown_ = false;
  return no_ == 0 ? saveNew() : saveExisting();
}

bool clsGenCompany::saveNew() {
  // The register, the number and the database name are all checked before the company database is
  // built, so a refusal up to that point leaves no new database to remove.
  if (!ValidateMainDb()) return false;
  if (!IsValidCompNo(compNo_)) {
    sqlError_ = QStringLiteral("Company No. Already Exists..");
    return false;
  }
  clsDbServer& server = clsDbServer::shared();
  try {
    // A database left on the server under this name belongs to no listed company; it is
    // neither rebuilt nor taken over.
    if (server.DatabaseExists(File(), 0)) {
      sqlError_ = QStringLiteral("Database ") + File() + QStringLiteral(" Already Exists..");
      return false;
    }
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    return false;
  }
  if (!buildCurDb(false, company::CurrentVersion)) return false;
  // The string may have been made earlier for another file name; emptied, it is made again for the
  // database just built.
  cnnstr_.clear();
  // The company's own row goes first, so the register lists the company only once its database
  // holds that row.
  if (ExecGenCompanyInsert(Cnnstr()) != 0 && sqlError_.isEmpty()) {
    ExecCompanyInsert(MainCnnStr());
    if (sqlError_.isEmpty()) return true;
  }
  // Without both rows the new database belongs to no company: it goes again.
  const QString refusal = sqlError_;
  server.DropDatabase(File());
  // An insert can report 0 rows without an error text; the caller still gets a reason.
  sqlError_ = refusal.isEmpty() ? QStringLiteral("The company could not be stored..") : refusal;
  return false;
}

bool clsGenCompany::saveExisting() {
  return storeBothRows(MainCnnStr(), &clsGenCompany::ExecGenCompanyUpdate, &clsGenCompany::ExecCompanyUpdate);
}

bool clsGenCompany::RegisterBuilt(const QString& registerCnn, int number) {
  sqlError_.clear();
  errorShown_ = false;
  // The number is asked of the register passed in, which need not be the one MainCnnStr names.
  // With 0 passed, an answer of 5 gives company 5 and an answer of 0 gives company 1; a passed 12
  // is taken without asking.
  if (number == 0) {
    ExecNextCompNo(registerCnn, number);
    if (!sqlError_.isEmpty()) return false;
  }
  no_ = 0;
  // Set before the rows are stored, because Cnnstr may still have to make the file name from
  // compNo_.
  compNo_ = number == 0 ? 1 : number;
  return storeBothRows(registerCnn, &clsGenCompany::ExecGenCompanyInsert, &clsGenCompany::ExecCompanyInsert);
}

// Both scopes are open before the first call, so each wrapper joins the scope of its database
// instead of working on its own. The wrappers do not raise and their counts are not looked at
// here: sqlError_ alone tells of a refusal, which is why both callers make sure it is empty
// beforehand. Leaving early commits neither scope.
bool clsGenCompany::storeBothRows(const QString& registerCnn, int (clsGenCompany::*companyCall)(const QString&),
                                  int (clsGenCompany::*registerCall)(const QString&)) {
  try {
    db::TransactionScope companyScope(Cnnstr());
    db::TransactionScope registerScope(registerCnn);
    (this->*companyCall)(Cnnstr());
    if (!sqlError_.isEmpty()) return false;
    (this->*registerCall)(registerCnn);
    if (!sqlError_.isEmpty()) return false;
    if (!companyScope.commit()) {
      sqlError_ = companyScope.firstError() ? companyScope.firstError()->message() : QString();
      return false;
    }
    if (!registerScope.commit()) {
      sqlError_ = registerScope.firstError() ? registerScope.firstError()->message() : QString();
      return false;
    }
    return true;
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    return false;
  }
}

bool clsGenCompany::ReadRowVersion() {
  versions_ = {{QStringLiteral("GenCompany"), QStringLiteral("C_No"), no_}};
  if (db::readRowVersions(Cnnstr(), versions_, sqlError_)) return true;
  // A failed read leaves no versions at all, so a later comparison cannot rest on a partly filled
  // list.
  versions_.clear();
  return false;
}

// Mirrors the reads of Load, so a read changed there must be changed here too. no_ and the file
// name must be set beforehand: the version read is keyed by no_, which Load itself learns only
// from the row.
void clsGenCompany::readLoadAhead(db::ReadsAhead& reads) {
  reads.call(Cnnstr(), QStringLiteral("Stp_GenCompanyDisplay"), {});
  const clsDbServer& server = clsDbServer::shared();
  server.readAheadDatabaseExists(reads, File() + company::UpgradeSuffix);
  server.readAheadDatabaseExists(reads, company::RegisterDatabase);
  server.readAheadDatabaseExists(reads, File());
  db::readVersionsAhead(reads, Cnnstr(), {{QStringLiteral("GenCompany"), QStringLiteral("C_No"), no_}});
}

bool clsGenCompany::Load() {
  sqlError_.clear();
  versions_.clear();
  errorShown_ = false;
  cnnstr_.clear();
  try {
    const std::unique_ptr<db::Recordset> rows = ExecGenCompanyDisplay(Cnnstr());
    // No recordset means the call failed; an empty one is a different case, handled next.
    if (!rows) {
      if (sqlError_.isEmpty()) sqlError_ = QStringLiteral("The company could not be read..");
      return false;
    }
    // An empty table counts as success: the fields stay as they were, and neither the validation
    // nor the row version is reached.
    if (rows->RecordCount() == 0) return true;
    rows->MoveFirst();
    const auto text = [&](const char* name) { return rows->Fields(QLatin1String(name)).toText(); };
    const auto number = [&](const char* name) { return rows->Fields(QLatin1String(name)).toInt(); };
    no_ = static_cast<std::int16_t>(number("C_No"));
    name_ = text("C_Name");
    mName_ = text("C_mName");
    selName_ = text("C_SelName");
    printName_ = text("C_PrintName");
    shortName_ = text("C_ShortName");
    compFrom_ = number("C_From");
    compTo_ = number("C_To");
    yearFrom_ = number("C_YearFrom");
    yearTo_ = number("C_YearTo");
    bookFrom_ = number("C_Bfrom");
    address_[0] = text("C_Add1");
    address_[1] = text("C_Add2");
    address_[2] = text("C_Add3");
    address_[3] = text("C_Add4");
    address_[4] = text("C_Add5");
    phone_ = text("C_Ph1");
    st_ = text("C_St");
    cst_ = text("C_Cst");
    stPre_ = text("C_StPre");
    cstPre_ = text("C_CstPre");
    // From here File answers with the stored name, while cnnstr_ keeps the string through which
    // the row was read.
    file_ = text("C_File");
    lEntry_ = number("C_lEntry");
    password_ = text("C_Pass");
    version_ = number("C_Version");
    isGroup_ = rows->Fields(QStringLiteral("C_Group")).toBool();
    isHide_ = rows->Fields(QStringLiteral("C_Hide")).toBool();

    // A newer program's design is refused before anything is written, the leftovers below too.
    if (refuseNewerDesign(version_)) return false;
    // A copy left behind by a build that stopped midway.
    clsDbServer& server = clsDbServer::shared();
    const QString copy = File() + company::UpgradeSuffix;
    if (server.DatabaseExists(copy, 0)) server.DropDatabase(copy);
    // The version once the database has this program's design (an older one has no versions).
    return ValidateMainDb() && ValidateCurDb() && ReadRowVersion();
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    return false;
  }
}

bool clsGenCompany::Delete() {
  sqlError_.clear();
  errorShown_ = false;
  clsDbServer& server = clsDbServer::shared();
  try {
    // The database goes first: a register row without its database is the lesser harm, and
    // a refused drop leaves both in place.
    if (server.DatabaseExists(File(), 0) && !server.DropDatabase(File())) {
      sqlError_ = server.ErrorText();
      return false;
    }
  } catch (const std::exception& error) {
    sqlError_ = company::failureText(error);
    return false;
  }
  // The database is gone by now. If this call fails, Delete can be repeated: the missing database
  // is passed over and the register row is tried again.
  return ExecCompanyDelete(MainCnnStr()) != 0;
}

void clsGenCompany::showWait(const QString& text) {
  // The QPointer turns null when the screen destroys its label, so a closed screen needs no
  // unhooking. repaint draws at once; update would wait for the event loop, which cannot run until
  // the present work returns.
  if (!waitMsg_) return;
  waitMsg_->setVisible(true);
  waitMsg_->setText(text);
  waitMsg_->repaint();
}

void clsGenCompany::showProgress(const QString& step, int percent) {
  if (processMsg_) {
    processMsg_->setText(step);
    processMsg_->repaint();
  }
  // 40 shows the bar at 40, 100 hides it, and -1 changes only the step text above.
  if (progressBar_ && percent >= 0) {
    progressBar_->setVisible(percent < 100);
    progressBar_->setValue(percent);
    progressBar_->repaint();
  }
}

void clsGenCompany::reportFailure(const QString& text, const QString& procLabel) {
  sqlError_ = text;
  // Lets the calling screen leave out its own message for a failure already shown here.
  errorShown_ = true;
  LogError(text, name_, procLabel, true);
}
