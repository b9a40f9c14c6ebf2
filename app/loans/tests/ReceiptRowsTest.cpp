// Receipt entry's rows without a window: loan writers, duplicates, totals, dues panel, the
// checks at the save button and the receipt built from the rows.
#include <gtest/gtest.h>
#include <map>
#include <QDate>
#include "Recordset.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsPartyMaster.h"
#include "receipt_rows.h"
#include "test_days.h"

using namespace receipt;
using core::Money;

namespace {

// The parse result is used unchecked, so pass only well-formed amounts.
Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }
using loanstest::day;

// Everything that identifies the loan follows from its number: loan 7 has serial L/7, party P7 and
// ledger 507. It is a weekly loan (type 2) of 10 April 2024 with 10 dues. The schedule dates,
// print name, area and photo are left unset for the tests that need them to fill in.
LoanFigures loan(int sno, const char* total, const char* received, const char* due) {
  LoanFigures figures;
  figures.loanSno = sno;
  figures.serial = QStringLiteral("L/%1").arg(sno);
  figures.partyId = QStringLiteral("P%1").arg(sno);
  figures.ledName = QStringLiteral("Party %1").arg(sno);
  figures.ledMName = QStringLiteral("PARTY%1").arg(sno);
  figures.loanType = 2;
  figures.loanDate = day(2024, 4, 10);
  figures.total = money(total);
  figures.received = money(received);
  figures.totDues = 10;
  figures.dueAmt = money(due);
  figures.ledSno = 500 + sno;
  return figures;
}

// The loan list's columns, every value as text.
std::unique_ptr<db::Recordset> loanList(const std::vector<LoanFigures>& loans) {
  // Names and values are matched by position, so this list and the appendRow call below must keep
  // the same order. The received figure goes into Loan_RcptAmt; Loan_RcvdAmt is a fixed 0, so code
  // reading that column would see nothing received.
  std::vector<db::FieldInfo> fields;
  for (const char* name : {"Loan_Sno", "Loan_Serial", "Party_ID", "Led_Name", "Led_mName", "Led_PrintName", "Area_Name",
                           "Loan_Type", "Loan_Date", "Loan_Total", "Loan_RcvdAmt", "Loan_RcptAmt", "Loan_TotDues",
                           "Loan_DueAmt", "Loan_DueStarts", "Loan_DueMature", "Loan_NippuOn", "Led_Sno", "Party_ImgFile"})
    fields.push_back({QString::fromLatin1(name)});
  auto rows = std::make_unique<db::Recordset>(fields);
  for (const LoanFigures& l : loans)
    rows->appendRow({l.loanSno, l.serial, l.partyId, l.ledName, l.ledMName, l.printName, l.areaName, l.loanType, l.loanDate,
                     l.total.toText4(), QStringLiteral("0"), l.received.toText4(), l.totDues, l.dueAmt.toText4(), l.dueStarts,
                     l.dueMature, l.nippuOn, l.ledSno, l.photoFile});
  return rows;
}

// Runs the row logic on plain table cells, with no window. rows_ works on cells_ by reference, so
// what a test types into the cells is what the rows see, and what the rows write can be read back
// with at().
class ReceiptRowsTest : public ::testing::Test {
protected:
  // Row 0 is the heading, which leaves one row for a loan. This member must stay ahead of rows_,
  // because members are built in order of declaration and rows_ takes a reference to it.
  TableCells cells_{2};
  ReceiptRows rows_{cells_};
  QString at(int row, int col) const { return cells_.TextMatrix(row, col); }
};

TEST_F(ReceiptRowsTest, ProposedAmountIsTheDueCappedAtTheBalance) {
  // Loan 1000, due 250. With 900 received only 100 is left and is proposed; with 750 the balance
  // equals the due; with 400 the due is the smaller; a loan paid in full proposes 0.00. The
  // remembered copy is the same amount in short form, without the two places.
  struct Case {
    const char* received;
    const char* amount;
    const char* remembered;
  } const cases[] = {{"900", "100.00", "100"}, {"750", "250.00", "250"}, {"400", "250.00", "250"}, {"1000", "0.00", "0"}};
  for (const Case& c : cases) {
    // The same row is written over for each case, so anything kept from the case before would
    // show.
    rows_.writeLoan(1, loan(7, "1000", c.received, "250"));
    EXPECT_EQ(at(1, Amount), QString::fromLatin1(c.amount)) << c.received;
    EXPECT_EQ(at(1, LastAmount), QString::fromLatin1(c.remembered)) << c.received;
  }
}

TEST_F(ReceiptRowsTest, AFoundLoanFillsItsColumnsAndKeepsTheTypedAmounts) {
  // These stand for what the user typed before the loan was found; writing the loan must leave
  // them as they are.
  cells_.setTextMatrix(1, RefNo, QStringLiteral("R1"));
  cells_.setTextMatrix(1, Default, QStringLiteral("5.00"));
  cells_.setTextMatrix(1, AddLess, QStringLiteral("-2.00"));
  LoanFigures figures = loan(7, "5000", "1200", "250");
  figures.loanType = 4;
  rows_.writeLoan(1, figures);
  EXPECT_EQ(at(1, LoanSno), QStringLiteral("7"));
  EXPECT_EQ(at(1, Serial), QStringLiteral("L/7"));
  // The key is the serial without its slash, L/7 becoming L7, while the two serial columns keep
  // it.
  EXPECT_EQ(at(1, SerialKey), QStringLiteral("L7"));
  EXPECT_EQ(at(1, LoanSerial), QStringLiteral("L/7"));
  EXPECT_EQ(at(1, PartyIdKey), QStringLiteral("P7"));
  EXPECT_EQ(at(1, TypeLetter), QStringLiteral("BW"));
  EXPECT_EQ(at(1, Received), QStringLiteral("1200"));
  // 5000 - 1200 = 3800, written without decimals, unlike the proposed amount.
  EXPECT_EQ(at(1, Balance), QStringLiteral("3800"));
  EXPECT_EQ(at(1, LedSno), QStringLiteral("507"));
  EXPECT_EQ(at(1, RefNo), QStringLiteral("R1"));
  EXPECT_EQ(at(1, Default), QStringLiteral("5.00"));
  EXPECT_EQ(at(1, AddLess), QStringLiteral("-2.00"));
}

TEST_F(ReceiptRowsTest, APickWhileAlteringLeavesOutWhatThisReceiptHolds) {
  // 1200 received in all, 300 of it on the receipt being altered.
  rows_.writeLoan(1, loan(7, "5000", "1200", "250"), money("300"));
  // 1200 - 300 = 900 received from other receipts, and 5000 - 900 = 4100 open. Without taking out
  // its own 300, the receipt being altered would count against itself.
  EXPECT_EQ(at(1, Received), QStringLiteral("900"));
  EXPECT_EQ(at(1, Balance), QStringLiteral("4100"));
}

TEST_F(ReceiptRowsTest, AutoLoadEmptiesEveryRowItFillsAndCountsItsLoans) {
  // Two loan rows hold old entries and the list brings three loans, so the table has to clear the
  // rows it reuses and also grow by one, to four with the heading.
  cells_.setRows(3);
  for (int row : {1, 2}) {
    cells_.setTextMatrix(row, RefNo, QStringLiteral("old"));
    cells_.setTextMatrix(row, Default, QStringLiteral("9.00"));
    cells_.setTextMatrix(row, LastDefault, QStringLiteral("9"));
    cells_.setTextMatrix(row, AddLess, QStringLiteral("1.00"));
    cells_.setTextMatrix(row, LastAddLess, QStringLiteral("1"));
  }
  auto list = loanList({loan(3, "1000", "0", "100"), loan(4, "1000", "950", "100"), loan(5, "600", "0", "100")});
  EXPECT_EQ(rows_.writeAll(*list), 3);
  ASSERT_EQ(cells_.Rows(), 4);
  for (int row = 1; row <= 3; ++row) {
    // Loans 3, 4 and 5 go into rows 1, 2 and 3 in the order of the list, hence row + 2.
    EXPECT_EQ(at(row, LoanSno), QString::number(row + 2));
    for (int col : {RefNo, Default, LastDefault, AddLess, LastAddLess}) EXPECT_EQ(at(row, col), QString()) << row << "/" << col;
  }
  // Loan 4 has 1000 - 950 = 50 left, less than its due of 100.
  EXPECT_EQ(at(2, Amount), QStringLiteral("50.00"));
}

// Loans of every rhythm loaded together propose their due only on a day one of their dues falls
// on (capped at the balance, as ever), on every day of a fortnight; loaded by their own type they
// propose the due whatever the day.
TEST_F(ReceiptRowsTest, AutoLoadOfEveryRhythmProposesOnlyWhatFallsDueThatDay) {
  // A loan of 1000 with a due of 100; the type, first due, last due and received amount are what
  // the cases vary.
  const auto scheduled = [](int sno, int type, core::DayNumber first, core::DayNumber last, const char* received) {
    LoanFigures figures = loan(sno, "1000", received, "100");
    figures.loanType = type;
    figures.dueStarts = first;
    figures.dueMature = last;
    return figures;
  };
  const std::vector<LoanFigures> loans = {
      scheduled(1, 1, day(2024, 4, 16), day(2024, 4, 25), "0"),    // daily, 16 to 25 April
      scheduled(2, 2, day(2024, 4, 18), day(2024, 6, 20), "0"),    // weekly, Thursdays
      scheduled(3, 4, day(2024, 4, 18), day(2024, 8, 8), "0"),     // bi-weekly, every other Thursday
      scheduled(4, 3, day(2024, 3, 31), day(2024, 12, 31), "0"),   // monthly, the month's last day
      scheduled(5, 2, day(2024, 4, 16), day(2024, 6, 18), "960"),  // weekly, Tuesdays, 40 left
  };
  // Sixteen days from a Monday cover each weekday at least twice and take in the start and the end
  // of the daily loan.
  for (core::DayNumber on = day(2024, 4, 15); on <= day(2024, 4, 30); ++on) {
    const QDate date = core::toDate(on);
    const bool thursday = date.dayOfWeek() == Qt::Thursday;
    // In these days the weekly loan falls due on the 18th and 25th. The bi-weekly one falls due on
    // the 18th only, its next being 2 May. The monthly loan starts on 31 March, so its April due
    // is the 30th, the last day of a shorter month. Loan 5 is due on the 16th, 23rd and 30th, with
    // 40 left instead of 100.
    const std::map<int, QString> expected = {
        {1, date.day() >= 16 && date.day() <= 25 ? QStringLiteral("100.00") : QStringLiteral("0.00")},
        {2, thursday ? QStringLiteral("100.00") : QStringLiteral("0.00")},
        {3, thursday && date.day() == 18 ? QStringLiteral("100.00") : QStringLiteral("0.00")},
        {4, date.day() == 30 ? QStringLiteral("100.00") : QStringLiteral("0.00")},
        {5, date.dayOfWeek() == Qt::Tuesday ? QStringLiteral("40.00") : QStringLiteral("0.00")},
    };
    auto list = loanList(loans);
    ASSERT_EQ(rows_.writeAll(*list, on), 5);
    // The amounts are keyed by loan number, so the comparison does not depend on which row a loan
    // landed in.
    std::map<int, QString> proposed;
    for (int row = 1; row <= 5; ++row) {
      proposed[rows_.loanOf(row)] = at(row, Amount);
      // The remembered amount follows the proposal on every day, also on days when nothing falls
      // due: 0.00 is remembered as 0.
      EXPECT_EQ(at(row, LastAmount), Money::parseNumeric(at(row, Amount))->toShortText());
    }
    EXPECT_EQ(proposed, expected) << date.toString(Qt::ISODate).toStdString();
  }
  // Without a day the schedule is not consulted and each loan proposes its due; loan 5 is still
  // capped at its 40.
  auto list = loanList(loans);
  rows_.writeAll(*list);
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(at(row, Amount), row == 5 ? QStringLiteral("40.00") : QStringLiteral("100.00"));
}

TEST_F(ReceiptRowsTest, AutoLoadFindingNothingLeavesNoLoanRowAndZeroTotals) {
  // The row is filled and totalled first, so a leftover loan or sum would be noticed after the
  // empty load.
  rows_.writeLoan(1, loan(3, "1000", "0", "100"));
  rows_.CalcTotals(QString());
  auto none = loanList({});
  EXPECT_EQ(rows_.writeAll(*none), 0);
  // The table does not shrink below the heading and one empty row.
  EXPECT_EQ(cells_.Rows(), 2);
  EXPECT_FALSE(rows_.holdsLoan(1));
  const Totals totals = rows_.CalcTotals(QString());
  EXPECT_EQ(totals.amount, QStringLiteral("0.00"));
  EXPECT_EQ(totals.total, QStringLiteral("0.00"));
  EXPECT_EQ(totals.totalAmt, QStringLiteral("0.00"));
}

TEST_F(ReceiptRowsTest, ALoanHeldEarlierEmptiesTheRowAndOneHeldLaterIsRemoved) {
  cells_.setRows(8);
  rows_.writeLoan(2, loan(9, "1000", "0", "100"));
  rows_.writeLoan(5, loan(9, "1000", "0", "100"));
  // Row 5 repeats the loan of row 2. The earlier row wins: row 5 is emptied but stays in place, so
  // the row numbers do not move.
  EXPECT_EQ(rows_.IsLoanEntered(5, 9), ReceiptRows::Entered::Earlier);
  EXPECT_FALSE(rows_.holdsLoan(5));
  EXPECT_TRUE(rows_.holdsLoan(2));

  rows_.writeLoan(7, loan(11, "1000", "0", "100"));
  // Here the other holder is row 7, below the row asked about. It is taken out altogether, which
  // brings the table from 8 rows to 7. Callers holding numbers of later rows must allow for that
  // shift.
  EXPECT_EQ(rows_.IsLoanEntered(5, 11), ReceiptRows::Entered::LaterRemoved);
  EXPECT_EQ(cells_.Rows(), 7);
  EXPECT_EQ(rows_.IsLoanEntered(5, 12), ReceiptRows::Entered::No);
}

TEST_F(ReceiptRowsTest, ClearingALoanRowKeepsItsTypeCodeAndPhoto) {
  LoanFigures figures = loan(9, "1000", "0", "100");
  figures.photoFile = QStringLiteral("p9.jpg");
  rows_.writeLoan(1, figures);
  rows_.ClearLoanRow(1);
  // The loop runs over every column up to ColumnCount, so a column added later has to be cleared
  // as well or be named as an exception here.
  for (int col = 0; col < ColumnCount; ++col) {
    if (col == LoanTypeCode || col == PhotoFile) continue;
    EXPECT_EQ(at(1, col), QString()) << col;
  }
  EXPECT_EQ(at(1, LoanTypeCode), QStringLiteral("2"));
  EXPECT_EQ(at(1, PhotoFile), QStringLiteral("p9.jpg"));
}

TEST_F(ReceiptRowsTest, TotalsFootersAndTotalAmt) {
  cells_.setRows(6);
  // Amount, default and add/less as text, with and without decimals, since the sums must not
  // depend on how a value was typed. The last two rows are empty.
  const char* const amounts[][3] = {{"600.00", "", ""}, {"400", "", ""}, {"100.00", "5.00", "-105.00"}, {"", "", ""}, {"", "", ""}};
  for (int row = 1; row <= 5; ++row) {
    cells_.setTextMatrix(row, Amount, QString::fromLatin1(amounts[row - 1][0]));
    cells_.setTextMatrix(row, Default, QString::fromLatin1(amounts[row - 1][1]));
    cells_.setTextMatrix(row, AddLess, QString::fromLatin1(amounts[row - 1][2]));
  }
  Totals totals = rows_.CalcTotals(QStringLiteral("10"));
  EXPECT_EQ(at(1, Total), QStringLiteral("600.00"));
  EXPECT_EQ(at(3, Total), QString());  // 100 + 5 - 105
  // 600 + 400 + 100 = 1100 in amounts; with 5 in defaults and -105 in add/less the rows come to
  // 1000, and the excess of 10 makes the receipt's total 1010.
  EXPECT_EQ(totals.amount, QStringLiteral("1100.00"));
  EXPECT_EQ(totals.defaults, QStringLiteral("5.00"));
  EXPECT_EQ(totals.addLess, QStringLiteral("-105.00"));
  EXPECT_EQ(totals.total, QStringLiteral("1000.00"));
  EXPECT_EQ(totals.totalAmt, QStringLiteral("1010.00"));
  // The count takes in the two empty rows, so it is a number of rows and not of loans.
  EXPECT_EQ(totals.rowCount, QStringLiteral("Total : 5"));
  // A shortage is passed as a negative excess: 1000 - 25.50 = 974.50.
  EXPECT_EQ(rows_.CalcTotals(QStringLiteral("-25.50")).totalAmt, QStringLiteral("974.50"));

  cells_.setTextMatrix(3, Default, QString());
  cells_.setTextMatrix(3, AddLess, QString());
  totals = rows_.CalcTotals(QString());
  // When nothing is left in these two columns their footers are blank, whereas the amount footer
  // shows 0.00.
  EXPECT_EQ(totals.defaults, QString());
  EXPECT_EQ(totals.addLess, QString());
}

TEST_F(ReceiptRowsTest, DuesPanelFiguresAndBalanceColour) {
  // Paid is the number of whole dues covered by the received amount, and pending is the dues
  // fallen by the receipt date less those. In the first case 1450 / 100 covers 14, and 20 - 14
  // leaves 6. The loan of 7 dues has run out by then, so it counts 7 fallen and not 20.
  struct Case {
    const char* total;
    const char* received;
    const char* due;
    int dues;
    const char* paid;
    const char* pending;
  } const cases[] = {
      {"3000", "1450", "100", 30, "14", "6"},      // 20 dues fallen by the receipt date
      {"3000", "250.5", "100", 30, "2", "18"},     // exact amounts, no rounding of 250.5
      {"12000", "1714", "1714.29", 7, "0", "7"},   // just short of one due
      {"3000", "3000", "100", 30, "30", "0"},      // paid off: all dues, none pending
      {"3000", "2500", "100", 30, "25", "0"},      // more paid than fallen: never below 0
      {"3000", "500", "0", 30, "0", "0"},          // no due amount
  };
  const core::DayNumber starts = day(2024, 1, 2);  // a Tuesday
  const core::DayNumber receiptDate = day(2024, 5, 14);  // the 20th weekly due
  for (const Case& c : cases) {
    LoanFigures figures = loan(1, c.total, c.received, c.due);
    figures.totDues = static_cast<qint16>(c.dues);
    figures.dueStarts = starts;
    // The first due falls on the start date itself, so the last comes one week fewer than the
    // number of dues later: 30 dues end 29 weeks after the start.
    figures.dueMature = starts + 7 * (c.dues - 1);
    figures.nippuOn = figures.dueMature + 60;
    rows_.writeLoan(1, figures);
    const DuesPanel panel = rows_.duesPanel(1, receiptDate);
    EXPECT_EQ(panel.paid, QString::fromLatin1(c.paid)) << c.received;
    EXPECT_EQ(panel.pending, QString::fromLatin1(c.pending)) << c.received;
  }
  LoanFigures figures = loan(1, "3000", "1450", "100");
  figures.dueStarts = starts;
  figures.dueMature = day(2024, 6, 1);
  figures.nippuOn = day(2024, 7, 1);
  rows_.writeLoan(1, figures);
  const DuesPanel panel = rows_.duesPanel(1, receiptDate);
  EXPECT_EQ(panel.loanTotal, QStringLiteral("3000.00"));
  EXPECT_EQ(panel.received, QStringLiteral("1450.00"));
  EXPECT_EQ(panel.balance, QStringLiteral("1550.00"));
  EXPECT_EQ(panel.dueStarts, QStringLiteral("02/01/2024"));
  EXPECT_EQ(panel.dueAmt, QStringLiteral("100.00"));
  // The dates stand on either side of each limit. The balance is black up to the day before
  // maturity, blue from 1 June itself, and red from 1 July itself, the nippuOn date.
  EXPECT_EQ(rows_.duesPanel(1, day(2024, 5, 31)).balanceColor, Black);
  EXPECT_EQ(rows_.duesPanel(1, day(2024, 6, 1)).balanceColor, Blue);
  EXPECT_EQ(rows_.duesPanel(1, day(2024, 6, 30)).balanceColor, Blue);
  EXPECT_EQ(rows_.duesPanel(1, day(2024, 7, 1)).balanceColor, Red);
  // An older version's received amount of more than two places shows as kept, and the balance
  // with it: 7274.88 would be a balance no payment matches.
  rows_.writeLoan(1, loan(1, "7375", "100.125", "737.5"));
  EXPECT_EQ(rows_.duesPanel(1, receiptDate).received, QStringLiteral("100.125"));
  EXPECT_EQ(rows_.duesPanel(1, receiptDate).balance, QStringLiteral("7274.875"));
}

TEST_F(ReceiptRowsTest, SaveChecksStopOnTheFirstBadRowWithItsCursorColumn) {
  const core::DayNumber date = day(2024, 5, 1);
  // The cases sit right at the limits. 1000.00 against a balance of 1000 passes and 1000.01 does
  // not. A deduction may use up the whole 100.00 but not 100.01. A loan dated 2 May cannot take a
  // receipt of 1 May.
  struct Case {
    const char* amount;
    const char* addLess;
    core::DayNumber loanDate;
    bool passed;
    const char* message;
    int col;
  } const cases[] = {
      {"1000.00", "", day(2024, 4, 10), true, "", 0},  // equal to the balance
      {"1000.01", "", day(2024, 4, 10), false, "Amount exceed than balance..", Amount},
      {"100.00", "", day(2024, 5, 2), false, "Below Than Loan Date..", Amount},
      {"100.00", "-100.00", day(2024, 4, 10), true, "", 0},
      {"100.00", "-100.01", day(2024, 4, 10), false, "Less Amount Exceed..", AddLess},
  };
  for (const Case& c : cases) {
    // A table of its own for each case, so nothing carries over. Row 1 holds a loan that passes,
    // row 2 has no loan, and row 3 is the one under test, so a refusal has to name row 3.
    TableCells cells(4);
    ReceiptRows rows(cells);
    rows.writeLoan(1, loan(1, "2000", "0", "100"));
    LoanFigures second = loan(2, "1000", "0", "100");
    second.loanDate = c.loanDate;
    rows.writeLoan(3, second);
    cells.setTextMatrix(3, Amount, QString::fromLatin1(c.amount));
    cells.setTextMatrix(3, AddLess, QString::fromLatin1(c.addLess));
    cells.setTextMatrix(2, Amount, QStringLiteral("99999"));  // no loan: passed over
    const SaveCheck check = rows.checkForSave(date);
    EXPECT_EQ(check.passed, c.passed) << c.amount << c.addLess;
    EXPECT_EQ(check.message, QString::fromLatin1(c.message));
    // The row and column tell where to put the cursor, so they are checked only for a refusal.
    if (!c.passed) {
      EXPECT_EQ(check.row, 3);
      EXPECT_EQ(check.col, c.col);
    }
  }
}

TEST_F(ReceiptRowsTest, RowsWithoutAmountsGiveNoTransaction) {
  cells_.setRows(3);
  rows_.writeLoan(1, loan(1, "2000", "0", "100"));
  // Writing the loan proposed an amount of its own; it is blanked so that the row holds a loan
  // with nothing collected.
  cells_.setTextMatrix(1, Amount, QString());
  cells_.setTextMatrix(2, Amount, QStringLiteral("50"));  // no loan
  EXPECT_FALSE(rows_.checkForSave(day(2024, 5, 1)).hasAmounts);
  // A default on its own is enough to make the row count, without any amount.
  cells_.setTextMatrix(1, Default, QStringLiteral("5"));
  EXPECT_TRUE(rows_.checkForSave(day(2024, 5, 1)).hasAmounts);
}

TEST_F(ReceiptRowsTest, TheReceiptHoldsTheHeaderAndOneLinePerRowWithALoanAndAnAmount) {
  // Four rows with four different outcomes. Row 1 has a loan and an amount, row 2 a loan with
  // nothing collected, row 3 a loan with just an add/less, and row 4 an amount without a loan.
  // Rows 1 and 3 become lines.
  cells_.setRows(5);
  rows_.writeLoan(1, loan(1, "2000", "0", "100"));
  cells_.setTextMatrix(1, RefNo, QStringLiteral("  R-1 "));
  rows_.writeLoan(2, loan(2, "2000", "0", "100"));
  cells_.setTextMatrix(2, Amount, QString());  // nothing collected
  rows_.writeLoan(3, loan(3, "2000", "0", "100"));
  cells_.setTextMatrix(3, Amount, QString());
  cells_.setTextMatrix(3, AddLess, QStringLiteral("7.50"));
  cells_.setTextMatrix(4, Amount, QStringLiteral("50"));  // no loan
  ReceiptHeader header;
  // The number being altered becomes the receipt's own number, and the voucher number is carried
  // next to it.
  header.alterSno = 12;
  header.vchSno = 34;
  header.seriesSno = 5;
  header.vchNo = QStringLiteral(" 17 ");
  header.date = day(2024, 5, 1);
  header.agentName = QStringLiteral("Ravi");
  header.agentSno = 40;
  header.areaName = QStringLiteral("Market");
  header.areaSno = 3;
  header.excessText = QStringLiteral("-2.50");
  // The total is handed over as text and agrees with the rows and the shortage: 100 + 7.50 - 2.50
  // = 105.
  header.totalAmtText = QStringLiteral("105.00");
  header.cashLedSno = 9;
  header.userSno = 1;
  header.addLessLedSno = 21;
  const auto receipt = rows_.buildReceipt(header);
  EXPECT_EQ(receipt->Sno(), 12);
  EXPECT_EQ(receipt->VchSno(), 34);
  EXPECT_EQ(receipt->VchNo(), QStringLiteral("17"));
  EXPECT_EQ(receipt->AreaSno(), 3);
  EXPECT_EQ(receipt->AreaName(), QStringLiteral("Market"));
  EXPECT_EQ(receipt->ExcessAmt(), money("-2.50"));
  EXPECT_EQ(receipt->TotalAmt(), money("105"));
  EXPECT_EQ(receipt->RcvdBy()->LedSno(), 9);
  EXPECT_EQ(receipt->AddLessLedger()->LedSno(), 21);
  const auto lines = receipt->ReceiptDetails();
  // The items below are read by position, counted from 1, so the test stops if the number of lines
  // is wrong.
  ASSERT_EQ(lines->Count(), 2);
  EXPECT_EQ(lines->Item(1)->LoanLedger()->Sno(), 1);
  EXPECT_EQ(lines->Item(1)->RefNo(), QStringLiteral("R-1"));
  EXPECT_EQ(lines->Item(1)->Amount(), money("100"));
  EXPECT_EQ(lines->Item(1)->LoanLedger()->Party()->Ledger()->LedSno(), 501);
  // Row 3 is the second line: skipped rows leave no gap in the numbering.
  EXPECT_EQ(lines->Item(2)->LoanLedger()->Sno(), 3);
  EXPECT_EQ(lines->Item(2)->Amount(), Money());
  // The add/less value arrives in Less() with its sign unchanged, and the blank amount as zero.
  EXPECT_EQ(lines->Item(2)->Less(), money("7.50"));
}

TEST_F(ReceiptRowsTest, ReReadBalancesGiveALoanNoLongerListedNothingToReceive) {
  cells_.setRows(3);
  rows_.writeLoan(1, loan(1, "2000", "0", "100"));
  rows_.writeLoan(2, loan(2, "1000", "0", "100"));
  // Stands in for reading the loans again: loan 1 has meanwhile received 1950, and loan 2 is no
  // longer found.
  rows_.refreshBalances([](int sno) -> std::optional<LoanFigures> {
    if (sno == 1) return loan(1, "2000", "1950", "100");
    return std::nullopt;
  });
  // 2000 - 1950 = 50 is left on loan 1. Loan 2 gets a balance of 0 instead of keeping its old
  // 1000, so nothing more can be received on it.
  EXPECT_EQ(cells_.TextMatrix(1, Balance), QStringLiteral("50"));
  EXPECT_EQ(cells_.TextMatrix(2, Balance), QStringLiteral("0"));
  // A proposed 100 is still in the rows while no more than 50 is left to receive, so the save is
  // stopped.
  EXPECT_EQ(rows_.checkForSave(day(2024, 5, 1)).message, QStringLiteral("Amount exceed than balance.."));
}

}  // namespace
