#include "random_book.h"

#include <random>
#include <vector>
#include "book_poster.h"
#include "report_book.h"

namespace ledgerkit_test {

namespace {

struct Party {
  int sno = 0;
  std::vector<QString> bills;  // its New Ref names so far
};

}  // namespace

bool postRandomBook(const QString& cnn, unsigned seed, QString& error) {
  error.clear();
  std::mt19937 random(seed);
  // mt19937's sequence is fixed by the standard (its distributions are not): the same book anywhere.
  auto pick = [&](int low, int high) { return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1)); };
  Poster p(cnn, error);
  p.branchDefaults(2);

  // Masters: a tree three levels deep, parties bill by bill, a bank, nominal ledgers.
  const int region = p.group(QStringLiteral("Region"), 21);
  const int town = p.group(QStringLiteral("Town"), region);
  const int costs = p.group(QStringLiteral("Office Costs"), 27);
  auto opening = [&] { return pick(0, 2) == 0 ? 0 : pick(-3000, 3000); };
  std::vector<Party> parties;
  for (int i = 0; i < 4; ++i) {
    const int grp = i == 0 ? region : i == 1 ? town : 17;
    parties.push_back({p.ledger(QStringLiteral("Party %1").arg(i), grp, true, pick(1, 2), opening(), opening()), {}});
  }
  const int bank = p.ledger(QStringLiteral("Bank"), 23, false, 1, opening(), opening());
  const std::vector<int> nominal = {p.ledger(QStringLiteral("Wages"), costs, false),
                                    p.ledger(QStringLiteral("Fees"), 26, false),
                                    p.ledger(QStringLiteral("Stationery"), 27, false)};
  const std::vector<int> real = {Cash, bank, p.ledger(QStringLiteral("Capital"), 2, false, 1, opening())};
  if (!p.ok()) return false;

  // Opening loans: one debit line each, posted as the loan procedures post them.
  for (int i = 0; i < 2; ++i) {
    const int branch = pick(1, 2);
    p.posted(Opening, p.series(Opening, branch, false), QStringLiteral("OL%1").arg(i), Year1 - pick(1, 300),
             100 + i,
             QStringLiteral("<ROOT><ROW RowNo=\"1\" LedSno=\"%1\" Debit=\"%2\"/></ROOT>")
                 .arg(parties[static_cast<size_t>(i)].sno)
                 .arg(pick(100, 900)),
             {});
  }

  const int types[] = {Receipt, Payment, Journal, Contra};
  std::vector<int> posted;
  for (int n = 0; n < 50 && p.ok(); ++n) {
    const int type = types[pick(0, 3)];
    const int date = pick(Year1, Year2End);
    const qint64 amount = pick(1, 5000);
    // One side is a party, a nominal or a real ledger; the other cash or the bank.
    const bool partyLine = pick(0, 1) == 1;
    Party& party = parties[static_cast<size_t>(pick(0, 3))];
    const int other = partyLine ? party.sno
                                : (pick(0, 1) == 1 ? nominal[static_cast<size_t>(pick(0, 2))]
                                                   : real[static_cast<size_t>(pick(0, 2))]);
    const int money = pick(0, 1) == 1 ? bank : Cash;
    if (other == money) continue;
    const bool otherIsDebit = pick(0, 1) == 1;
    Bill bill{OnAccount, {}, 0};
    if (partyLine) {
      const int kind = pick(0, 2);
      if (kind == 1 || (kind == 2 && party.bills.empty())) {
        bill = {NewRef, QStringLiteral("B%1").arg(n), pick(0, 1) * pick(1, 60)};
        party.bills.push_back(bill.name);
      } else if (kind == 2) {
        bill = {AgstRef, party.bills[static_cast<size_t>(pick(0, static_cast<int>(party.bills.size()) - 1))], 0};
      }
    }
    const int bankDate = pick(0, 2) == 0 ? 0 : date + pick(0, 40);
    std::vector<Line> lines;
    lines.emplace_back(other, otherIsDebit ? 0 : amount, otherIsDebit ? amount : 0, other == bank ? bankDate : 0,
                       bill);
    lines.emplace_back(money, otherIsDebit ? amount : 0, otherIsDebit ? 0 : amount, money == bank ? bankDate : 0);
    posted.push_back(p.voucher(type, p.series(type, pick(1, 2), pick(0, 3) == 0), date, lines));
  }
  // A share cancelled or deleted; the engine refuses those whose bills others settle.
  for (std::size_t i = 0; i < posted.size(); ++i)
    if (i % 7 == 3 || i % 11 == 5) p.remove(posted[i], i % 7 == 3 ? 0 : 1);
  return p.ok();
}

}  // namespace ledgerkit_test
