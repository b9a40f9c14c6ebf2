/*
 * Fills a database with one fixed book and hands back the keys of its group, its ledgers and its
 * cancelled voucher, so that report figures can be worked out by hand. One Poster does all the
 * posting and shares the caller's error text. Masters come first, then the voucher series, then
 * the vouchers, because each step uses keys the earlier ones returned. Amounts, dates and bill
 * names are literals, so changing one shifts the totals that depend on it.
 */
#include "report_book.h"

#include "book_poster.h"

namespace ledgerkit_test {

bool postReportBook(const QString& cnn, ReportBook& book, QString& error) {
  error.clear();
  Poster p(cnn, error);
  p.branchDefaults(2);
  book.tradeDebtors = p.group(QStringLiteral("Trade Debtors"), 21);
  // Capital and the supplier open positive, the customer and the bank negative, so credit is the
  // positive sign. The customer's -1500 and -200 are the openings of the two books, and the
  // opening bills of 45000 and 45010 fall before the first year's start, 45017.
  book.customer = p.ledger(QStringLiteral("Customer A"), book.tradeDebtors, true, 1, -1500, -200, "OP1", 45000, 10);
  book.supplier = p.ledger(QStringLiteral("Supplier B"), 17, true, 2, 600, 0, "OPS", 45010);
  book.bank = p.ledger(QStringLiteral("City Bank"), 23, false, 1, -10000);
  book.rent = p.ledger(QStringLiteral("Rent"), 27, false);
  book.sales = p.ledger(QStringLiteral("Sales"), 24, false);
  book.capital = p.ledger(QStringLiteral("Capital"), 2, false, 1, 50000);
  book.difference = p.ledgerUnderPrimary(QStringLiteral("Round Off Difference"));
  // The vouchers name their ledgers by these keys, so posting stops here when a master failed.
  if (!p.ok()) return false;

  // Indexed by voucher type below, so the order has to match the type values; the leading 0 only
  // fills the unused slot.
  const int main1[] = {0, p.series(Receipt, 1, false), p.series(Payment, 1, false), p.series(Journal, 1, false),
                       p.series(Contra, 1, false)};
  const int journalSus = p.series(Journal, 1, true);
  const int payment2 = p.series(Payment, 2, false);
  const int receipt2 = p.series(Receipt, 2, false);
  const int opening2 = p.series(Opening, 2, false);

  // An opening loan of branch 2: one debit line, no bills given.
  p.posted(Opening, opening2, QStringLiteral("L77"), 45000, 77,
           QStringLiteral("<ROOT><ROW RowNo=\"1\" LedSno=\"%1\" Debit=\"700\"/></ROOT>").arg(book.customer), {});

  // First year.
  p.voucher(Journal, main1[Journal], 45030,
            {{book.customer, 0, 5000, 0, {NewRef, "INV1", 30}}, {book.sales, 5000, 0}}, QStringLiteral("sale"));
  // A collection posted as a loan receipt posts it (Ref_No 501), settling INV1 in part.
  p.posted(Receipt, main1[Receipt], {}, 45040, 501,
           QStringLiteral("<ROOT><ROW RowNo=\"1\" LedSno=\"%1\" Debit=\"2000\"/>"
                          "<ROW RowNo=\"2\" LedSno=\"%2\" Credit=\"2000\"/></ROOT>")
               .arg(Cash)
               .arg(book.customer),
           QStringLiteral("<ROOT><ROW RowNo=\"2\" LedSno=\"%1\" AdjNo=\"2\" RefName=\"INV1\" Credit=\"2000\" "
                          "RefSno=\"%2\"/></ROOT>")
               .arg(book.customer)
               .arg(p.refOf(book.customer, "INV1")));
  p.voucher(Payment, main1[Payment], 45050, {{book.rent, 0, 1000}, {book.bank, 1000, 0, 45055}});
  p.voucher(Contra, main1[Contra], 45060, {{book.bank, 0, 3000}, {Cash, 3000, 0}});
  p.voucher(Journal, main1[Journal], 45070, {{book.rent, 0, 400}, {book.supplier, 400, 0, 0, {NewRef, "SB1", 15}}});
  p.voucher(Journal, main1[Journal], 45075, {{book.difference, 0, 50}, {book.capital, 50, 0}});
  p.voucher(Payment, payment2, 45080, {{book.rent, 0, 300}, {Cash, 300, 0}});
  // The key is kept because the removal on the next line and the caller both need it.
  book.cancelled = p.voucher(Receipt, main1[Receipt], 45090, {{Cash, 0, 999}, {book.sales, 999, 0}});
  if (!p.remove(book.cancelled, 0)) error = QStringLiteral("the cancellation was refused");
  p.voucher(Journal, journalSus, 45100, {{book.customer, 0, 250}, {book.sales, 250, 0}});
  // Posted ahead of the payment dated 45110, which names SB2 as its Agst Ref and needs the bill to
  // be there.
  p.voucher(Journal, main1[Journal], 45120, {{book.rent, 0, 600}, {book.supplier, 600, 0, 0, {NewRef, "SB2", 20}}});
  // Settled ten days before its New Ref is dated; the bank clears it in the next year.
  p.voucher(Payment, main1[Payment], 45110,
            {{book.supplier, 0, 100, 0, {AgstRef, "SB2", 0}}, {book.bank, 100, 0, 45400}});

  // Second year.
  p.voucher(Receipt, main1[Receipt], 45400, {{book.bank, 0, 1200, 45405}, {book.sales, 1200, 0}});
  p.voucher(Payment, main1[Payment], 45410, {{book.rent, 0, 500}, {Cash, 500, 0}});
  p.voucher(Receipt, receipt2, 45420, {{Cash, 0, 800}, {book.customer, 800, 0}});
  return p.ok();
}

}  // namespace ledgerkit_test
