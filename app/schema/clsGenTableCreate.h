#pragma once
// Builds the general part of a company database: its tables, keys, functions, views,
// procedures and default rows, from the SQL texts held in the program's resources.
//
// Each member works inside the company build's transaction scope when one is open for the
// database, so a failure leaves the scope failed and the whole build rolls back; the caller
// is told through the result and ErrorText, and shows the error itself. Without a scope a
// member runs in a transaction of its own, rolls back on failure and tells the user once.
// Every member but CreateTBL may run again on a built database and changes no row.
#include <QString>
#include <QStringList>
#include "unique_keys.h"

class clsGenTableCreate {
public:
  virtual ~clsGenTableCreate() = default;

  // The eight tables, bare. Only for a database created moments before, or the upgrade copy.
  bool CreateTBL(const QString& cnn);
  // Primary keys, column defaults, the template index, the relations among the tables, the
  // row versions of the masters and the unique keys of their names and codes.
  bool CreateIDX(const QString& cnn);
  bool CreateSTP(const QString& cnn);
  bool CreateUDF(const QString& cnn);
  bool CreateVI(const QString& cnn);
  // Branch 1 "Main", settings row 1 and the built-in users 1 "Vorn" and 2 "Admin", each
  // stored through its own class, and only when it is missing.
  bool AddDefaultData(const QString& cnn);

  // The server's text of the last failure; empty after success.
  const QString& ErrorText() const { return errorText_; }
  // The keys the last CreateIDX found shared by records of an older design (db::layUniqueKeys).
  const std::vector<db::SharedKey>& SharedKeys() const { return sharedKeys_; }

protected:
  // The text of one SQL resource (":/genschema/..."); tests substitute a broken one.
  virtual QString sqlText(const QString& resourcePath) const;

private:
  void AddDefaultBranch(const QString& cnn);
  void AddDefaultSetup(const QString& cnn);
  void AddDefaultUsers(const QString& cnn);
  bool sendTexts(const QString& cnn, const QStringList& resourcePaths);
  bool sendFolder(const QString& cnn, const QString& folder);

  QString errorText_;
  std::vector<db::SharedKey> sharedKeys_;
};
