/*
 * Lays down the general schema by sending SQL texts from the program's resources, then stores the
 * default rows through their own classes. The schema members work through basekit::runSchemaStep,
 * mostly by way of sendTexts and sendFolder, while AddDefaultData uses runObjectStep; both report
 * through the result and errorText_. Tables must exist before their keys, and the procedures
 * before the default rows, because clsGenSetup loads and saves through stored procedures.
 */
#include "clsGenTableCreate.h"

#include <QDir>
#include <QFile>
#include "Connection.h"
#include "DbError.h"
#include "row_version.h"
#include "unique_keys.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenSetup.h"
#include "letter_checks.h"
#include "match_key.h"
#include "schema_step.h"

namespace {

// The ":/" prefix makes Qt read from the resources built into the program, not from the disk.
const QString ResourceRoot = QStringLiteral(":/genschema/");

// The numbers the rest of the system relies on: the main branch, the settings row and the
// built-in users.
constexpr int MainBranch = 1;
constexpr int SettingsRow = 1;

// A default row that could not be stored; inside the build the scope already holds the
// server's own error, which stays the one reported.
[[noreturn]] void refuse(const QString& text) { throw db::DbError(text); }

}  // namespace

bool clsGenTableCreate::CreateTBL(const QString& cnn) {
  return sendTexts(cnn, {ResourceRoot + QStringLiteral("tables.sql")});
}

// The script, the version triggers, the unique keys and the letter checks share one step and one
// connection, so they succeed or fail together. The unique keys are laid on the match columns,
// such as Branch_mName, while the display column and the message serve to tell the user. The key
// on branch codes leaves out empty codes, so several branches may go without one.
bool clsGenTableCreate::CreateIDX(const QString& cnn) {
  static const std::vector<db::VersionedTable> versioned = {
      {QStringLiteral("GenBranch"), {}},
      {QStringLiteral("GenCompany"), {}},
      {QStringLiteral("GenSecurity_Type"), {}},
      {QStringLiteral("GenSetup"), {}},
      {QStringLiteral("GenUser_Table"), {}}};
  static const std::vector<db::UniqueKey> keys = {
      {QStringLiteral("UX_GenBranch_Name"), QStringLiteral("GenBranch"), QStringLiteral("Branch_mName"), {},
       QStringLiteral("Branch_Sno"), QStringLiteral("Branch_Name"), QStringLiteral("Branch Name"),
       QStringLiteral("Name Already Exists..")},
      {QStringLiteral("UX_GenBranch_Code"), QStringLiteral("GenBranch"), QStringLiteral("Branch_mCode"),
       QStringLiteral("Branch_mCode <> ''"), QStringLiteral("Branch_Sno"), QStringLiteral("Branch_Code"),
       QStringLiteral("Branch Code"), QStringLiteral("Code Already Exists..")},
      {QStringLiteral("UX_GenSecurity_Type_Name"), QStringLiteral("GenSecurity_Type"), QStringLiteral("Security_mName"), {},
       QStringLiteral("Security_Sno"), QStringLiteral("Security_Name"), QStringLiteral("Security Type Name"),
       QStringLiteral("Already Exists..")},
      {QStringLiteral("UX_GenUser_Table_Name"), QStringLiteral("GenUser_Table"), QStringLiteral("User_mName"), {},
       QStringLiteral("User_SNo"), QStringLiteral("User_Name"), QStringLiteral("User Name"),
       QStringLiteral("Name Already Exists..")}};
  // Names and addresses hold letters of any script.
  std::vector<basekit::LetterColumn> letters = {
      {QStringLiteral("GenBranch"), QStringLiteral("Branch_Name"), 50, QStringLiteral("Branch Name")},
      {QStringLiteral("GenBranch"), QStringLiteral("Branch_PrintName"), 50, QStringLiteral("Print Name")},
      {QStringLiteral("GenCompany"), QStringLiteral("C_Name"), 80, QStringLiteral("Company Name")},
      {QStringLiteral("GenCompany"), QStringLiteral("C_PrintName"), 80, QStringLiteral("Print Name")},
      {QStringLiteral("GenCompany"), QStringLiteral("C_ShortName"), 50, QStringLiteral("Short Name")},
      {QStringLiteral("GenSecurity_Type"), QStringLiteral("Security_Name"), 30, QStringLiteral("Security Type Name")},
      {QStringLiteral("GenUser_Table"), QStringLiteral("User_Name"), 50, QStringLiteral("User Name")},
      {QStringLiteral("GenUser_Table"), QStringLiteral("User_FullName"), 50, QStringLiteral("Full Name")}};
  // Adds the numbered address columns of three tables to the same list, so one call checks them
  // together with the names.
  for (auto lines : {basekit::numberedColumns(QStringLiteral("GenBranch"), QStringLiteral("Branch_Address"), 5, 50, QStringLiteral("Address")),
                     basekit::numberedColumns(QStringLiteral("GenCompany"), QStringLiteral("C_Add"), 5, 50, QStringLiteral("Address")),
                     basekit::numberedColumns(QStringLiteral("GenUser_Table"), QStringLiteral("User_Add"), 5, 50, QStringLiteral("Address"))})
    letters.insert(letters.end(), lines.begin(), lines.end());
  // Cleared before the step, so a run that fails does not go on showing the keys of an earlier
  // one.
  sharedKeys_.clear();
  const QString path = ResourceRoot + QStringLiteral("keys.sql");
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    const QString text = sqlText(path);
    // sqlText gives an empty text for a resource it cannot open; throwing here fails the step
    // instead of leaving the keys out unnoticed.
    if (text.isEmpty()) throw db::DbError(QStringLiteral("Missing SQL text ") + path);
    connection.executeScript(text);
    db::layRowVersionTriggers(connection, versioned);
    sharedKeys_ = db::layUniqueKeys(connection, keys);
    basekit::layLetterChecks(connection, letters);
  });
}

bool clsGenTableCreate::CreateSTP(const QString& cnn) {
  return sendFolder(cnn, QStringLiteral("procedures"));
}

bool clsGenTableCreate::CreateUDF(const QString& cnn) {
  // The key rule is laid only once the whole folder went in, so the error text of a failed
  // function is not replaced by a later one.
  return sendFolder(cnn, QStringLiteral("functions")) && basekit::layKeyRule(cnn, errorText_);
}

bool clsGenTableCreate::CreateVI(const QString& cnn) {
  return sendFolder(cnn, QStringLiteral("views"));
}

// The three helpers report trouble by throwing, and the step turns that into false and an error
// text. Each looks for its rows first, which is why a second run adds nothing.
bool clsGenTableCreate::AddDefaultData(const QString& cnn) {
  return basekit::runObjectStep(cnn, errorText_, [&] {
    // The branch first: the users' home branch must exist.
    AddDefaultBranch(cnn);
    AddDefaultSetup(cnn);
    AddDefaultUsers(cnn);
  });
}

void clsGenTableCreate::AddDefaultBranch(const QString& cnn) {
  clsBranch branch;
  bool found = false;
  branch.Load(cnn, MainBranch, found);
  if (found) return;
  branch.setBranchCode(QStringLiteral("001"));
  branch.setBranchMCode(QStringLiteral("001"));
  branch.setBranchName(QStringLiteral("Main"));
  branch.setBranchMName(QStringLiteral("MAIN"));
  branch.setBranchPrintName(QStringLiteral("Main"));
  branch.setBranchStatus(1);
  branch.setIsMain(true);
  const int number = branch.Save(cnn);
  if (number == 0) refuse(branch.ErrorText());
  // The number comes back from the save and is not chosen here. Had the table already given out 1,
  // the new branch would get another number, and the users stored next would point to a branch
  // that is not there.
  if (number != MainBranch) refuse(QStringLiteral("The main branch did not get number 1.."));
}

void clsGenTableCreate::AddDefaultSetup(const QString& cnn) {
  clsGenSetup setup;
  // False means only that the table is empty. A failed read throws, so it is never taken for a
  // missing row and answered with a second one.
  if (setup.Load(cnn)) return;
  setup.setCurrencySymbol(QStringLiteral("Rs."));
  setup.setFormalName(QStringLiteral("Rupees"));
  setup.setDateFormat(0);
  setup.setDateSeparator(QStringLiteral("/"));
  setup.setNumberFormat(0);
  setup.setLastEntryDt(false);
  setup.setDaysForBackDt(0);
  setup.setLockedUpto(0);
  const int row = setup.Save(cnn, 0);
  if (row == 0) refuse(setup.SQLError());
  // clsGenSetup asks for the version of row 1 by number, so settings stored under another number
  // would not match it.
  if (row != SettingsRow) refuse(QStringLiteral("The settings row did not get number 1.."));
}

// The order of the list matters: on an empty table the first save must get 1 and the second 2.
void clsGenTableCreate::AddDefaultUsers(const QString& cnn) {
  const struct {
    int number;
    QString name;
    QString matchName;
  } builtIn[] = {{1, QStringLiteral("Vorn"), QStringLiteral("VORN")},
                 {2, QStringLiteral("Admin"), QStringLiteral("ADMIN")}};
  clsAppUser user;
  for (const auto& b : builtIn) {
    // A fresh object does the search because FindByName fills the object it finds. With Vorn
    // present and Admin missing, searching through user would carry Vorn's fields into Admin's
    // row.
    if (clsAppUser().FindByName(cnn, b.name) != 0) continue;
    user.setUserName(b.name);
    user.setUserMName(b.matchName);
    user.setUserBranchSno(MainBranch);
    if (!user.Save(cnn, 0)) refuse(user.ErrorText());
    if (user.UserSno() != b.number) {
      refuse(QStringLiteral("The user %1 did not get number %2..").arg(b.name).arg(b.number));
    }
  }
}

// An empty result stands for a text that could not be opened; both callers turn it into an error
// that names the path.
QString clsGenTableCreate::sqlText(const QString& resourcePath) const {
  QFile file(resourcePath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return basekit::expandSchemaText(QString::fromUtf8(file.readAll()));
}

// One text per object, in the order of their names, so that a function is created before
// the one that calls it (Udf_GetMonthFirstDt before Udf_GetMonthLastDt).
bool clsGenTableCreate::sendFolder(const QString& cnn, const QString& folder) {
  const QDir dir(ResourceRoot + folder);
  QStringList paths;
  // Case is ignored in the sort, so a capital letter in a file name does not change the order of
  // creation.
  for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files,
                                           QDir::Name | QDir::IgnoreCase)) {
    paths << dir.filePath(name);
  }
  // A program built without its SQL texts must not report a schema as laid down.
  if (paths.isEmpty()) paths << dir.filePath(QStringLiteral("*.sql"));
  return sendTexts(cnn, paths);
}

// All texts go through one step: when the third fails, the first two are rolled back with it.
bool clsGenTableCreate::sendTexts(const QString& cnn, const QStringList& resourcePaths) {
  return basekit::runSchemaStep(cnn, errorText_, [&](db::Connection& connection) {
    for (const QString& path : resourcePaths) {
      const QString text = sqlText(path);
      if (text.isEmpty()) throw db::DbError(QStringLiteral("Missing SQL text ") + path);
      connection.executeScript(text);
    }
  });
}
