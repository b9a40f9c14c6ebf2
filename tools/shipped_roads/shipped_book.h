#pragma once
// The book the roads on the shipped program work in, made on the test harness's server before
// the program starts: company 7 "ஏழாம் நிதி நிறுவனம்" of the financial year holding today
// (from 1 April), with the company password
// "seven", a second branch, an area, an agent, and a clerk "Selvam" (password "selvam") holding
// the Entry, Master and Report menus and the change of period, allotted the main branch; for
// the bookkeeper, bills kept by ledger and a supplier "Ravi Traders" kept bill by bill, with
// "Stock Purchase". The sandbox's settings folder points the program at that server.
#include <QString>
#include "Connection.h"
#include "company_sandbox.h"

namespace roads {

class ShippedBook {
public:
  ShippedBook();
  ~ShippedBook();
  ShippedBook(const ShippedBook&) = delete;
  ShippedBook& operator=(const ShippedBook&) = delete;

  // The settings folder the program starts with (its program folder too).
  QString home() const;
  const QString& cnn() const { return companyCnn_; }
  // The first year of the financial year the book keeps (2026 for 2026-27).
  int year() const { return year_; }
  const QString& databaseName() const { return databaseName_; }
  // The first value a query on the company's database answers, as text ("" for none).
  QString value(const QString& sql, const db::Params& params = {});
  int number(const QString& sql, const db::Params& params = {}) { return value(sql, params).toInt(); }
  // The same on the register database.
  QString registerValue(const QString& sql, const db::Params& params = {});

private:
  CompanySandbox sandbox_;
  int year_;
  QString databaseName_;
  QString companyCnn_;
};

}  // namespace roads
