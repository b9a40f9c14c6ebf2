#pragma once
// The record of one company: its row in the register "ZavCol" and the copy of that row in its
// own database, the working period, the names and connection strings of both databases, and
// the operations that number, store, load, list and delete companies. Every database call
// goes through one wrapper per stored procedure, which never raises: a failure comes back as
// 0 or no rows with its text in SQLError.
//
// Unlike the old record, Save reports every refused write and leaves nothing half-stored, and
// Load fails when a build or upgrade of a database failed.
#include <cstdint>
#include <memory>
#include <optional>
#include <QPointer>
#include <QString>
#include <QStringList>
#include "DayNumber.h"
#include "Recordset.h"

#include <QLabel>
#include <QProgressBar>
#include "row_version.h"
#include "unique_keys.h"

namespace db {
class ReadsAhead;
}

class clsGenCompany {
public:
  QString RecordsAffected() const { return QString::number(recordsAffected_); }
  const QString& SQLError() const { return sqlError_; }
  // The last failure of Save or Load was already shown to the user (by the validation).
  bool ErrorShown() const { return errorShown_; }

  QString DataPath() const;
  void setDataPath(const QString& v) { dataPath_ = v; }
  int No() const { return no_; }
  void setNo(int v) { no_ = static_cast<std::int16_t>(v); }
  int CompNo() const { return compNo_; }
  void setCompNo(int v) { compNo_ = v; }
  const QString& Name() const { return name_; }
  void setName(const QString& v) { name_ = v; }
  const QString& mName() const { return mName_; }
  void setmName(const QString& v) { mName_ = v; }
  QString SelName();
  QString SelmName();
  QString PrintName() const { return printName_.trimmed(); }
  void setPrintName(const QString& v) { printName_ = v; }
  const QString& ShortName() const { return shortName_; }
  void setShortName(const QString& v) { shortName_ = v; }
  core::DayNumber CompFrom() const { return compFrom_; }
  void setCompFrom(core::DayNumber v) { compFrom_ = v; }
  core::DayNumber CompTo() const { return compTo_; }
  void setCompTo(core::DayNumber v) { compTo_ = v; }
  core::DayNumber YearTo() const { return yearTo_; }
  void setYearTo(core::DayNumber v) { yearTo_ = v; }
  core::DayNumber YearFrom() const { return yearFrom_; }
  void setYearFrom(core::DayNumber v) { yearFrom_ = v; }
  core::DayNumber lDo() const;
  core::DayNumber lEntry() const { return lEntry_ == 0 ? yearFrom_ : lEntry_; }
  void setlEntry(core::DayNumber v) { lEntry_ = v; }
  // An entry saved on the day: the last entry date moves up to it, never back (an earlier-dated
  // entry typed after a later one leaves the later date, so no report defaults short of it).
  void noteEntryDate(core::DayNumber day) {
    if (day > lEntry_) lEntry_ = day;
  }
  core::DayNumber BookFrom() const { return bookFrom_; }
  void setBookFrom(core::DayNumber v) { bookFrom_ = v; }
  QString Add1() const { return address_[0].trimmed(); }
  void setAdd1(const QString& v) { address_[0] = v; }
  QString Add2() const { return address_[1].trimmed(); }
  void setAdd2(const QString& v) { address_[1] = v; }
  QString Add3() const { return address_[2].trimmed(); }
  void setAdd3(const QString& v) { address_[2] = v; }
  QString Add4() const { return address_[3].trimmed(); }
  void setAdd4(const QString& v) { address_[3] = v; }
  QString Add5() const { return address_[4].trimmed(); }
  void setAdd5(const QString& v) { address_[4] = v; }
  const QString& StPre() const { return stPre_; }
  void setStPre(const QString& v) { stPre_ = v; }
  const QString& St() const { return st_; }
  void setSt(const QString& v) { st_ = v; }
  const QString& cSt() const { return cst_; }
  void setcSt(const QString& v) { cst_ = v; }
  const QString& CstPre() const { return cstPre_; }
  void setCstPre(const QString& v) { cstPre_ = v; }
  const QString& Phone() const { return phone_; }
  void setPhone(const QString& v) { phone_ = v; }
  QString File();
  void setFile(const QString& v) { file_ = v; }
  int Version() const { return version_; }
  void setVersion(int v) { version_ = v; }
  int MainVersion();
  void setMainVersion(int v) { mainVersion_ = v; }
  // The stored form: a one-way hash of the typed text (see StoredPassword), empty for none.
  const QString& Password() const { return password_; }
  void setPassword(const QString& v) { password_ = v; }
  bool IsGroup() const { return isGroup_; }
  void setIsGroup(bool v) { isGroup_ = v; }
  bool IsHide() const { return isHide_; }
  void setIsHide(bool v) { isHide_ = v; }
  QString Cnnstr();
  void setCnnstr(const QString& v) { cnnstr_ = v; }
  QString MainCnnStr();
  void setMainCnnStr(const QString& v) { mainCnnStr_ = v; }
  int NextCompNo();

  // Labels of the calling screen: the validation's messages and the builders' progress.
  QLabel* WaitMsg() const { return waitMsg_; }
  void setWaitMsg(QLabel* label) { waitMsg_ = label; }
  QLabel* ProcessMsg() const { return processMsg_; }
  void setProcessMsg(QLabel* label) { processMsg_ = label; }
  // Shown under the builders' steps while a database is built or upgraded.
  void setProgressBar(QProgressBar* bar) { progressBar_ = bar; }

  bool Save();
  // Lists a database already built and filled (a generated book, reached by Cnnstr) in the
  // register of registerCnn as this company, under the number given (0: the next free one): its
  // own company row and the register row, both or neither. False with SQLError when either is
  // refused.
  bool RegisterBuilt(const QString& registerCnn, int number = 0);
  int GetNextCompanyNo();
  // Whether no register row and no company database of the server holds the number; the reason
  // in SQLError when one does (or the server gives no answer).
  bool IsValidCompNo(int compNo);
  // Whether the register is on the server, asked of the server's maintenance connection, so
  // nothing connects to a register not made yet; no answer when the server gives none (the
  // failure kept in SQLError).
  std::optional<bool> registerExists();
  bool Load();
  // The reads Load makes for the company of this number and database file, sent ahead.
  void readLoadAhead(db::ReadsAhead& reads);
  // The company row's version now (Load reads it once the database is validated); an alteration
  // compares it (db::RowVersion). The period change, which writes the row itself, reads it again.
  bool ReadRowVersion();
  std::unique_ptr<db::Recordset> Selection(bool hide);
  // Both selections (the listed companies, the hidden ones) sent ahead with the next flight to
  // the register.
  static void readSelectionsAhead(db::ReadsAhead& reads);
  // Drops the company database, then its register row; false (SQLError) when either fails.
  bool Delete();
  void UpdateMainVersion();
  void Initialize();

  // The database name of a company: "Col_" + two-digit year of from + "_" + number in at
  // least three digits.
  static QString MakeFileName(core::DayNumber compFrom, int compNo);
  // The company number a database name carries after its last "_"; 0 when it carries none.
  static int NumberInFileName(const QString& databaseName);
  // The selection text stored with a company: its name in 40 places, its period and a number in
  // at least three digits.
  static QString SelNameOf(const QString& name, core::DayNumber from, core::DayNumber to, int number);
  // The stored form of a typed password; the login checks a typed one against it
  // (basekit::passwordMatches).
  static QString StoredPassword(const QString& typed);

private:
  bool saveNew();
  bool saveExisting();
  // The company row and then the register row, each by its call, committed together or not at
  // all.
  bool storeBothRows(const QString& registerCnn, int (clsGenCompany::*companyCall)(const QString&),
                     int (clsGenCompany::*registerCall)(const QString&));
  bool ValidateMainDb();
  bool ValidateCurDb();
  // Refuses, and says so once, a register or company database whose design is newer than this
  // program's; true when it refused. Reads only.
  bool refuseNewerDesign(int companyVersion);
  bool buildCurDb(bool redesign, int version, std::vector<db::SharedKey>* sharedKeys = nullptr,
                  QStringList* finerAmounts = nullptr, bool settlePaisa = false);
  void reportFailure(const QString& text, const QString& procLabel);
  void showWait(const QString& text);
  // A percent below 0 leaves the bar as it is.
  void showProgress(const QString& step, int percent);

  // One per stored procedure; each opens its own connection (or joins an open scope).
  int ExecCompanyInsert(const QString& cnn);
  int ExecCompanyUpdate(const QString& cnn);
  int ExecGenCompanyInsert(const QString& cnn);
  int ExecGenCompanyUpdate(const QString& cnn);
  std::unique_ptr<db::Recordset> ExecGenCompanyDisplay(const QString& cnn);
  void ExecNextCompNo(const QString& cnn, int& nextNo);
  void ExecGetMainVersionNo(const QString& cnn, int& version);
  std::unique_ptr<db::Recordset> ExecCompanySelection(const QString& cnn, bool hide);
  int ExecCompanyDelete(const QString& cnn);
  int ExecMainVersionUpdate(const QString& cnn);

  std::int64_t recordsAffected_ = 0;
  db::RowVersions versions_;
  QString sqlError_;
  bool errorShown_ = false;
  QString dataPath_;
  std::int16_t no_ = 0;
  int compNo_ = 0;
  QString name_, mName_, selName_, printName_, shortName_;
  core::DayNumber compFrom_ = 0, compTo_ = 0, yearTo_ = 0, yearFrom_ = 0, lEntry_ = 0,
                  bookFrom_ = 0;
  QString address_[5];
  QString stPre_, st_, cst_, cstPre_, phone_, file_;
  int version_ = 0;
  int mainVersion_ = 0;
  QString password_;
  bool isGroup_ = false;
  bool isHide_ = false;
  QString cnnstr_;
  QString mainCnnStr_;
  int nextCompNo_ = 0;
  QPointer<QLabel> waitMsg_;
  QPointer<QLabel> processMsg_;
  QPointer<QProgressBar> progressBar_;
};
