// The plain rules of voucher entry: the type table, the number box by method, the side words,
// proposals and amounts of a line, running balances, growth and the checks before a save.
#include <gtest/gtest.h>
#include "clsBills.h"
#include "clsLedger.h"
#include "clsVchSeries.h"
#include "clsVoucher.h"
#include "voucher_kinds.h"
#include "voucher_lines.h"
#include "voucher_numbering.h"
#include "voucher_save.h"

using core::Money;
using namespace vouchers;

namespace {

// The tests share the words "Dr" and "Cr"; the other option gives "By" and "To".
const SideWords Words = SideWords::forOption(false);
Money units(int n) { return Money::fromUnits(n); }

// A line on an odd row: ledger, group, side, debit, credit.
void putLine(PlainCells& cells, int row, int led, int group, const QString& side, const QString& debit,
             const QString& credit) {
  // Numbers are stored as text, as in the entry grid. Only these five columns are written, so a
  // balance or saved amount set on the row stays.
  cells.setText(row, ColLedger, QString::number(led));
  cells.setText(row, ColGroup, QString::number(group));
  cells.setText(row, ColSide, side);
  cells.setText(row, ColDebit, debit);
  cells.setText(row, ColCredit, credit);
}

// One bill takes the whole amount for the given ledger. The save check compares that ledger with
// the one on the line.
std::shared_ptr<clsBills> onAccount(int led, Money amount) {
  auto bills = std::make_shared<clsBills>();
  bills->Add(led, 1, 0, 0, QString(), QString(), 0, amount, Money(), 1, QStringLiteral("1"));
  return bills;
}

}  // namespace

TEST(VoucherKinds, FunctionKeysAndLabelsGiveTheSameTypes) {
  // Keys 115 to 121 and labels 7 to 13 run side by side. For i = 6, key 121 is F10 and label 13
  // reads "F10-Memo", and both give type 5.
  const int expected[7] = {4, 2, 1, 3, 10, 11, 5};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(typeForKey(115 + i), expected[i]);
    EXPECT_EQ(typeForLabel(7 + i), expected[i]);
  }
  // The keys just below and just above the range give 0, which means no type.
  EXPECT_EQ(typeForKey(114), 0);
  EXPECT_EQ(typeForKey(122), 0);
  EXPECT_EQ(labelCaption(13), "F10-Memo");
}

TEST(VoucherKinds, FirstLineSideAndLedgerListByTypeRowAndSide) {
  for (int type : {1, 4, 5, 6, 11}) EXPECT_EQ(firstLineSide(type), Side::Credit) << type;
  for (int type : {2, 3, 7, 9, 10}) EXPECT_EQ(firstLineSide(type), Side::Debit) << type;
  for (int type : {8, 12, 13}) EXPECT_EQ(firstLineSide(type), Side::None) << type;

  struct Case {
    int type;
    int row;
    const char* side;
    LedgerList list;
  };
  using L = LedgerList;
  // For types 1 and 2 the list depends on row and side: type 2 offers the pick list for "Cr" on
  // row 1 and a list by group for "Dr" on row 3, and type 1 mirrors it. A blank side, even a
  // space, gives them no list, while type 3 has its pick list without a side. For types 10 and 11
  // the numbers in the list also change with the row.
  const Case cases[] = {
      {2, 1, "Cr", {L::PickList, 0, 0}}, {2, 3, "Dr", {L::ByGroup, 0, 0}},   {2, 1, "", {}},
      {1, 1, "Dr", {L::PickList, 0, 0}}, {1, 3, "Cr", {L::ByGroup, 0, 0}},   {1, 3, " ", {}},
      {6, 1, "Dr", {L::PickList, 0, 5}}, {7, 5, "Cr", {L::ByGroup, 0, 0}},   {10, 1, "Dr", {L::PickList, 0, 5}},
      {10, 3, "Cr", {L::PickList, 24, 0}}, {10, 5, "Cr", {L::PickList, 0, 0}}, {11, 3, "Dr", {L::PickList, 25, 0}},
      {11, 7, "Dr", {L::PickList, 0, 6}}, {3, 9, "", {L::PickList, 0, 0}},  {4, 1, "Cr", {L::Filtered, 0, 0}},
      {8, 1, "Dr", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ledgerListFor(c.type, c.row, QString::fromLatin1(c.side), Words.dr, Words.cr), c.list)
        << c.type << " row " << c.row << " " << c.side;
  }
}

TEST(VoucherKinds, SettingsKeysByBookView) {
  // The second argument is the book view: 1 adds "Org" to the key, 2 adds "Sus" and 0 leaves it
  // plain, so each view remembers its own series for a type.
  EXPECT_EQ(seriesKey(2, 1), "LastSeriesSnoOrg(2)");
  EXPECT_EQ(seriesKey(2, 2), "LastSeriesSnoSus(2)");
  EXPECT_EQ(seriesKey(10, 0), "LastSeriesSno(10)");
  // View 2 starts without a series (0); the other two start with series 1.
  EXPECT_EQ(defaultSeries(2), 0);
  EXPECT_EQ(defaultSeries(1), 1);
  EXPECT_EQ(defaultSeries(0), 1);
  // The view's own key stands first and the plain key second. View 0 has no key of its own, so its
  // list is the plain key alone.
  EXPECT_EQ(savedSeriesKeys(3, 1), QStringList({"LastSeriesSnoOrg(3)", "LastSeriesSno(3)"}));
  EXPECT_EQ(savedSeriesKeys(3, 2), QStringList({"LastSeriesSnoSus(3)", "LastSeriesSno(3)"}));
  EXPECT_EQ(savedSeriesKeys(3, 0), QStringList({"LastSeriesSno(3)"}));
}

TEST(VoucherNumbering, NumberBoxByMethodAndAlteration) {
  clsVchSeries series;
  series.setSeriesSno(5);
  series.setBillPrefix("P/");
  series.setBillSuffix("/24");
  series.setCurrentNo(40);
  const LoadedNumber none;
  const LoadedNumber loaded{"P/7/24", 5, 45383};
  // Automatic: the next number, or the loaded one while series and restart period agree.
  series.setNumMethod(0);
  // Prefix and suffix stand with nothing between them, although CurrentNo is 40. The box is
  // read-only and left out of the tab order, since nobody types this number.
  EXPECT_EQ(numberBoxFor(series, none).text, std::optional<QString>("P//24"));
  EXPECT_EQ(numberBoxFor(series, none).color, std::optional<quint32>(255));
  EXPECT_EQ(numberBoxFor(series, none).readOnly, std::optional<bool>(true));
  EXPECT_EQ(numberBoxFor(series, none).tabStop, std::optional<bool>(false));
  // The loaded number belongs to the same series, 5, so it is the restart period alone that keeps
  // it from being shown.
  EXPECT_EQ(numberBoxFor(series, loaded).text, std::optional<QString>("P//24"))
      << "another restart period shows the next number";
  // Semi: the loaded number while the series is the loaded one, else the counter.
  series.setNumMethod(3);
  // The counter goes between prefix and suffix: "P/" + 40 + "/24". A loaded number from the same
  // series wins over the counter, whatever its period.
  EXPECT_EQ(numberBoxFor(series, none).text, std::optional<QString>("P/40/24"));
  EXPECT_EQ(numberBoxFor(series, loaded).text, std::optional<QString>("P/7/24"));
  // Manual leaves the text; None hides the box.
  series.setNumMethod(1);
  const NumberBox manual = numberBoxFor(series, loaded);
  // A missing text is not an empty one: it tells the caller to leave what stands in the box.
  EXPECT_FALSE(manual.text.has_value());
  EXPECT_EQ(manual.tabStop, std::optional<bool>(true));
  EXPECT_EQ(manual.color, std::optional<quint32>(0));
  series.setNumMethod(2);
  EXPECT_FALSE(numberBoxFor(series, none).visible);
  EXPECT_FALSE(numberBoxFor(series, none).text.has_value());
}

TEST(VoucherLines, SideWordsProposalsAndAmounts) {
  EXPECT_EQ(SideWords::forOption(true).dr, "By");
  EXPECT_EQ(SideWords::forOption(true).cr, "To");
  EXPECT_EQ(toggledSide("Cr", Words), "Dr");
  // Case and surrounding spaces do not matter. An empty side counts as debit, so toggling it gives
  // "Cr".
  EXPECT_EQ(toggledSide(" cr ", Words), "Dr");
  EXPECT_EQ(toggledSide("Dr", Words), "Cr");
  EXPECT_EQ(toggledSide("", Words), "Cr");

  // Totals holds the debit first and the credit second.
  const Totals creditAhead{units(100), units(300)};
  const Totals debitAhead{units(300), units(100)};
  const Totals level{units(100), units(100)};
  struct Case {
    const char* text;
    Totals totals;
    const char* word;
  };
  // A text starting like a side word is completed to it, even against the totals. Anything else,
  // or nothing, takes the side that is behind: with 100 debit and 300 credit "x" becomes "Dr".
  // Level totals give "Dr".
  const Case completions[] = {{"dr", level, "Dr"}, {"c", level, "Cr"}, {"x", creditAhead, "Dr"},
                              {"", level, "Dr"},   {"", debitAhead, "Cr"}, {"CREDIT", debitAhead, "Cr"}};
  for (const Case& c : completions)
    EXPECT_EQ(completedSide(QString::fromLatin1(c.text), Words, c.totals), c.word) << c.text;

  EXPECT_EQ(proposedSide(creditAhead, Words), "Dr");
  EXPECT_EQ(proposedSide(debitAhead, Words), "Cr");
  // Unlike completedSide(), level totals propose nothing here, since the voucher already balances.
  EXPECT_EQ(proposedSide(level, Words), "");
  // The first flag asks for the credit column, the second says the side is still empty. The
  // difference is proposed only in the column that is behind: 300 debit less 100 credit proposes
  // 200 credit. A debit can be proposed without a side, as an empty side means debit.
  EXPECT_EQ(proposedAmount(true, false, debitAhead), std::optional<Money>(units(200)));
  EXPECT_FALSE(proposedAmount(true, true, debitAhead)) << "no credit proposal without a side";
  EXPECT_FALSE(proposedAmount(true, false, creditAhead));
  EXPECT_EQ(proposedAmount(false, true, creditAhead), std::optional<Money>(units(200)));
  EXPECT_FALSE(proposedAmount(false, false, level));

  // A minus sign is dropped, not refused.
  EXPECT_EQ(checkAmount("-250").outcome, AmountCheck::Accepted);
  EXPECT_EQ(checkAmount("-250").value.toText2(), "250.00");
  EXPECT_EQ(checkAmount("0").outcome, AmountCheck::Zero);
  EXPECT_EQ(checkAmount("0.00").outcome, AmountCheck::Zero);
  // An empty cell is not a zero amount; it has an outcome of its own, shared with text that is no
  // number.
  EXPECT_EQ(checkAmount("").outcome, AmountCheck::NotNumeric);
  EXPECT_EQ(checkAmount("ten").outcome, AmountCheck::NotNumeric);
  // Two places are kept, half away from zero, and the cell is told to say so.
  EXPECT_EQ(checkAmount("500.125").value.toText4(), "500.1300");
  EXPECT_TRUE(checkAmount("500.125").rounded);
  // Trailing zeros do not count as rounding, because the value stays the same.
  EXPECT_FALSE(checkAmount("500.1200").rounded);
  EXPECT_EQ(checkAmount("0.004").outcome, AmountCheck::Zero) << "what rounds to nothing is no amount";
  // A positive balance is a credit and a negative one a debit; the text shows the amount without
  // its sign, and zero names no side.
  EXPECT_EQ(balanceText(units(250)), "    (Bal : 250.00 Cr )");
  EXPECT_EQ(balanceText(units(-250)), "    (Bal : 250.00 Dr )");
  EXPECT_EQ(balanceText(Money()), "    (Bal : 0.00 )");
}

TEST(VoucherLines, ApplyingASideMovesAnAmountStandingOnTheOtherSide) {
  PlainCells cells(FirstRows, LineCols);
  putLine(cells, 3, 7, 26, "Cr", "120.00", "");
  // The amount moves from debit to credit and its old cell is emptied, so it never stands on both
  // sides.
  EXPECT_TRUE(moveAmountToSide(cells, 3, Words));
  EXPECT_EQ(cells.text(3, ColCredit), "120.00");
  EXPECT_EQ(cells.text(3, ColDebit), "");
  cells.setText(3, ColSide, "");
  // The result tells whether the line is now a credit line, not whether something moved: here the
  // 120.00 goes back to debit and the result is false.
  EXPECT_FALSE(moveAmountToSide(cells, 3, Words)) << "an empty side is a debit line";
  EXPECT_EQ(cells.text(3, ColDebit), "120.00");
}

TEST(VoucherLines, RunningBalancesOfOneLedgerAndOfALedgerThatLeftALine) {
  PlainCells cells(FirstRows, LineCols);
  putLine(cells, 1, 7, 21, "Dr", "100.00", "");
  putLine(cells, 3, 8, 22, "Cr", "", "60.00");
  putLine(cells, 5, 7, 21, "Cr", "", "40.00");
  cells.setText(3, ColBalance, "500");
  int added = 0;
  showRunningBalances(cells, 7, 0, units(-1000), Words, [&] { ++added; });
  EXPECT_EQ(cells.text(2, ColParticulars), "    (Bal : 1100.00 Dr )");
  EXPECT_EQ(cells.text(6, ColParticulars), "    (Bal : 1060.00 Dr )");
  EXPECT_EQ(added, 0);

  // Line 3 changed from ledger 8 to 7: 8's other lines run from their own cached balance.
  putLine(cells, 7, 8, 22, "Dr", "10.00", "");
  cells.setText(7, ColBalance, "500");
  cells.setText(3, ColLedger, "7");
  showRunningBalances(cells, 7, 8, Money(), Words, [&] { ++added; });
  EXPECT_EQ(cells.text(4, ColParticulars), "    (Bal : 40.00 Dr )");
  EXPECT_EQ(cells.text(8, ColParticulars), "    (Bal : 490.00 Cr )");

  // A saved amount (column 4) is taken out of the fetched balance of an alteration.
  PlainCells loaded(FirstRows, LineCols);
  putLine(loaded, 1, 7, 21, "Dr", "100.00", "");
  loaded.setText(1, ColSaved, "-100");
  // The fetched balance of 100 Dr already contains this saved line. Taking it out gives zero, and
  // adding the line as it stands gives 100 Dr; without that step it would be counted twice, as 200
  // Dr.
  showRunningBalances(loaded, 7, 0, units(-100), Words, [] {});
  EXPECT_EQ(loaded.text(2, ColParticulars), "    (Bal : 100.00 Dr )");
}

TEST(VoucherLines, ALineOnTheLastRowFirstGetsItsBalanceRow) {
  PlainCells grown(4, LineCols);
  putLine(grown, 3, 7, 21, "Dr", "5.00", "");
  showRunningBalances(grown, 7, 0, Money(), Words, [&] { grown.addRows(1); });
  EXPECT_EQ(grown.rows(), 5);
  EXPECT_EQ(grown.text(4, ColParticulars), "    (Bal : 5.00 Dr )");
  // Completing a line makes room for the next line and its balance row. After row 9 these are rows
  // 11 and 12, so 13 rows are needed; after row 7 they are 9 and 10, and 11 rows are enough.
  EXPECT_EQ(rowsAfterCompleting(9, 11), 13);
  EXPECT_EQ(rowsAfterCompleting(7, 11), 11);
}

TEST(VoucherLines, CashOrBankOnTheRightSideAndTheChequeNarration) {
  struct Case {
    const char* name;
    int type;
    int group;
    const char* side;
    bool passes;
  };
  // Type 2 needs a line of group 22, 23 or 12 on the credit side, type 1 needs one on the debit
  // side, and type 3 passes without any.
  const Case cases[] = {
      {"payment crediting cash", 2, 22, "Cr", true}, {"payment crediting a bank", 2, 23, "Cr", true},
      {"payment crediting group 12", 2, 12, "Cr", true}, {"payment debiting cash", 2, 22, "Dr", false},
      {"receipt debiting cash", 1, 22, "Dr", true},  {"receipt crediting cash", 1, 22, "Cr", false},
      {"journal without cash", 3, 26, "Cr", true},   {"payment crediting income", 2, 26, "Cr", false},
  };
  for (const Case& c : cases) {
    PlainCells cells(FirstRows, LineCols);
    // The amount stands in the credit column for every case, even the "Dr" ones, so the check goes
    // by side word and group and not by where the amount is.
    putLine(cells, 1, 9, c.group, QString::fromLatin1(c.side), "", "10.00");
    EXPECT_EQ(hasCashBankLine(cells, c.type, Words), c.passes) << c.name;
  }
  PlainCells contra(FirstRows, LineCols);
  putLine(contra, 1, 9, 22, "Dr", "10.00", "");
  putLine(contra, 3, 8, 23, "Cr", "", "10.00");
  EXPECT_EQ(chequeNarration(contra, 4), "") << "Contra looks at line 1 only";
  EXPECT_EQ(chequeNarration(contra, 2), "Ch. No. : ");
  contra.setText(1, ColGroup, "12");
  EXPECT_EQ(chequeNarration(contra, 4), "Ch. No. : ");
}

TEST(VoucherSaveRules, LineChecksInOrder) {
  // Break-ups are keyed by grid row: row 1 is made for ledger 7 and row 3 for ledger 2.
  BillBreakups breakups{{1, onAccount(7, units(10))}, {3, onAccount(2, units(10))}};
  struct Case {
    const char* name;
    const char* debit;
    const char* credit;
    int type;
    int creditLedger;
    const char* refusal;
  };
  // Row 3 always credits group 22, which satisfies type 2 but not type 1, whose cash must be
  // debited. Two empty amounts are equal, so they need a refusal of their own. In the last case
  // row 3 holds ledger 5 while its break-up was made for ledger 2.
  const Case cases[] = {
      {"unequal", "10.00", "9.00", 3, 2, "Credit Debit are not equal.."},
      {"zero", "", "", 3, 2, "Invalid Voucher.."},
      {"payment without cash credited", "10.00", "10.00", 2, 2, nullptr},
      {"receipt without cash debited", "10.00", "10.00", 1, 2, "No Cash/Bank Debited.."},
      {"break-up made for another ledger", "10.00", "10.00", 3, 5, "Invalid Bill Details.."},
  };
  for (const Case& c : cases) {
    PlainCells cells(FirstRows, LineCols);
    putLine(cells, 1, 7, 21, "Dr", QString::fromLatin1(c.debit), "");
    putLine(cells, 3, c.creditLedger, 22, "Cr", "", QString::fromLatin1(c.credit));
    const auto refusal = checkLines(cells, c.type, Words, breakups);
    if (c.refusal) {
      EXPECT_EQ(refusal, std::optional<QString>(QString::fromLatin1(c.refusal))) << c.name;
    } else {
      // The streamed text is evaluated only when the check fails, and then refusal holds a value,
      // so reading it is allowed.
      EXPECT_FALSE(refusal) << c.name << ": " << refusal->toStdString();
    }
  }
  PlainCells missing(FirstRows, LineCols);
  // The amounts agree and type 3 asks for no cash, so the only thing wrong is that row 5 has no
  // break-up; the map has just rows 1 and 3.
  putLine(missing, 1, 7, 21, "Dr", "10.00", "");
  putLine(missing, 5, 2, 22, "Cr", "", "10.00");
  EXPECT_EQ(checkLines(missing, 3, Words, breakups), std::optional<QString>("Invalid Bill Details.."))
      << "a line without a break-up";
}

TEST(VoucherSaveRules, BuildsOneEntryPerLedgerRowWithItsRowNumberAndBreakUp) {
  PlainCells cells(FirstRows, LineCols);
  putLine(cells, 1, 7, 21, "Dr", "10.00", "");
  cells.setText(1, ColParticulars, "Ravi");
  cells.setText(1, ColRemark, "advance");
  putLine(cells, 5, 2, 22, "Cr", "", "10.00");
  cells.setText(5, ColBankDate, "45500");
  const BillBreakups breakups{{1, onAccount(7, units(10))}, {5, onAccount(2, units(10))}};
  const auto voucher = buildVoucher({3, 9, "J1", 45400, "note", 1}, cells, breakups);
  // Empty rows between the lines make no entry. Items are counted from 1 without gaps, while
  // RowNo() keeps the grid row, so item 2 has row number 5.
  ASSERT_EQ(voucher->Entries().Count(), 2);
  const auto first = voucher->Entries().Item(1);
  EXPECT_EQ(first->RowNo(), 1);
  EXPECT_EQ(first->Ledger()->LedSno(), 7);
  EXPECT_EQ(first->DrAmount(), units(10));
  EXPECT_EQ(first->Remarks(), "advance");
  // The pointers are compared, so the entry must hold the very break-up from the map and not a
  // copy with equal bills.
  EXPECT_EQ(first->Bills(), breakups.at(1));
  EXPECT_EQ(voucher->Entries().Item(2)->RowNo(), 5);
  EXPECT_EQ(voucher->Entries().Item(2)->BankDate(), 45500);
  EXPECT_EQ(voucher->VchNo(), "J1");
  EXPECT_EQ(voucher->SeriesSno(), 9);
  // A loaded line needs its own row and the balance row below. Rows 9 and 10 fit into 11 rows, but
  // a line on row 11 also needs row 12, which makes 13.
  EXPECT_EQ(rowsForLoadedLine(7, 11), 11);
  EXPECT_EQ(rowsForLoadedLine(9, 11), 11);
  EXPECT_EQ(rowsForLoadedLine(11, 11), 13);
}
