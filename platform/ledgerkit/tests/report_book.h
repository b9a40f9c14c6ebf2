#pragma once
// A small book for the reports, posted through the engine's classes over any database that holds
// the accounts part with branches 1 and 2: openings with bills in both books and branches, an
// opening loan, two financial years (from 1 April 2023) of receipts, payments, journals and a
// contra, a cancelled voucher, a group three levels deep, a ledger under "Primary", New Ref, Agst
// Ref and On Account bills and a bank ledger with cleared, uncleared and later-cleared lines.
#include <QString>

namespace ledgerkit_test {

struct ReportBook {
  int tradeDebtors = 0;  // group under Sundry Debtors
  int customer = 0;      // bill by bill, in tradeDebtors
  int supplier = 0;      // bill by bill, Sundry Creditors
  int bank = 0;          // Bank Accounts
  int rent = 0;          // Indirect Expenses
  int sales = 0;         // Sales Accounts
  int capital = 0;       // Capital Account
  int difference = 0;    // directly under Primary
  int cancelled = 0;     // the cancelled receipt's key
};

// Days of the book.
constexpr int Year1 = 45017;     // 1 April 2023
constexpr int Year1End = 45382;  // 31 March 2024
constexpr int Year2 = 45383;     // 1 April 2024
constexpr int Year2End = 45747;  // 31 March 2025

// Posts the book; false with the engine's text when a step is refused.
bool postReportBook(const QString& cnn, ReportBook& book, QString& error);

}  // namespace ledgerkit_test
