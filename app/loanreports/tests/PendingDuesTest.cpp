// The pending dues figures, grid and export file on the fixture book (its hand-counted table in
// duestat/tests/report_book.cpp).
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "Recordset.h"
#include "clsColReport.h"
#include "pending_dues.h"
#include "report_book.h"
#include "report_test_helpers.h"

using namespace loanreports;
using namespace loanreports_test;
using duestat_test::D;
using duestat_test::MonthFrom;
using duestat_test::MonthTo;
using duestat_test::ReportBook;

namespace {

std::unique_ptr<db::Recordset> pendingRows(const ReportBook& book, core::DayNumber asOn, int dueFrom = 0,
                                           int dueTo = 1000, int branch = 0) {
  clsColReport report;
  auto rows = report.GetLoanPendingDetailsRs(book.cnn(), asOn, 0, 0, 0, 0, 0, 0, dueFrom, dueTo, 0, branch);
  if (!rows) throw std::runtime_error(report.SQLError().toStdString());
  return rows;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A field of an export line as the layout places it.
QByteArray pad(const QByteArray& text, int width) { return text.leftJustified(width, ' ', true); }

}  // namespace

TEST(PendingDuesGrid, EveryLoanOnTheLastDayOfTheMonth) {
  ReportBook book;
  auto rows = pendingRows(book, MonthTo());
  const ReportGrid grid = buildPendingGrid(*rows, MonthTo(), PendingOrder::Datewise);
  ASSERT_EQ(grid.columns.size(), 31u);
  EXPECT_EQ(grid.columns[30].width, 0);
  struct Expected {
    const char* loan;
    const char* cells;  // Loan Amt, Loan Bal, Due Amt, Total, Paid, Pend, Pend Amt, Over, Last Rcpt
    quint32 color;
  };
  const Expected table[] = {
      {"L9", "600.00|500.00|100.00|6|1|5|500.00|1|01/10/2023", Red},
      {"L7", "2200.00|1100.00|100.00|22|11|11|1100.00|129|20/03/2024", Red},
      {"L6", "3600.00|3000.00|600.00|6|1|2|1200.00||31/01/2024", Black},
      // 199.50 on dues of 100 is one due paid, and the arrears are what the twelve dues lack.
      {"L3", "1200.00|1000.50|100.00|12|1|11|1000.50|1|05/02/2024", Blue},
      {"L4", "600.00|500.00|100.00|6|1|4|400.00||11/03/2024", Black},
      {"L5", "600.00|500.00|100.00|6|1|4|400.00||18/03/2024", Black},
      {"L2", "1100.00|750.00|100.00|11|3|8|750.00|29|05/03/2024", Blue},
      // No due amount: no paid dues and no pending amount, and the load goes on.
      {"L10", "100.00|100.00|0.00|1||||29|", Blue},
      {"L8", "1100.00|1100.00|100.00|11||11|1100.00|10|", Blue},
  };
  ASSERT_EQ(grid.rows.size(), 9);
  for (int i = 0; i < 9; ++i) {
    const Expected& e = table[i];
    SCOPED_TRACE(e.loan);
    const int row = i + 1;
    EXPECT_EQ(cell(grid, row, 0), QString::number(book.loan(QString::fromLatin1(e.loan))));
    QStringList cells;
    for (int col : {18, 19, 22, 23, 24, 25, 26, 27, 28}) cells << cell(grid, row, col);
    EXPECT_EQ(cells.join(u'|'), e.cells);
    EXPECT_EQ(cellColor(grid, row, 5), e.color);
    EXPECT_EQ(cellColor(grid, row, 6), e.color);
  }
  const int l3 = rowOfLoan(grid, book.loan("L3"));
  EXPECT_EQ(cell(grid, l3, 14), "01/01/2024");
  EXPECT_EQ(cell(grid, l3, 15), QString::number(MonthTo() - D(2024, 1, 1)));
  EXPECT_EQ(cell(grid, l3, 16), "Weekly");
  EXPECT_EQ(cell(grid, l3, 17), "Monday");
  EXPECT_EQ(cell(grid, l3, 1), QString::number(book.party("LAKSHMI")));
  EXPECT_EQ(grid.footers.at(18), "11100.00");
  EXPECT_EQ(grid.footers.at(19), "8550.50");
  EXPECT_EQ(grid.footers.at(26), "6450.50");
  EXPECT_EQ(grid.countCaption, "Total : 9");
  EXPECT_EQ(grid.countTip, "Live : 3  Term : 4  Nippu : 2");
}

TEST(PendingDuesGrid, ReceiptsAfterTheDayAndALaterPayOff) {
  ReportBook book;
  // On 1 March L2's receipts of the 5th do not count yet.
  auto rows = pendingRows(book, MonthFrom());
  const ReportGrid march1 = buildPendingGrid(*rows, MonthFrom(), PendingOrder::Datewise);
  const int l2 = rowOfLoan(march1, book.loan("L2"));
  ASSERT_GT(l2, 0);
  EXPECT_EQ(cell(march1, l2, 19), "900.00");
  EXPECT_EQ(cell(march1, l2, 24), "2");
  EXPECT_EQ(cell(march1, l2, 28), "25/02/2024");
  // After its pay-off on 3 April it is gone.
  rows = pendingRows(book, D(2024, 4, 5));
  EXPECT_EQ(rowOfLoan(buildPendingGrid(*rows, D(2024, 4, 5), PendingOrder::Datewise), book.loan("L2")), 0);
}

TEST(PendingDuesGrid, CaptionRowsByAreaDuesAndGroup) {
  ReportBook book;
  auto rows = pendingRows(book, MonthTo());
  const auto captions = [](const ReportGrid& grid) {
    QStringList result;
    for (int row = 1; row <= grid.rows.size(); ++row)
      if (cell(grid, row, 0).isEmpty()) result << cell(grid, row, 5) + u'/' + cell(grid, row, 6);
    return result.join(u' ');
  };
  const ReportGrid areas = buildPendingGrid(*rows, MonthTo(), PendingOrder::Areawise);
  EXPECT_EQ(captions(areas), "South/South East/East North/North");
  EXPECT_EQ(cellColor(areas, 1, 5), DarkRed);
  EXPECT_EQ(areas.countCaption, "Total : 9");
  // Dues 11, 11, 11, 8, 5, 4, 4, 2, 0: a caption per count, the last after 2 for the zero.
  EXPECT_EQ(captions(buildPendingGrid(*rows, MonthTo(), PendingOrder::Duewise)),
            "11 Due/11 Due 8 Due/8 Due 5 Due/5 Due 4 Due/4 Due 2 Due/2 Due 0 Due/0 Due");
  EXPECT_EQ(captions(buildPendingGrid(*rows, MonthTo(), PendingOrder::Groupwise)), "Group A/Group A Group B/Group B");
}

TEST(PendingDuesGrid, DueRangesAndAnEmptyResult) {
  ReportBook book;
  auto rows = pendingRows(book, MonthTo(), 0, 0);
  EXPECT_EQ(buildPendingGrid(*rows, MonthTo(), PendingOrder::Datewise).rows.size(), 1) << "only L10 has 0 dues";
  rows = pendingRows(book, MonthTo(), 7, 5);
  const ReportGrid empty = buildPendingGrid(*rows, MonthTo(), PendingOrder::Areawise);
  EXPECT_TRUE(empty.rows.isEmpty());
  EXPECT_EQ(empty.footers.at(18), "0.00");
  EXPECT_EQ(empty.footers.at(19), "0.00");
  EXPECT_EQ(empty.footers.at(26), "0.00");
  EXPECT_EQ(empty.countCaption, "Total : 0");
  EXPECT_EQ(empty.countTip, "Live : 0  Term : 0  Nippu : 0");
}

TEST(PendingDuesExport, LinesOfTheCurrentBranch) {
  ReportBook book;
  QTemporaryDir folder;
  const QString path = folder.filePath("gath.csv");
  auto rows = pendingRows(book, MonthTo(), 0, 1000, 1);
  QString error;
  ASSERT_TRUE(writePendingExport(path, *rows, MonthTo(), PendingOrder::Datewise, error)) << error.toStdString();
  const QList<QByteArray> lines = fileBytes(path).split('\n');
  // Branch 1 only: L6, L3, L4, L5, L2, L8 by date; the file ends with a line end.
  ASSERT_EQ(lines.size(), 7);
  EXPECT_TRUE(lines.last().isEmpty());
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(lines[i].size(), 621) << "620 bytes and the CR";
    EXPECT_TRUE(lines[i].endsWith('\r'));
  }
  rows->MoveFirst();
  while (!rows->Eof() && rows->Fields("Loan_Remarks").toText() != "L3") rows->MoveNext();
  const QByteArray serial = rows->Fields("Loan_Serial").toText().toLatin1();
  const QByteArray expected =
      pad(QByteArray::number(book.loan("L3")), 10) + pad(serial, 10) + "01/01/2024" +
      pad(QByteArray::number(book.party("LAKSHMI")), 10) + pad("LAKSHMI", 20) + pad("LAKSHMI", 20) +
      pad("Lakshmi", 50) + pad("LAKSHMI", 50) + pad("4 Lake Rd", 50) + pad("", 50) + pad("", 50) + pad("South", 50) +
      pad(rows->Fields("Party_IndexPos").toText().toLatin1(), 10) + pad(rows->Fields("Party_Grnt").toText().toLatin1(), 50) +
      pad("L3", 50) + "2" + "2" + pad("1000", 10) + pad("200", 10) + "08/01/2024" + "25/03/2024" + pad("1200", 10) +
      pad("199.5", 10) + pad("1000.50", 10) + pad("100", 10) + pad("12", 10) + pad("1", 10) + pad("11", 10) +
      pad("1000.5", 10) + "2" + pad("1", 7) + "\r";
  ASSERT_EQ(expected.size(), 621);
  EXPECT_EQ(lines[1], expected);
}

TEST(PendingDuesExport, NamesCutAndWrittenInTheCodePage) {
  ReportBook book;
  book.exec("UPDATE AccLedger_Master SET Led_Name = 'Ravi Shankar Narayanan Subramaniam Iyer of the Hil' "
            "WHERE Led_Name = 'Ravi'");
  book.exec("UPDATE ColLoanPayment SET Loan_Serial = 'SERIAL-1234567' WHERE Loan_Remarks = 'L2'");
  book.exec("UPDATE AccLedger_Master SET Led_Name = 'Lakshmi é€😀' WHERE Led_Name = 'Lakshmi'");
  book.exec("UPDATE AccArea_Master SET Area_Name = 'South 😀 Lake' WHERE Area_Name = 'South'");
  book.exec("UPDATE AccLedger_Master SET Led_Name = 'செல்வி' WHERE Led_Name = 'Selvi'");
  auto rows = pendingRows(book, MonthTo(), 0, 1000, 1);
  QTemporaryDir folder;
  const QString path = folder.filePath("gath.csv");
  QString error;
  ASSERT_TRUE(writePendingExport(path, *rows, MonthTo(), PendingOrder::Namewise, error));
  const QList<QByteArray> lines = fileBytes(path).split('\n');
  QStringList names;
  for (const QByteArray& line : lines) {
    if (line.isEmpty()) continue;
    EXPECT_EQ(line.size(), 621);
    names << QString::fromLatin1(line.mid(80, 50));
  }
  // Sorted by name: Lakshmi's two loans, Ravi's, then Selvi's three in Latin letters. A
  // character with no Latin one is one "?" and one byte of its field.
  EXPECT_EQ(lines[0].mid(80, 12), QByteArray("Lakshmi \xE9\x80? "));
  EXPECT_TRUE(fileBytes(path).contains("South ? Lake" + QByteArray(38, ' ')));
  EXPECT_EQ(lines[2].mid(80, 50), QByteArray("Ravi Shankar Narayanan Subramaniam Iyer of the Hil"));
  EXPECT_EQ(lines[2].mid(10, 10), QByteArray("SERIAL-123")) << "a serial longer than its field is cut";
  EXPECT_EQ(lines[3].mid(80, 6), QByteArray("celvi "));
  EXPECT_EQ(lines[3].mid(86, 44), QByteArray(44, ' '));
}

TEST(PendingDuesExport, GroupOrderSortsAsTheGridAndAnUnwritableFileKeepsTheOlder) {
  ReportBook book;
  auto rows = pendingRows(book, MonthTo());
  QTemporaryDir folder;
  const QString path = folder.filePath("gath.csv");
  QString error;
  ASSERT_TRUE(writePendingExport(path, *rows, MonthTo(), PendingOrder::Groupwise, error));
  EXPECT_EQ(rows->Sort(), "Group_Sno,Group_Name,Loan_Date,Loan_Sno");
  const QByteArray older = fileBytes(path);
  // A folder that is a file: nothing can be written there.
  const QString blocked = folder.filePath("gath.csv/gath.csv");
  EXPECT_FALSE(writePendingExport(blocked, *rows, MonthTo(), PendingOrder::Areawise, error));
  EXPECT_TRUE(error.startsWith(blocked)) << error.toStdString();
  EXPECT_EQ(fileBytes(path), older);
  // An empty selection writes an empty file over the older one.
  rows = pendingRows(book, MonthTo(), 7, 5);
  ASSERT_TRUE(writePendingExport(path, *rows, MonthTo(), PendingOrder::Areawise, error));
  EXPECT_EQ(fileBytes(path), QByteArray());
}

// The pending dues read in pieces in the server's order and laid as they come show what the same
// rows sorted and built whole show, in every order, with the first loans read apart (a few, or
// more than there are) and on a day with receipts after it: rows, captions, colours, the
// regional font, footers, the count and the cursor.
TEST(PendingDuesGrid, LaidAsReadMatchesTheBuiltGrid) {
  ReportBook book;
  struct Case {
    core::DayNumber asOn;
    clsColReport::FirstLoans firstLoans;
  };
  const Case cases[] = {{MonthTo(), {200, 0}},
                        {MonthTo(), {3, 0}},
                        {MonthTo() - 12, {5, 0}},
                        {MonthTo(), clsColReport::PendingDuesFirstLoans}};
  for (const Case& c : cases)
  for (PendingOrder order : {PendingOrder::Datewise, PendingOrder::Namewise, PendingOrder::PartyIDwise,
                             PendingOrder::Areawise, PendingOrder::Duewise, PendingOrder::Groupwise}) {
    SCOPED_TRACE(QStringLiteral("order %1, as on %2, first loans %3 from a book of %4")
                     .arg(static_cast<int>(order)).arg(c.asOn).arg(c.firstLoans.loans).arg(c.firstLoans.fromBook)
                     .toStdString());
    auto rows = pendingRows(book, c.asOn);
    const ReportGrid grid = buildPendingGrid(*rows, c.asOn, order);
    vorn::Msf built;
    int builtRow = 4;
    applyReportGrid(built, grid, QStringLiteral("pending"), builtRow, QStringLiteral("Latha"));

    clsColReport report;
    int pieces = 0;
    const PieceRead read = [&](const std::function<void(db::Recordset&)>& piece) {
      return report.ReadLoanPendingDetails(
          book.cnn(), c.asOn, 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0, pendingGridOrderBy(order),
          [&](db::Recordset& rows) {
            ++pieces;
            piece(rows);
          },
          c.firstLoans);
    };
    vorn::Msf laid;
    laid.setRows(9);  // a report shown before is emptied
    int laidRow = 4;
    const std::optional<ReportGrid> rest = layPendingDues(laid, read, c.asOn, order);
    ASSERT_TRUE(rest) << report.SQLError().toStdString();
    EXPECT_GE(pieces, 1);
    EXPECT_TRUE(rest->rows.isEmpty());
    EXPECT_EQ(rest->countCaption, grid.countCaption);
    EXPECT_EQ(rest->countTip, grid.countTip);
    finishReportGrid(laid, *rest, QStringLiteral("pending"), laidRow, QStringLiteral("Latha"));
    EXPECT_EQ(laidRow, builtRow);
    expectSameGrids(laid, built);
  }
}

// A read that fails leaves the grid emptied to its columns, with no figure of an earlier load.
TEST(PendingDuesGrid, AFailedReadLeavesNoRowsOrFigures) {
  ReportBook book;
  vorn::Msf msf;
  int row = 1;
  auto rows = pendingRows(book, MonthTo());
  applyReportGrid(msf, buildPendingGrid(*rows, MonthTo(), PendingOrder::Datewise), QStringLiteral("pending"), row,
                  QStringLiteral("Latha"));
  ASSERT_GT(msf.Rows(), 2);
  const PieceRead failsAfterOnePiece = [&](const std::function<void(db::Recordset&)>& hand) {
    auto again = pendingRows(book, MonthTo());
    hand(*again);
    return false;
  };
  EXPECT_FALSE(layPendingDues(msf, failsAfterOnePiece, MonthTo(), PendingOrder::Datewise));
  EXPECT_EQ(msf.Rows(), 1);
  EXPECT_EQ(msf.Cols(), 31);
  for (int c = 0; c < msf.Cols(); ++c) EXPECT_EQ(msf.FooterText(c), QString()) << c;
}
