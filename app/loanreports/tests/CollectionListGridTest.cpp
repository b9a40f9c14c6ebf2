// The collection list's grid, built from the collection list query on the fixture book (its
// hand-counted table in duestat/tests/report_book.cpp) and from rows made for the weekly cases.
#include <gtest/gtest.h>
#include <map>
#include "Msf.h"
#include "Recordset.h"
#include "clsColReport.h"
#include "collection_list_grid.h"
#include "figures_fit.h"
#include "report_book.h"
#include "report_rows.h"
#include "report_test_helpers.h"

using namespace loanreports;
using namespace loanreports_test;
using duestat_test::D;
using duestat_test::MonthFrom;
using duestat_test::MonthTo;
using duestat_test::ReportBook;

namespace {

constexpr int Days = 31;
constexpr int TotalCol = 20 + Days;
constexpr int ClosingCol = TotalCol + 1;

ReportGrid monthList(const ReportBook& book, CollectionListSelection selection,
                     CollectionLayout layout = CollectionLayout::Daily) {
  clsColReport report;
  auto rows = report.GetCollectionListRs(book.cnn(), selection.fromDt, selection.toDt,
                                         static_cast<std::uint8_t>(selection.loanType));
  if (!rows) throw std::runtime_error(report.SQLError().toStdString());
  return buildCollectionList(*rows, selection, layout);
}

CollectionListSelection month(CollectionOrder order = CollectionOrder::Datewise) {
  CollectionListSelection selection;
  selection.fromDt = MonthFrom();
  selection.toDt = MonthTo();
  selection.order = order;
  return selection;
}

// The book names of the loan rows in grid order.
QStringList loansInOrder(const ReportBook& book, const ReportGrid& grid) {
  std::map<QString, QString> names;
  for (int i = 1; i <= 10; ++i) {
    const QString name = QStringLiteral("L%1").arg(i);
    names[QString::number(book.loan(name))] = name;
  }
  QStringList result;
  for (int row = 1; row <= grid.rows.size(); ++row) {
    const QString key = cell(grid, row, 0);
    result << (key.isEmpty() ? QStringLiteral("[") + cell(grid, row, 5) + u']' : names.at(key));
  }
  return result;
}

}  // namespace

TEST(CollectionListGrid, DailyMonthRowsFootersAndCount) {
  ReportBook book;
  const ReportGrid grid = monthList(book, month());
  ASSERT_EQ(grid.columns.size(), 20u + Days + 2);
  EXPECT_EQ(grid.columns[20].caption, "1");
  EXPECT_EQ(grid.columns[50].caption, "31");
  EXPECT_EQ(grid.columns[TotalCol].caption, "Total");
  EXPECT_EQ(grid.columns[ClosingCol].caption, "Closing");
  // L1 was closed before the month; L8 issued inside it comes last by date.
  EXPECT_EQ(loansInOrder(book, grid).join(u' '), "L9 L7 L6 L3 L4 L5 L2 L10 L8");

  struct Expected {
    const char* loan;
    const char* name;
    const char* opening;
    std::map<int, QString> days;  // the day cells that hold anything
    const char* total;
    const char* closing;
  };
  const Expected table[] = {
      // L9's maturity and nippu day is the first: both marks, red.
      {"L9", "Kumar", "500.00", {{20, "** * "}}, "0.00", "500.00"},
      {"L7", "Kumar **", "1200.00", {{39, "100"}}, "100.00", "1100.00"},
      {"L6", "Selvi", "3000.00", {}, "0.00", "3000.00"},
      {"L3", "Lakshmi", "1000.50", {{44, "* "}}, "0.00", "1000.50"},
      {"L4", "Lakshmi", "600.00", {{30, "100"}}, "100.00", "500.00"},
      // L5's cancelled receipt of 18 March is in no cell.
      {"L5", "Selvi", "600.00", {}, "0.00", "600.00"},
      // Two receipts of 5 March make one cell; it matured on the 2nd.
      {"L2", "Ravi", "900.00", {{21, "* "}, {24, "150"}}, "150.00", "750.00"},
      {"L10", "Kumar", "100.00", {{21, "* "}}, "0.00", "100.00"},
      // Issued on the 10th: its opening is what is to be paid before any receipt.
      {"L8", "Selvi", "1100.00", {{40, "* "}}, "0.00", "1100.00"},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.loan);
    const int row = rowOfLoan(grid, book.loan(QString::fromLatin1(e.loan)));
    ASSERT_GT(row, 0);
    EXPECT_EQ(cell(grid, row, 5), e.name);
    EXPECT_EQ(cell(grid, row, 19), e.opening);
    for (int col = 20; col < TotalCol; ++col) {
      const auto found = e.days.find(col);
      EXPECT_EQ(cell(grid, row, col), found == e.days.end() ? QString() : found->second) << "column " << col;
    }
    EXPECT_EQ(cell(grid, row, TotalCol), e.total);
    EXPECT_EQ(cell(grid, row, ClosingCol), e.closing);
  }
  const int l2 = rowOfLoan(grid, book.loan("L2"));
  EXPECT_EQ(cell(grid, l2, 11), "20/02/2024");
  EXPECT_EQ(cell(grid, l2, 12), " Daily");
  EXPECT_EQ(cell(grid, l2, 14), "1100.00");
  EXPECT_EQ(cell(grid, l2, 17), " 02/03/2024");
  EXPECT_EQ(cell(grid, rowOfLoan(grid, book.loan("L3")), 13), "Monday");

  // Marks: maturity blue, nippu (alone or with maturity) red, names of a loan nippu before the
  // period red.
  const int l9 = rowOfLoan(grid, book.loan("L9"));
  const int l7 = rowOfLoan(grid, book.loan("L7"));
  EXPECT_EQ(cellColor(grid, l9, 20), Red);
  EXPECT_EQ(cellColor(grid, l2, 21), Blue);
  EXPECT_EQ(cellColor(grid, l7, 5), Red);
  EXPECT_EQ(cellColor(grid, l7, 6), Red);
  EXPECT_EQ(cell(grid, l7, 6), "Kumar **");
  EXPECT_FALSE(cellColor(grid, l2, 5).has_value());
  // Selvi's print name is in Tamil.
  std::vector<int> regional;
  for (const char* loan : {"L6", "L5", "L8"}) regional.push_back(rowOfLoan(grid, book.loan(loan)));
  std::sort(regional.begin(), regional.end());
  EXPECT_EQ(grid.regionalFontRows, regional);

  EXPECT_EQ(grid.footers.at(14), "11100.00");
  EXPECT_EQ(grid.footers.at(15), "1300.00");
  EXPECT_EQ(grid.footers.at(19), "9000.50");
  EXPECT_EQ(grid.footers.at(TotalCol), "350.00");
  EXPECT_EQ(grid.footers.at(ClosingCol), "8650.50");
  EXPECT_EQ(grid.footers.at(24), "150");
  EXPECT_EQ(grid.footers.at(20), "0");
  EXPECT_EQ(grid.countCaption, "Total : 9");
  EXPECT_EQ(grid.countTip, "Opn : 7800.5 Cur : 1200");
  EXPECT_EQ(grid.cursorCol, 3);
}

TEST(CollectionListGrid, DayFootersAddUpToReceiptsAndOpeningLessReceiptsIsClosing) {
  ReportBook book;
  const ReportGrid grid = monthList(book, month(CollectionOrder::Areawise));
  core::Money days;
  for (int col = 20; col < TotalCol; ++col) days += *core::Money::parse(grid.footers.at(col));
  EXPECT_EQ(days.toText2(), grid.footers.at(TotalCol));
  EXPECT_EQ((*core::Money::parse(grid.footers.at(19)) - *core::Money::parse(grid.footers.at(TotalCol))).toText2(),
            grid.footers.at(ClosingCol));
  // The April list: the cancelled March receipt lowered L5's opening all the same.
  CollectionListSelection april = month();
  april.fromDt = D(2024, 4, 1);
  april.toDt = D(2024, 4, 30);
  const ReportGrid next = monthList(book, april);
  EXPECT_EQ(cell(next, rowOfLoan(next, book.loan("L5")), 19), "500.00");
}

TEST(CollectionListGrid, GroupRowsByAreaAndByGroup) {
  ReportBook book;
  const ReportGrid areas = monthList(book, month(CollectionOrder::Areawise));
  const QStringList order = loansInOrder(book, areas);
  // Areas by their serial: South 1, East 2, North 3.
  EXPECT_EQ(order.filter(QStringLiteral("[")).join(u' '), "[South] [East] [North]");
  EXPECT_EQ(order.mid(0, 3).join(u' '), "[South] L3 L4");
  const int south = 1;
  EXPECT_EQ(cell(areas, south, 6), "South");
  EXPECT_EQ(cell(areas, south, 0), "");
  EXPECT_EQ(cellColor(areas, south, 5), DarkRed);
  EXPECT_EQ(areas.countCaption, "Total : 9") << "group rows are not counted";

  const ReportGrid groups = monthList(book, month(CollectionOrder::Groupwise));
  EXPECT_EQ(loansInOrder(book, groups).filter(QStringLiteral("[")).join(u' '), "[Group A] [Group B]");
}

TEST(CollectionListGrid, StateFiltersJudgedAtThePeriodStart) {
  ReportBook book;
  struct Case {
    core::DayNumber from, to;
    int state;
    const char* loans;
  };
  const Case cases[] = {
      {MonthFrom(), MonthTo(), 1, "L9 L6 L3 L4 L5 L2 L10 L8"},
      {MonthFrom(), MonthTo(), 2, ""},
      {MonthFrom(), MonthTo(), 3, "L7"},
      {MonthFrom(), MonthTo(), 4, "L2"},
      // L2 and L10 turn nippu on 1 April itself: still terminate on that day.
      {D(2024, 4, 1), D(2024, 4, 30), 2, "L3 L2 L10 L8"},
      {D(2024, 4, 1), D(2024, 4, 30), 3, "L9 L7"},
  };
  for (const Case& c : cases) {
    CollectionListSelection selection = month();
    selection.fromDt = c.from;
    selection.toDt = c.to;
    selection.state = c.state;
    SCOPED_TRACE(c.state);
    EXPECT_EQ(loansInOrder(book, monthList(book, selection)).join(u' '), c.loans);
  }
}

TEST(CollectionListGrid, BusinessStatusFilterTexts) {
  ReportBook book;
  const QString f = QString::number(MonthFrom());
  const QString t = QString::number(MonthTo());
  const std::pair<QString, const char*> cases[] = {
      {"Loan_Date < " + f + " And Loan_DueMature >= " + f, "L9 L6 L3 L4 L5 L2"},
      {"Loan_Date >= " + f + " And Loan_Date <= " + t, "L10 L8"},
      {"Loan_DueMature >= " + f, "L9 L6 L3 L4 L5 L2 L10 L8"},
      {"Loan_DueMature >= " + f + " And Loan_DueMature <= " + t, "L9 L3 L2 L10 L8"},
      {"Loan_DueMature < " + f + " And Loan_NippuOn >= " + f, ""},
      {"Loan_NippuOn >= " + f + " And Loan_NippuOn <= " + t, "L9"},
      {"Loan_NippuOn < " + f, "L7"},
      {" ", "L9 L7 L6 L3 L4 L5 L2 L10 L8"},
  };
  for (const auto& [filter, loans] : cases) {
    CollectionListSelection selection = month();
    selection.filterStr = filter;
    selection.state = 3;  // set along with a filter text, the state filters nothing
    SCOPED_TRACE(filter.toStdString());
    EXPECT_EQ(loansInOrder(book, monthList(book, selection)).join(u' '), loans);
  }
}

TEST(CollectionListGrid, CollectionDatesOfAWeekday) {
  const core::DayNumber wednesday = D(2024, 3, 6);
  const core::DayNumber thursday = D(2024, 3, 7);
  struct Case {
    core::DayNumber from, to;
    std::vector<core::DayNumber> dates;
  };
  const Case cases[] = {
      {wednesday, wednesday + 13, {wednesday, wednesday + 7}},
      {thursday, thursday + 6, {thursday + 6}},
      {wednesday, wednesday, {wednesday}},
      {thursday, thursday, {}},
      {thursday, thursday + 5, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collectionDates(c.from, c.to, 2, 4), c.dates);
    EXPECT_EQ(collectionDates(c.from, c.to, 4, 4), c.dates) << "bi-weekly steps 7 days too";
  }
}

TEST(CollectionListGrid, WeeklyReceiptsLandInTheNextCollectionDateOrThePeriodsEnd) {
  const core::DayNumber from = D(2024, 3, 6);  // a Wednesday; dates 6, 13, 20, 27, then the end 29
  const core::DayNumber to = D(2024, 3, 29);
  db::Recordset rows = collectionRows({
      {1, D(2024, 1, 3), 2, D(2024, 3, 20), D(2024, 6, 1), 1000,
       {{D(2024, 3, 7), 5000}, {D(2024, 3, 11), 2500}, {D(2024, 3, 20), 1000}, {D(2024, 3, 28), 9900}}},
      {2, D(2024, 1, 3), 2, D(2024, 6, 1), D(2024, 8, 1), 500, {}},
  });
  CollectionListSelection selection;
  selection.fromDt = from;
  selection.toDt = to;
  selection.loanType = 2;
  selection.gathDay = 4;
  const ReportGrid grid = buildCollectionList(rows, selection, CollectionLayout::Weekly);
  ASSERT_EQ(grid.columns.size(), 27u);
  EXPECT_EQ(grid.columns[20].caption, "06/03/2024");
  EXPECT_EQ(grid.columns[23].caption, "27/03/2024");
  EXPECT_EQ(grid.columns[24].caption, "29/03/2024");
  EXPECT_EQ(grid.columns[11].cellAlign, 1) << "the weekly list's loan date is left-aligned";
  EXPECT_FALSE(grid.columns[11].footerAlign.has_value());
  EXPECT_EQ(grid.cursorCol, 4);
  // The 7th and 11th in the column of the 13th, the 20th on its own date (its maturity, blue),
  // the 28th after the last collection date in the column of the period's end.
  EXPECT_EQ(cell(grid, 1, 20), "");
  EXPECT_EQ(cell(grid, 1, 21), "75.00");
  EXPECT_EQ(cell(grid, 1, 22), "* 10.00");
  EXPECT_EQ(cellColor(grid, 1, 22), Blue);
  EXPECT_EQ(cell(grid, 1, 24), "99.00");
  EXPECT_EQ(cell(grid, 1, 25), "184.00");
  EXPECT_EQ(cell(grid, 1, 26), "816.00");
  EXPECT_EQ(cell(grid, 2, 25), "0.00");
  EXPECT_EQ(cell(grid, 2, 26), "500.00");
  EXPECT_EQ(grid.footers.at(20), "0.00") << "an empty column's footer";
  EXPECT_EQ(grid.footers.at(21), "75.00");
  EXPECT_EQ(grid.footers.at(24), "99.00");
  EXPECT_EQ(grid.footers.at(25), "184.00");
  EXPECT_EQ(grid.footers.at(26), "1316.00");
}

TEST(CollectionListGrid, BiWeeklyLoansFillAlternateColumns) {
  const core::DayNumber from = D(2024, 3, 6);
  db::Recordset rows = collectionRows({
      {1, D(2024, 1, 3), 4, D(2024, 9, 1), D(2024, 9, 1), 1000, {{D(2024, 3, 6), 10000}, {D(2024, 3, 20), 10000}}},
      {2, D(2024, 1, 10), 4, D(2024, 9, 1), D(2024, 9, 1), 1000, {{D(2024, 3, 13), 10000}, {D(2024, 3, 27), 10000}}},
  });
  CollectionListSelection selection;
  selection.fromDt = from;
  selection.toDt = from + 27;
  selection.loanType = 4;
  selection.gathDay = 4;
  const ReportGrid grid = buildCollectionList(rows, selection, CollectionLayout::BiWeekly);
  EXPECT_EQ(grid.columns[11].cellAlign, 7);
  EXPECT_EQ(grid.columns[11].footerAlign, 7);
  EXPECT_EQ((QStringList{cell(grid, 1, 20), cell(grid, 1, 21), cell(grid, 1, 22), cell(grid, 1, 23)}),
            (QStringList{"100.00", "", "100.00", ""}));
  EXPECT_EQ((QStringList{cell(grid, 2, 20), cell(grid, 2, 21), cell(grid, 2, 22), cell(grid, 2, 23)}),
            (QStringList{"", "100.00", "", "100.00"}));
}

TEST(CollectionListGrid, AreaRowsRedOnWeeklyListsAndAPeriodWithoutAWeekday) {
  db::Recordset rows = collectionRows({{1, D(2024, 1, 3), 2, D(2024, 6, 1), D(2024, 8, 1), 700, {}}});
  CollectionListSelection selection;
  selection.fromDt = D(2024, 3, 7);
  selection.toDt = D(2024, 3, 12);  // Thursday to Tuesday: no Wednesday
  selection.loanType = 2;
  selection.gathDay = 4;
  selection.order = CollectionOrder::Areawise;
  const ReportGrid grid = buildCollectionList(rows, selection, CollectionLayout::Weekly);
  ASSERT_EQ(grid.columns.size(), 23u) << "only the column of the period's end";
  EXPECT_EQ(grid.columns[20].caption, "12/03/2024");
  EXPECT_EQ(cellColor(grid, 1, 5), Red);
  EXPECT_EQ(cell(grid, 2, 21), "0.00");
  EXPECT_EQ(cell(grid, 2, 22), "700.00");
}

TEST(CollectionListGrid, EmptyListReadsZero) {
  db::Recordset rows = collectionRows({});
  CollectionListSelection selection;
  selection.fromDt = D(2024, 3, 1);
  selection.toDt = D(2024, 3, 1);
  const ReportGrid grid = buildCollectionList(rows, selection, CollectionLayout::Daily);
  EXPECT_EQ(grid.columns.size(), 23u) << "a one-day period: day 20, Total 21, Closing 22";
  EXPECT_TRUE(grid.rows.isEmpty());
  EXPECT_EQ(grid.footers.at(20), "0");
  EXPECT_EQ(grid.footers.at(21), "0.00");
  EXPECT_EQ(grid.countCaption, "Total : 0");
  EXPECT_EQ(grid.countTip, "Opn : 0 Cur : 0");
}

TEST(CollectionListGrid, LayoutByTypeAndDay) {
  EXPECT_EQ(collectionLayoutFor(2, 4), CollectionLayout::Weekly);
  EXPECT_EQ(collectionLayoutFor(4, 1), CollectionLayout::BiWeekly);
  EXPECT_EQ(collectionLayoutFor(2, 0), CollectionLayout::Daily);
  EXPECT_EQ(collectionLayoutFor(0, 4), CollectionLayout::Daily);
  EXPECT_EQ(collectionLayoutFor(3, 4), CollectionLayout::Daily);
}

TEST(CollectionListGrid, MoreThanAShortCountOfLoans) {
  std::vector<ListLoan> loans;
  for (int sno = 1; sno <= 40000; ++sno) loans.push_back({sno, D(2024, 1, 1), 1, D(2024, 9, 1), D(2024, 10, 1), 10, {}});
  db::Recordset rows = collectionRows(loans);
  CollectionListSelection selection;
  selection.fromDt = D(2024, 3, 1);
  selection.toDt = D(2024, 3, 2);
  const ReportGrid grid = buildCollectionList(rows, selection, CollectionLayout::Daily);
  EXPECT_EQ(grid.rows.size(), 40000);
  EXPECT_EQ(grid.countCaption, "Total : 40000");
}

// Laying the list as it is read gives the grid a built list gives: every text, caption, style,
// font and footer, the count and the cursor, whether its first loans were read on their own (one,
// a few, or more than the month shows, when that first read is the whole list) or the book is too
// small for them to be (the whole list read at once).
TEST(CollectionListGrid, LaidAsReadMatchesTheBuiltGrid) {
  ReportBook book;
  // The laid list is sorted by the server, the built one by the client: every order agrees.
  for (CollectionOrder order : {CollectionOrder::Datewise, CollectionOrder::Namewise, CollectionOrder::PartyIDwise,
                                CollectionOrder::Areawise, CollectionOrder::Groupwise}) {
    const CollectionListSelection selection = month(order);
    const ReportGrid grid = monthList(book, selection);
    struct Case {
      clsColReport::FirstLoans firstLoans;
      int pieces;
    };
    for (const Case& c : {Case{{1, 0}, 2}, Case{{3, 0}, 2}, Case{{200, 0}, 1}, Case{{3, 1000000}, 1}}) {
      SCOPED_TRACE(testing::Message() << "order " << static_cast<int>(order) << ", first loans "
                                      << c.firstLoans.loans << " from a book of " << c.firstLoans.fromBook);
      vorn::Msf built;
      int builtRow = 3;
      applyReportGrid(built, grid, QStringLiteral("list"), builtRow, QStringLiteral("Latha"));
      clsColReport report;
      int pieces = 0;
      const PieceRead read = [&](const std::function<void(db::Recordset&)>& piece) {
        return report.ReadCollectionList(
            book.cnn(), selection.fromDt, selection.toDt, 0, 0, 0, 0, 0, 0, 0, collectionListOrderBy(order),
            [&](db::Recordset& rows) {
              ++pieces;
              piece(rows);
            },
            c.firstLoans);
      };
      vorn::Msf laid;
      laid.setRows(7);  // a list shown before is emptied
      int laidRow = 3;
      const std::optional<ReportGrid> laidRest = layCollectionList(laid, read, selection, CollectionLayout::Daily);
      ASSERT_TRUE(laidRest) << report.SQLError().toStdString();
      const ReportGrid& rest = *laidRest;
      EXPECT_TRUE(rest.rows.isEmpty());
      EXPECT_EQ(rest.countCaption, grid.countCaption);
      EXPECT_EQ(rest.countTip, grid.countTip);
      finishReportGrid(laid, rest, QStringLiteral("list"), laidRow, QStringLiteral("Latha"));
      EXPECT_EQ(pieces, c.pieces);

      EXPECT_EQ(laidRow, builtRow);
      expectSameGrids(laid, built);
    }
  }
}

namespace {

// The rows of `rows` from `first` on, at most `count` of them, as a recordset of their own.
db::Recordset piece(const db::Recordset& rows, int first, int count) {
  std::vector<db::FieldInfo> fields;
  for (int c = 0; c < rows.fieldCount(); ++c) fields.push_back(rows.fieldInfo(c));
  db::Recordset out(fields);
  for (int r = first; r < std::min(first + count, rows.RecordCount()); ++r) {
    std::vector<QVariant> values;
    for (int c = 0; c < rows.fieldCount(); ++c) values.push_back(rows.cell(r, c));
    out.appendRow(std::move(values));
  }
  return out;
}

}  // namespace

TEST(CollectionListGrid, LoansRunningOnIntoTheNextPieceAreLaidOnceAsWhole) {
  ReportBook book;
  CollectionListSelection selection = month(CollectionOrder::Areawise);
  selection.state = 1;  // each piece is filtered on its own
  const ReportGrid whole = monthList(book, selection);
  clsColReport report;
  auto rows = report.GetCollectionListRs(book.cnn(), selection.fromDt, selection.toDt, 0);
  ASSERT_TRUE(rows);
  rows->setSort(collectionListSort(selection.order));
  for (int size : {1, 2, 3, 1000}) {
    SCOPED_TRACE(size);
    QList<QStringList> laid;
    CollectionListLayer layer(selection, CollectionLayout::Daily, [&laid](const QStringList& cells) { laid << cells; });
    for (int first = 0; first < rows->RecordCount(); first += size) {
      db::Recordset part = piece(*rows, first, size);
      layer.add(part);
    }
    const ReportGrid rest = layer.finish();
    EXPECT_EQ(laid, whole.rows);
    EXPECT_EQ(rest.footers, whole.footers);
    EXPECT_EQ(rest.countCaption, whole.countCaption);
    EXPECT_EQ(rest.countTip, whole.countTip);
    EXPECT_EQ(rest.styles.size(), whole.styles.size());
  }
}

TEST(CollectionListGrid, AReadCutShortLeavesTheGridEmptiedToItsColumns) {
  ReportBook book;
  const CollectionListSelection selection = month();
  clsColReport report;
  auto rows = report.GetCollectionListRs(book.cnn(), selection.fromDt, selection.toDt, 0);
  ASSERT_TRUE(rows);
  rows->setSort(collectionListSort(selection.order));
  const PieceRead failsAfterOnePiece = [&](const std::function<void(db::Recordset&)>& hand) {
    db::Recordset first = piece(*rows, 0, 3);
    hand(first);
    return false;
  };
  vorn::Msf msf;
  EXPECT_FALSE(layCollectionList(msf, failsAfterOnePiece, selection, CollectionLayout::Daily));
  EXPECT_EQ(msf.Rows(), 1);
  EXPECT_EQ(msf.Cols(), ClosingCol + 1);

  // A filter the records cannot take throws, the grid emptied all the same.
  CollectionListSelection badFilter = selection;
  badFilter.filterStr = QStringLiteral("NoSuchField = 1");
  const PieceRead whole = [&](const std::function<void(db::Recordset&)>& hand) {
    db::Recordset all = piece(*rows, 0, rows->RecordCount());
    hand(all);
    return true;
  };
  EXPECT_THROW(layCollectionList(msf, whole, badFilter, CollectionLayout::Daily), db::RecordsetError);
  EXPECT_EQ(msf.Rows(), 1);
}

// A list read in pieces shows each piece as soon as it is laid: the first rows are on screen
// while the next piece is still being read.
TEST(CollectionListGrid, TheFirstPieceIsShownBeforeTheNextIsRead) {
  ReportBook book;
  const CollectionListSelection selection = month();
  clsColReport report;
  auto rows = report.GetCollectionListRs(book.cnn(), selection.fromDt, selection.toDt, 0);
  ASSERT_TRUE(rows);
  rows->setSort(collectionListSort(selection.order));
  ASSERT_GT(rows->RecordCount(), 3);
  vorn::Msf msf;
  int shownBeforeSecond = -1;
  const PieceRead twoPieces = [&](const std::function<void(db::Recordset&)>& hand) {
    db::Recordset first = piece(*rows, 0, 3);
    hand(first);
    shownBeforeSecond = msf.isVisible() ? msf.model()->rowCount() : 0;
    db::Recordset rest = piece(*rows, 3, rows->RecordCount() - 3);
    hand(rest);
    return true;
  };
  ASSERT_TRUE(layCollectionList(msf, twoPieces, selection, CollectionLayout::Daily));
  EXPECT_GT(shownBeforeSecond, 0);
  EXPECT_LT(shownBeforeSecond, msf.Rows() - 1);
  EXPECT_EQ(msf.model()->rowCount(), msf.Rows() - 1) << "every row shown at the end";
}

// The largest amount a loan carries, and a closing as far below zero, show whole in every column
// and footer of the list on screen. (A month's list is far wider than paper: its printout is
// scaled to the page.)
TEST(CollectionListGrid, TheLargestAmountsShowWholeOnScreen) {
  const core::DayNumber from = D(2024, 3, 1);
  db::Recordset rows = collectionRows({
      {1, D(2024, 1, 3), 1, D(2024, 9, 1), D(2024, 10, 1), 9999999999, {{from, 1}}},
      {2, D(2024, 1, 3), 1, D(2024, 9, 1), D(2024, 10, 1), 0, {{from + 1, 999999999999}}},
  });
  CollectionListSelection selection;
  selection.fromDt = from;
  selection.toDt = from + Days - 1;
  ReportGrid grid = buildCollectionList(rows, selection, CollectionLayout::Daily);
  vorn::Msf msf;
  msf.resize(1000, 600);
  int rememberedRow = 0;
  applyReportGrid(msf, std::move(grid), QStringLiteral("list"), rememberedRow, QString());
  ASSERT_TRUE(msf.isVisible());
  QStringList closings;
  for (int row = 1; row < msf.Rows(); ++row) closings << msf.TextMatrix(row, ClosingCol);
  EXPECT_TRUE(closings.contains("-9999999999.99")) << closings.join(u'|').toStdString();
  EXPECT_EQ(testsupport::figuresCutOnScreen(msf).join(u'|').toStdString(), "");
}

// The period the printed list names: a whole month by its name and year (February of a leap year
// included), any other period by its two dates.
TEST(CollectionListPeriod, AWholeMonthByItsNameAnyOtherPeriodByItsDates) {
  const auto day = [](int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); };
  struct Case {
    core::DayNumber from, to;
    const char* printed;
  } cases[] = {
      {day(2024, 5, 1), day(2024, 5, 31), "May 2024"},
      {day(2024, 2, 1), day(2024, 2, 29), "February 2024"},
      {day(2023, 2, 1), day(2023, 2, 28), "February 2023"},
      {day(2024, 2, 1), day(2024, 2, 28), "01/02/2024 to 28/02/2024"},
      {day(2024, 5, 1), day(2024, 5, 15), "01/05/2024 to 15/05/2024"},
      {day(2024, 4, 15), day(2024, 5, 14), "15/04/2024 to 14/05/2024"},
      {day(2024, 4, 1), day(2024, 5, 31), "01/04/2024 to 31/05/2024"},
      {day(2024, 5, 7), day(2024, 5, 7), "07/05/2024 to 07/05/2024"},
  };
  for (const Case& c : cases) EXPECT_EQ(collectionListPeriod(c.from, c.to), QString::fromLatin1(c.printed));
}
