/*
 * Turns the long argument lists of the Add calls into records, kept in call order, which is also
 * the order the export writes them within a collection. Bills and voucher lines are gathered
 * first, then copied into the ledger, line or voucher that takes them, so later additions to the
 * gathering object do not reach a record already added. Names are stored as given, duplicates
 * included.
 */
#include "tally_collections.h"

void clsTallyGroups::Add(const QString& name, const QString& alias, const QString& parent, bool firstFlag, int,
                         bool secondFlag, bool affectGp, int, int, int, const QString&) {
  items_.push_back({name, alias, parent, firstFlag, secondFlag, affectGp});
}

namespace {
// A null pointer stands for a record without bills and gives an empty vector.
std::vector<bookbridge::TallyBill> copied(const clsTallyBills* bills) {
  return bills ? bills->items() : std::vector<bookbridge::TallyBill>();
}
}  // namespace

void clsTallyBills::Add(const QString& name, const QString& billType, core::DayNumber date, int dueDays,
                        core::Money amount) {
  items_.push_back({name, billType, date, dueDays, amount});
}

void clsTallyLedgers::Add(const QString& name, const QString& alias, const QString&, const QString& salesTaxNo,
                          const QString& parent, bool billWise, int, int, core::Money opening,
                          const clsTallyBills* openingBills, const QString&, const QString&, const QString&) {
  // The braces fill TallyLedger by position, and its order differs from the parameters: opening
  // comes before billWise.
  items_.push_back({name, alias, salesTaxNo, parent, opening, billWise, copied(openingBills)});
}

void clsTallyVchTypes::Add(const QString& name, const QString&, const QString& shortName, const QString& parent,
                           bool prefill, bool allowDuplicate, const QString& numberingMethod,
                           const QString& beginningNumber, const QString&) {
  items_.push_back({name, shortName, parent, prefill, allowDuplicate, numberingMethod, beginningNumber});
}

void clsTallyVchLines::Add(core::Money amount, const QString& ledgerName, bool debit, int, const QString&,
                           const clsTallyBills* bills) {
  items_.push_back({amount, ledgerName, debit, copied(bills)});
}

void clsTallyVouchers::Add(const QString& vchType, core::DayNumber date, core::DayNumber effectiveDate, int,
                           const QString& vchNo, const QString& narration, const clsTallyVchLines& lines,
                           const QString&) {
  items_.push_back({vchType, date, effectiveDate, vchNo, narration, lines});
}
