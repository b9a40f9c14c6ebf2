#pragma once
// A book posted from a seed over any database that holds the accounts part with branches 1 and
// 2: ledger openings in both books and branches, opening-loan-like vouchers, balanced vouchers
// of the types voucher entry offers across two financial years (from 1 April 2023) with New
// Ref, Agst Ref and On Account bills and bank dates, and a share cancelled or deleted. The same
// seed gives the same book.
#include <QString>

namespace ledgerkit_test {

bool postRandomBook(const QString& cnn, unsigned seed, QString& error);

}  // namespace ledgerkit_test
