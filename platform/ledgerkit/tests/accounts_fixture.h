#pragma once
// A scratch company database holding the accounts part alone: a stand-in of the two general
// tables it refers to, then every accounts schema step in the company build's order.
#include <memory>
#include <ostream>
#include <QString>
#include "TestDatabase.h"
#include "clsLedger.h"
#include "report_book.h"

namespace ledgerkit_test {

class AccountsDatabase : public testsupport::ScratchDatabase {
public:
  AccountsDatabase();
  const QString& cnn() const { return cnn_; }

private:
  QString cnn_;
};

// The accounts part with the report book posted (built once per test binary, then copied).
class ReportBookDatabase : public testsupport::ScratchDatabase {
public:
  ReportBookDatabase();
  const QString& cnn() const { return cnn_; }
  const ReportBook& book() const { return book_; }

private:
  QString cnn_;
  ReportBook book_;
};

// Builds the accounts part in the company build's order; false with the first error text.
bool buildAccountsPart(const QString& cnn, QString& error);

// A ledger object standing for the ledger of that number, as a voucher line takes it.
inline std::shared_ptr<clsLedger> ledger(int sno) {
  auto l = std::make_shared<clsLedger>();
  l->setLedSno(sno);
  return l;
}

}  // namespace ledgerkit_test

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
