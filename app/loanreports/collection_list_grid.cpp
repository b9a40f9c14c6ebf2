/*
 * Lays the collection list: one row per loan, with a column for each day or collection date of the
 * period, then the total and closing balance. CollectionListLayer reads sorted records in one or
 * more pieces, gathers a loan's receipts while its number stays the same, and hands the finished
 * row to a callback. finish() lays the last loan and returns the footers, styles and counts.
 * buildCollectionList keeps the rows in memory, while layCollectionList sends them straight to the
 * grid. Both depend on a loan's records standing together in ascending receipt day.
 */
#include "collection_list_grid.h"
#include <QLocale>
#include <vector>
#include "Money.h"
#include "Msf.h"
#include "Recordset.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "loan_type_words.h"
#include "report_order.h"

namespace loanreports {
namespace {

using core::Money;

// Number of columns before the first date column; date column i is cell FixedColumns + i. It must
// match the columns listed in frameColumns and the cells startLoan fills, which follow the same
// order. The bare indexes 11, 14, 15 and 19 used further down depend on that order too.
constexpr int FixedColumns = 20;
constexpr int NameCol = 5;
constexpr int PrintNameCol = 6;

QString dayText(core::DayNumber day) { return clsUtility::DateToText(day, 0); }

QString field(const db::Recordset& rows, const char* name) { return rows.Fields(name).toText(); }
int number(const db::Recordset& rows, const char* name) { return rows.Fields(name).toInt(); }
Money money(const db::Recordset& rows, const char* name) { return rows.Fields(name).toMoney(); }

std::vector<ReportColumn> frameColumns(CollectionLayout layout) {
  const int left = 1;
  const int right = 7;
  std::vector<ReportColumn> columns = {
      plainColumn(QString(), 0), plainColumn(QString(), 0), plainColumn(QString(), 0),
      serialColumn(900), column(QStringLiteral("PartyID"), 900, left),
      column(QStringLiteral("Party Name"), 3000, left), column(QStringLiteral("Print Name"), 0, left),
      column(QStringLiteral("Area"), 0, left), column(QStringLiteral("Group"), 0, left),
      column(QStringLiteral("Agent"), 0, left), plainColumn(QString(), 0),
      column(QStringLiteral("Loan Date"), 1100, right), column(QStringLiteral("Type"), 0, left),
      column(QStringLiteral("Coln Day"), 0, left), column(QStringLiteral("Loan Amt"), 1200, right),
      column(QStringLiteral("Due Amt"), 1200, right), column(QStringLiteral(" Due Starts"), 0, right),
      column(QStringLiteral(" Due Mature"), 0, right), column(QStringLiteral(" Nippu On"), 0, right),
      column(QStringLiteral("Opening"), 1200, right)};
  // The weekly list aligns its loan date left, with no footer alignment of its own.
  if (layout == CollectionLayout::Weekly) columns[11] = {QStringLiteral("Loan Date"), 1100, left, left, {}};
  return columns;
}

// The group row an order puts before the first loan of a new area or group.
struct GroupBreak {
  // Field whose change from one loan to the next starts a new group row; the name field supplies
  // that row's text.
  const char* key;
  const char* name;
  quint32 color;
};

// The days of the list's day or collection-date columns.
std::vector<core::DayNumber> columnDates(const CollectionListSelection& selection, CollectionLayout layout) {
  std::vector<core::DayNumber> dates;
  if (layout != CollectionLayout::Daily) {
    // With collection dates 100, 107 and 114 and a period ending on 115, a fourth column dated 115
    // is added; a period ending on 114 gets none. A period without any collection date still gets
    // its one column.
    dates = collectionDates(selection.fromDt, selection.toDt, selection.loanType, selection.gathDay);
    // Receipts after the last collection date still belong to the period: a last column
    // dated the period's end takes them, so Closing is the loan's balance at the end.
    if (dates.empty() || dates.back() < selection.toDt) dates.push_back(selection.toDt);
    return dates;
  }
  // Both ends are included, so a period from 100 to 102 gives three columns, and one that ends
  // before it starts gives none.
  for (core::DayNumber d = selection.fromDt; d <= selection.toDt; ++d) dates.push_back(d);
  return dates;
}

std::optional<GroupBreak> groupBreak(CollectionOrder order, CollectionLayout layout) {
  if (order == CollectionOrder::Areawise)
    return GroupBreak{"Area_Sno", "Area_Name", layout == CollectionLayout::Daily ? DarkRed : Red};
  if (order == CollectionOrder::Groupwise) return GroupBreak{"Group_Sno", "Group_Name", DarkRed};
  return std::nullopt;
}

}  // namespace

QString collectionListFilter(const CollectionListSelection& selection) {
  // A filter passed in takes precedence over the state. One that is only a blank passes this test
  // and is trimmed to nothing, which shows the loans of all states.
  if (!selection.filterStr.isEmpty()) return selection.filterStr.trimmed();
  const QString from = QString::number(selection.fromDt);
  // The states are judged at the first day of the period, not its last.
  switch (selection.state) {
    case 1:
      return QStringLiteral("Loan_DueMature >= ") + from;
    case 2:
      // Terminate from the nippu day on, as the business status counts it.
      return QStringLiteral("Loan_DueMature < ") + from + QStringLiteral(" And Loan_NippuOn >= ") + from;
    case 3:
      return QStringLiteral("Loan_NippuOn < ") + from;
    case 4:
      return QStringLiteral("Status = 1");
    default:
      return {};
  }
}

namespace {

// Each order is of the loans, then of a loan's rows by their day.
std::vector<SortKey> sortKeys(CollectionOrder order) {
  // Every order ends with Loan_Sno and Rcpt_Date. CollectionListLayer needs this: a loan whose
  // records were split up would be laid twice, and receipts out of day order would land in the
  // wrong column.
  switch (order) {
    case CollectionOrder::Areawise:
      // Area_Sno follows Area_SlNo so that two areas sharing a position are not mixed, since group
      // rows are started by Area_Sno.
      return {{"Area_SlNo"}, {"Area_Sno"}, {"Party_IndexPos"}, {"Loan_Date"}, {"Loan_Sno"}, {"Rcpt_Date"}};
    case CollectionOrder::Namewise:
      return {{"Led_Name", true}, {"Loan_Sno"}, {"Rcpt_Date"}};
    case CollectionOrder::PartyIDwise:
      return {{"Party_ID", true}, {"Loan_Sno"}, {"Rcpt_Date"}};
    case CollectionOrder::Groupwise:
      return {{"Group_Sno"}, {"Loan_Date"}, {"Loan_Sno"}, {"Rcpt_Date"}};
    case CollectionOrder::Datewise:
      break;
  }
  return {{"Loan_Date"}, {"Loan_Sno"}, {"Rcpt_Date"}};
}

}  // namespace

QString collectionListSort(CollectionOrder order) { return clientSort(sortKeys(order)); }

clsColReport::ListOrder collectionListOrderBy(CollectionOrder order) {
  std::vector<SortKey> keys = sortKeys(order);
  // Made before the last key is removed: the result pairs the order of the loans with the order of
  // their rows. The removal relies on the receipt day being the last key of each order.
  const QString rows = serverOrderBy(keys);
  keys.pop_back();  // a loan's days
  return {serverOrderBy(keys), rows};
}

CollectionLayout collectionLayoutFor(int loanType, int gathDay) {
  // Without a collection day, types 2 and 4 are laid out by day like the others.
  if (gathDay != 0 && loanType == 2) return CollectionLayout::Weekly;
  if (gathDay != 0 && loanType == 4) return CollectionLayout::BiWeekly;
  return CollectionLayout::Daily;
}

std::vector<core::DayNumber> collectionDates(core::DayNumber fromDt, core::DayNumber toDt, int loanType,
                                             int gathDay) {
  std::vector<core::DayNumber> dates;
  int colnDay = gathDay;
  // Steps by a week from the first due date, for bi-weekly loans too. A first date of 100 and a
  // toDt of 115 give 100, 107 and 114.
  for (core::DayNumber d = GetDueDate(fromDt, loanType, colnDay, 0); d <= toDt; d += 7)
    dates.push_back(d);
  return dates;
}

QString collectionListPeriod(core::DayNumber fromDt, core::DayNumber toDt) {
  const QDate from = core::toDate(fromDt);
  const QDate to = core::toDate(toDt);
  // A whole calendar month is shown by its name: from 1 March, a month on less one day is 31
  // March. This also finds the end of February in leap years.
  if (from.day() == 1 && to == from.addMonths(1).addDays(-1))
    return QLocale::c().monthName(from.month()) + u' ' + QString::number(from.year());
  return core::dayNumberToText(fromDt) + QStringLiteral(" to ") + core::dayNumberToText(toDt);
}

std::vector<ReportColumn> collectionListColumns(const CollectionListSelection& selection, CollectionLayout layout) {
  const bool daily = layout == CollectionLayout::Daily;
  std::vector<ReportColumn> columns = frameColumns(layout);
  // State takes its dates from the same function, which keeps the headings and the cells of a loan
  // aligned. A daily heading is just the day of the month.
  for (core::DayNumber d : columnDates(selection, layout)) {
    const QString caption = daily ? QString::number(core::toDate(d).day()) : dayText(d);
    columns.push_back(column(caption, 1000, 7));
  }
  columns.push_back(column(QStringLiteral("Total"), 1000, 7));
  columns.push_back(column(QStringLiteral("Closing"), 1000, 7));
  return columns;
}

struct CollectionListLayer::State {
  State(const CollectionListSelection& s, CollectionLayout layout, std::function<void(const QStringList&)> l)
      : daily(layout == CollectionLayout::Daily),
        from(s.fromDt),
        dates(columnDates(s, layout)),
        n(static_cast<int>(dates.size())),
        filter(collectionListFilter(s)),
        breaks(groupBreak(s.order, layout)),
        columnSums(static_cast<std::size_t>(n)),
        lay(std::move(l)) {
    grid.columns = collectionListColumns(s, layout);
    grid.printNameCol = PrintNameCol;
    // Column 3 is the serial and column 4 the party ID.
    grid.cursorCol = daily ? 3 : 4;
    grid.keyColumns = NameCol + 1;  // serial, party ID and name
  }

  // The loan of the current record begins: its group row when it opens a group, and its cells up to
  // the opening balance.
  void startLoan(const db::Recordset& rows) {
    if (breaks) {
      const int key = number(rows, breaks->key);
      if (key != lastGroupKey) {
        lastGroupKey = key;
        const QString name = field(rows, breaks->name);
        // The group row is laid before k is raised, so the styles below point at the row just
        // laid.
        lay(groupRow(name));
        ++k;
        for (int col : {NameCol, PrintNameCol}) grid.styles.push_back({k, col, true, breaks->color, LightYellow});
      }
    }
    // Starts afresh, so the column position and the row total of the loan before do not carry
    // over.
    loan = Loan{};
    loan.sno = number(rows, "Loan_Sno");
    const core::DayNumber loanDate = number(rows, "Loan_Date");
    loan.dueMature = number(rows, "Loan_DueMature");
    loan.nippuOn = number(rows, "Loan_NippuOn");
    loan.opening = money(rows, "OpnBalance");
    const Money loanTotal = money(rows, "Loan_Total");
    const Money dueAmt = money(rows, "Loan_DueAmt");
    // Nippu is tested first, so a loan that is past both days gets the two stars and red, not the
    // single star and blue.
    if (loan.nippuOn < from) {
      loan.suffix = QStringLiteral(" **");
      loan.nameColor = Red;
    } else if (loan.dueMature < from) {
      loan.suffix = QStringLiteral(" *");
      loan.nameColor = Blue;
    }
    // These are the cells of the fixed columns; finishLoan appends the date cells, total and
    // closing.
    loan.cells = {QString::number(loan.sno),
                  field(rows, "Party_Sno"),
                  field(rows, "Loan_LedType"),
                  field(rows, "Loan_Serial"),
                  field(rows, "Party_ID"),
                  field(rows, "Led_Name") + loan.suffix,
                  field(rows, "Led_PrintName") + loan.suffix,
                  field(rows, "Area_Name"),
                  field(rows, "Group_Name"),
                  field(rows, "Loan_AgentName"),
                  field(rows, "Party_ImgFile"),
                  dayText(loanDate),
                  u' ' + registerLoanTypeWord(number(rows, "Loan_Type")),
                  weekdayWord(number(rows, "Loan_ColnDay")),
                  loanTotal.toText2(),
                  dueAmt.toText2(),
                  u' ' + dayText(number(rows, "Loan_DueStarts")),
                  u' ' + dayText(loan.dueMature),
                  u' ' + dayText(loan.nippuOn),
                  loan.opening.toText2()};
    (loanDate < from ? opnSum : curSum) += loan.opening;
    loanSum += loanTotal;
    openingSum += loan.opening;
    dueSum += dueAmt;
    ++loanCount;
    loan.amounts.assign(static_cast<std::size_t>(n), Money());
    loan.open = true;
  }

  // Receipts: a loan's records come together in ascending receipt day; each lands in the first
  // column dated on or after it.
  void addReceipt(const db::Recordset& rows) {
    const core::DayNumber day = number(rows, "Rcpt_Date");
    // A record with no receipt day adds no amount, but its loan has been started and still gets a
    // row.
    if (day == 0) return;
    while (loan.col < n && dates[static_cast<std::size_t>(loan.col)] < day) ++loan.col;
    // The column position only moves forward, hence the need for ascending days. With dates 100,
    // 107 and 115, a receipt of day 103 goes to 107, and one of day 116 is left out. A daily list
    // takes exact matches, so a receipt from before the first day is left out as well. Several
    // receipts for one column add up.
    if (loan.col == n || (daily && dates[static_cast<std::size_t>(loan.col)] != day)) return;
    const Money amount = money(rows, "Rcpt_Amount");
    loan.amounts[static_cast<std::size_t>(loan.col)] += amount;
    loan.rowTotal += amount;
  }

  // Lays the loan begun last, once its records are all read.
  void finishLoan() {
    // Nothing is open before the first record or after an empty list, so both callers may call
    // this without a check.
    if (!loan.open) return;
    loan.open = false;
    QStringList& cells = loan.cells;
    int matureCol = 0;
    int nippuCol = 0;
    for (int i = 0; i < n; ++i) {
      const Money amount = loan.amounts[static_cast<std::size_t>(i)];
      columnSums[static_cast<std::size_t>(i)] += amount;
      QString text;
      if (!amount.isZero()) text = daily ? amount.toShortText() : amount.toText2();
      const core::DayNumber d = dates[static_cast<std::size_t>(i)];
      // Keeps the index of the column dated exactly on the mature day; a day that falls between
      // two collection dates gets no mark.
      if (d == loan.dueMature) matureCol = i;
      if (d == loan.nippuOn) nippuCol = i;
      cells << text;
    }
    // Only receipts that landed in a column are taken off: an opening of 1000 with 300 received
    // closes at 700.
    const Money balance = loan.opening - loan.rowTotal;
    cells << loan.rowTotal.toText2() << balance.toText2();
    // Index 0 can mean the first column or no match, so the date is compared once more. The test
    // of n guards the access when there are no date columns.
    const bool matures = n > 0 && dates[static_cast<std::size_t>(matureCol)] == loan.dueMature;
    const bool turnsNippu = n > 0 && dates[static_cast<std::size_t>(nippuCol)] == loan.nippuOn;
    // Raised before the styles are added, as they refer to the row that is laid at the end of this
    // method.
    ++k;
    if (matures) {
      QString& cell = cells[FixedColumns + matureCol];
      cell.prepend(QStringLiteral("* "));
      grid.styles.push_back({k, FixedColumns + matureCol, false, Blue, {}});
    }
    if (turnsNippu) {
      QString& cell = cells[FixedColumns + nippuCol];
      // When both days share a column, this mark goes in front of the single star, and its red
      // style is added after the blue one.
      cell.prepend(QStringLiteral("** "));
      grid.styles.push_back({k, FixedColumns + nippuCol, false, Red, {}});
    }
    if (!loan.suffix.isEmpty())
      for (int nameCol : {NameCol, PrintNameCol}) grid.styles.push_back({k, nameCol, false, loan.nameColor, {}});
    if (!clsUtility::IsLatinText(cells[PrintNameCol])) grid.regionalFontRows.push_back(k);
    // The row is handed over once its marks are in place, because the callback may pass it
    // straight to the grid.
    lay(cells);
    closingSum += balance;
    receiptSum += loan.rowTotal;
  }

  ReportGrid finish() {
    // No further record comes to close the last loan, so it is laid here, before the sums are
    // read.
    finishLoan();
    // With 31 day columns the total is column 51 and the closing column 52.
    const int totalCol = n + FixedColumns;
    const int closingCol = totalCol + 1;
    for (int i = 0; i < n; ++i) {
      const Money sum = columnSums[static_cast<std::size_t>(i)];
      grid.footers[FixedColumns + i] = daily ? sum.toShortText() : sum.toText2();
    }
    // Columns 14, 15 and 19 are the loan amount, due amount and opening.
    grid.footers[14] = loanSum.toText2();
    grid.footers[19] = openingSum.toText2();
    grid.footers[15] = dueSum.toText2();
    grid.footers[closingCol] = closingSum.toText2();
    grid.footers[totalCol] = receiptSum.toText2();
    grid.countCaption = QStringLiteral("Total : ") + QString::number(loanCount);
    // "Opn" sums the opening balances of loans dated before the period, "Cur" those of loans dated
    // from its first day on.
    grid.countTip =
        QStringLiteral("Opn : ") + opnSum.toShortText() + QStringLiteral(" Cur : ") + curSum.toShortText();
    // The grid is moved out, so finish() is for one call at the end. Its rows are not filled here,
    // as they went through the callback.
    return std::move(grid);
  }

  // The loan whose records are being read.
  struct Loan {
    bool open = false;
    int sno = 0;
    core::DayNumber dueMature = 0;
    core::DayNumber nippuOn = 0;
    Money opening;
    QString suffix;
    quint32 nameColor = Black;
    QStringList cells;
    std::vector<Money> amounts;
    Money rowTotal;
    // Date column reached by the loan's receipts so far.
    int col = 0;
  };

  // Members are initialised in the order declared here: n needs dates, and columnSums needs n, so
  // these must not be reordered.
  const bool daily;
  const core::DayNumber from;
  const std::vector<core::DayNumber> dates;
  const int n;
  const QString filter;
  const std::optional<GroupBreak> breaks;
  std::vector<Money> columnSums;
  std::function<void(const QStringList&)> lay;
  ReportGrid grid;
  Money loanSum, openingSum, dueSum, closingSum, receiptSum, opnSum, curSum;
  int loanCount = 0;
  // Number of rows laid so far, group rows included; the styles address a row by it, so the first
  // row is 1. Each call of lay needs its step of k.
  int k = 0;
  // Starts at 0, so loans with group key 0 at the head of the list get no group row.
  int lastGroupKey = 0;
  Loan loan;
};

CollectionListLayer::CollectionListLayer(const CollectionListSelection& selection, CollectionLayout layout,
                                         std::function<void(const QStringList&)> lay)
    : d(std::make_unique<State>(selection, layout, std::move(lay))) {}

CollectionListLayer::~CollectionListLayer() = default;

void CollectionListLayer::add(db::Recordset& piece) {
  // The filter is set on each piece anew, as each is a record set of its own.
  piece.setFilter(d->filter);
  for (piece.MoveFirst(); !piece.Eof(); piece.MoveNext()) {
    // The open loan is not finished at the end of a piece, so one whose records run on into the
    // next piece still becomes a single row.
    if (!d->loan.open || number(piece, "Loan_Sno") != d->loan.sno) {
      d->finishLoan();
      d->startLoan(piece);
    }
    d->addReceipt(piece);
  }
}

ReportGrid CollectionListLayer::finish() { return d->finish(); }

ReportGrid buildCollectionList(db::Recordset& rows, const CollectionListSelection& selection,
                               CollectionLayout layout) {
  QList<QStringList> laid;
  CollectionListLayer layer(selection, layout, [&laid](const QStringList& cells) { laid << cells; });
  // The sort is set before the layer reads, since it recognises a new loan by the change of its
  // number.
  rows.setSort(collectionListSort(selection.order));
  layer.add(rows);
  ReportGrid grid = layer.finish();
  // Taken after finish(), which lays the last loan into the list.
  grid.rows = std::move(laid);
  return grid;
}

std::optional<ReportGrid> layCollectionList(vorn::Msf& msf, const PieceRead& read,
                                            const CollectionListSelection& selection, CollectionLayout layout) {
  // No sort is set on this path: the pieces must arrive in loan and receipt day order, as
  // collectionListOrderBy words it for the server.
  CollectionListLayer layer(selection, layout, [&msf](const QStringList& cells) { msf.AddItemCells(cells); });
  return layReportInPieces(
      msf, collectionListColumns(selection, layout), read, [&](db::Recordset& piece) { layer.add(piece); },
      [&] { return layer.finish(); });
}

}  // namespace loanreports
