#pragma once
// The account books' company: the masters company with the ledger queries' report book posted
// into it, one loan and one collection receipt on that loan (vouchers of types 12 and 13 with
// Ref_No) and the user logged in to the main branch in the year from 1 April 2024.
#include <QApplication>
#include <QStringList>
#include <vector>
#include "masters_fixture.h"
#include "print_document.h"
#include "report_book.h"
#include "report_openers.h"

namespace vorn {
class Msf;
}

namespace accountbookstest {

struct BookKeys {
  ledgerkit_test::ReportBook book;
  int loanSno = 0;
  int receiptSno = 0;
  int loanVoucher = 0;     // the loan's voucher (type 12)
  int receiptVoucher = 0;  // the receipt's voucher (type 13)
  int partyLedger = 0;
};

// What the reports asked to open outside themselves.
struct Opened {
  QStringList calls;  // "loan 501 13", "voucher 12", "master group 26", "empty 45383 45747 45382"
};

class BooksFixture : public loanstest::MastersFixture {
protected:
  BooksFixture();
  // Logged in to the main branch with the main window active; the last entry date 31 March
  // 2025; the outside openers recorded into opened_.
  void SetUp() override;
  void TearDown() override;

  template <class T>
  static std::vector<T*> shown() {
    std::vector<T*> screens;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* screen = qobject_cast<T*>(widget);
          screen && screen->isVisible() && screen->testAttribute(Qt::WA_DeleteOnClose))
        screens.push_back(screen);
    return screens;
  }
  // The first grid row at or after `from` whose cell holds the text; -1 when none.
  static int rowWith(const vorn::Msf& grid, int col, const QString& text, int from = 1);
  // The texts of a column from the first data row.
  static QStringList column(const vorn::Msf& grid, int col);
  // The texts of a printout's first page from top to bottom (left to right on a line).
  static QStringList firstPageTexts(const basekit::PrintDocument& document);
  // The lines of the program's error log.
  static QStringList errorLog();
  // Closes every report window the test left open.
  static void closeReports();

  // The keys of the posted book (read back from the database).
  const BookKeys& keys() const { return keys_; }
  int intValue(const QString& sql, const db::Params& params = {}) { return database_.intValue(sql, params); }
  // The day number of a calendar date.
  static core::DayNumber day(int y, int m, int d);

  BookKeys keys_;
  Opened opened_;

private:
  accountreports::OutsideOpeners previousOpeners_;
};

}  // namespace accountbookstest
