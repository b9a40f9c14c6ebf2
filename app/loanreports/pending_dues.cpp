/*
 * Lays the pending dues rows out as a grid or as fixed-width export lines, both from the figures
 * pendingFigures works out for the current row. For the grid, the rows are put in the chosen order
 * first, then PendingDuesLayer takes them in one or more pieces, hands each finished row to a
 * callback and keeps totals, styles and counts until finish(). buildPendingGrid collects those
 * rows in a list, while layPendingDues sends them straight to the control. The export sorts the
 * set itself and uses no layer.
 */
#include "pending_dues.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QSaveFile>
#include "Msf.h"
#include "Recordset.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "loan_type_words.h"
#include "report_order.h"
#include "windows1252.h"

namespace loanreports {
namespace {

using core::Money;

// Positions in both pendingColumns() and the cells built in State::add. The footers at 18, 19 and
// 26 and the cursor column 3 count the same way, so a column added or moved must be changed in all
// these places.
constexpr int NameCol = 5;
constexpr int PrintNameCol = 6;
constexpr int ColumnCount = 31;
// The sum of the widths in pendingExportLine. It only reserves space, so changing a width there
// changes the line length whatever this says.
constexpr int LineBytes = 620;

// The query's fields, looked up by name once for the whole list: a look-up per cell cost more
// than the rest of the grid together.
struct PendingFields {
  // Binds to one record set and then reads whichever row that set stands on, so one instance
  // serves a whole walk but not another set.
  explicit PendingFields(const db::Recordset& rows)
      : loanSno(rows.Fields("Loan_Sno")), partySno(rows.Fields("Party_Sno")), ledType(rows.Fields("Loan_LedType")),
        serial(rows.Fields("Loan_Serial")), partyId(rows.Fields("Party_Id")), partyMId(rows.Fields("Party_mId")),
        ledName(rows.Fields("Led_Name")), ledMName(rows.Fields("Led_mName")), printName(rows.Fields("Led_PrintName")),
        add1(rows.Fields("Led_Add1")), add2(rows.Fields("Led_Add2")), add3(rows.Fields("Led_Add3")),
        areaSno(rows.Fields("Area_Sno")), areaName(rows.Fields("Area_Name")), indexPos(rows.Fields("Party_IndexPos")),
        mobile(rows.Fields("Ph_Mobile")), limit(rows.Fields("Limit_Amount")), grnt(rows.Fields("Party_Grnt")),
        groupSno(rows.Fields("Group_Sno")), groupName(rows.Fields("Group_Name")), remarks(rows.Fields("Loan_Remarks")),
        loanDate(rows.Fields("Loan_Date")), loanType(rows.Fields("Loan_Type")), colnDay(rows.Fields("Loan_ColnDay")),
        amount(rows.Fields("Loan_Amount")), interest(rows.Fields("Loan_Interest")), total(rows.Fields("Loan_Total")),
        received(rows.Fields("Rcpt_Total")), dueStarts(rows.Fields("Loan_DueStarts")),
        dueMature(rows.Fields("Loan_DueMature")), dueAmt(rows.Fields("Loan_DueAmt")), totDues(rows.Fields("Loan_TotDues")),
        pendDue(rows.Fields("PendDue")), lastRcpt(rows.Fields("Last_Rcpt")), agentName(rows.Fields("Loan_AgentName")),
        imgFile(rows.Fields("Party_ImgFile")), state(rows.Fields("State")) {}
  db::Field loanSno, partySno, ledType, serial, partyId, partyMId, ledName, ledMName, printName, add1, add2, add3;
  db::Field areaSno, areaName, indexPos, mobile, limit, grnt, groupSno, groupName, remarks;
  db::Field loanDate, loanType, colnDay, amount, interest, total, received, dueStarts, dueMature, dueAmt, totDues;
  db::Field pendDue, lastRcpt, agentName, imgFile, state;
};

struct PendingFigures {
  int paid = 0;          // whole dues the received amount covers; 0 without a due amount
  int pending = 0;       // the query's count of dues fallen and not paid
  std::optional<core::Money> pendingAmount;  // what those dues lack; none without a due amount
  int over = 0;          // dues that would have fallen since the last due
  core::Money balance;   // loan total less received
};

QString dayText(core::DayNumber day) { return clsUtility::DateToText(day, 0); }
// Zero and negative counts become blank. The pending count does not go through here: it is blank
// only at zero, so a negative one would show.
QString positive(int value) { return value > 0 ? QString::number(value) : QString(); }

// The order here must match the cells in State::add one for one. The first three columns and the
// last have no caption and zero width: they carry the loan, party, ledger type and photo keys for
// code that reads the grid, such as the drill keys.
std::vector<ReportColumn> pendingColumns() {
  const int left = 1;
  const int right = 7;
  return {plainColumn(QString(), 0),
          plainColumn(QString(), 0),
          plainColumn(QString(), 0),
          serialColumn(650),
          column(QStringLiteral("PartyID"), 0, left),
          column(QStringLiteral("Party Name"), 2800, left),
          column(QStringLiteral("Print Name"), 0, left),
          column(QStringLiteral("Area"), 0, left),
          column(QStringLiteral("Index"), 0, right),
          column(QStringLiteral("Phone"), 0, left),
          column(QStringLiteral("Limit"), 0, right),
          column(QStringLiteral("Guarantor"), 0, left),
          column(QStringLiteral("Group"), 0, left),
          column(QStringLiteral("Remarks"), 0, left),
          column(QStringLiteral("Loan Date"), 1100, right),
          column(QStringLiteral("Days"), 0, right),
          column(QStringLiteral("LoanType"), 0, left),
          column(QStringLiteral("Coln Day"), 0, left),
          column(QStringLiteral("Loan Amt"), 1150, right),
          column(QStringLiteral("Loan Bal"), 1150, right),
          column(QStringLiteral("Due Starts"), 0, right),
          column(QStringLiteral("Due Mature"), 0, right),
          column(QStringLiteral("Due Amt"), 900, right),
          column(QStringLiteral("Total"), 600, right),
          column(QStringLiteral("Paid"), 600, right),
          column(QStringLiteral("Pend"), 600, right),
          column(QStringLiteral("Pend Amt"), 0, right),
          column(QStringLiteral("Over"), 0, right),
          column(QStringLiteral("Last Rcpt"), 0, left),
          column(QStringLiteral("Agent"), 0, left),
          // The photo file: a key only the screen reads.
          plainColumn(QString(), 0)};
}

// Blank when there is no due amount, and also when receipts already cover the dues, which makes
// the amount zero or negative.
QString pendingAmountCell(const PendingFigures& figures) {
  return figures.pendingAmount && *figures.pendingAmount > Money() ? figures.pendingAmount->toText2() : QString();
}

PendingFigures pendingFigures(const PendingFields& row, core::DayNumber asOn) {
  PendingFigures figures;
  const Money received = row.received.toMoney();
  const Money dueAmt = row.dueAmt.toMoney();
  figures.balance = row.total.toMoney() - received;
  figures.pending = row.pendDue.toInt();
  // Without a due amount nothing can be divided into dues, so paid stays 0 and the pending amount
  // stays unset rather than zero.
  if (dueAmt > Money()) {
    figures.paid = collection::duesPaid(received, dueAmt, row.totDues.toInt(), figures.balance);
    // All dues fallen, paid and pending together, less what came in, so a part payment lowers the
    // amount. With a due of 100, 250 received, 2 dues paid and 3 pending, this is 100 x 5 - 250 =
    // 250, not 300.
    figures.pendingAmount = dueAmt.times(figures.pending + figures.paid) - received;
  }
  // Counting starts on the day after maturity, so the last due itself is not counted again.
  figures.over = GetDuesFallen(asOn, row.dueMature.toInt() + 1, asOn, row.loanType.toInt());
  return figures;
}

// The export line of the current row: 620 bytes in the Windows-1252 code page, then CR LF.
QByteArray pendingExportLine(const PendingFields& row, core::DayNumber asOn) {
  const PendingFigures figures = pendingFigures(row, asOn);
  const QString pendingAmount =
      figures.pendingAmount && *figures.pendingAmount > Money() ? figures.pendingAmount->toShortText() : QString();
  const std::pair<QString, int> fields[] = {
      {row.loanSno.toText(), 10},
      {row.serial.toText(), 10},
      {dayText(row.loanDate.toInt()), 10},
      {row.partySno.toText(), 10},
      {row.partyId.toText(), 20},
      {row.partyMId.toText(), 20},
      {row.ledName.toText(), 50},
      {row.ledMName.toText(), 50},
      {row.add1.toText(), 50},
      {row.add2.toText(), 50},
      {row.add3.toText(), 50},
      {row.areaName.toText(), 50},
      {row.indexPos.toText(), 10},
      {row.grnt.toText(), 50},
      {row.remarks.toText(), 50},
      {row.loanType.toText(), 1},
      {row.colnDay.toText(), 1},
      {row.amount.toMoney().toShortText(), 10},
      {row.interest.toMoney().toShortText(), 10},
      {dayText(row.dueStarts.toInt()), 10},
      {dayText(row.dueMature.toInt()), 10},
      {row.total.toMoney().toShortText(), 10},
      {row.received.toMoney().toShortText(), 10},
      {figures.balance.toText2(), 10},
      {row.dueAmt.toMoney().toShortText(), 10},
      {row.totDues.toText(), 10},
      {positive(figures.paid), 10},
      {figures.pending != 0 ? QString::number(figures.pending) : QString(), 10},
      {pendingAmount, 10},
      {row.state.toText(), 1},
      {positive(figures.over), 7},
  };
  QString line;
  line.reserve(LineBytes);
  // The text is converted before it is padded, so the width is measured on what will be written.
  // The widths add up to 620, and readers of the file find a field by its position, so the order
  // and widths above are the file's format.
  for (const auto& [text, width] : fields) line += clsUtility::PadRight(basekit::windows1252Text(text), width, QStringLiteral(" "));
  return basekit::toWindows1252(line) + "\r\n";
}

// The grid's order: by the route within an area, ending on the loan so a read in pieces lays
// the rows as a sort of the whole list does.
std::vector<SortKey> pendingSortKeys(PendingOrder order) {
  // For the area, due and group orders the leading keys must bring equal caption keys together,
  // because State::add starts a new caption whenever the key changes. Loan_Sno comes last in each
  // order to settle ties the same way on every read.
  switch (order) {
    case PendingOrder::Areawise:
      return {{"Area_SlNo"}, {"Area_Sno"}, {"Party_IndexPos"}, {"Party_Sno"}, {"Loan_Date"}, {"Loan_Sno"}};
    case PendingOrder::Duewise:
      return {{"PendDue", false, true}, {"Area_SlNo"}, {"Area_Sno"}, {"Party_IndexPos"}, {"Loan_Date"}, {"Loan_Sno"}};
    case PendingOrder::Namewise:
      return {{"Led_Name", true}, {"Party_Sno"}, {"Loan_Serial", true}, {"Loan_Sno"}};
    case PendingOrder::PartyIDwise:
      return {{"Party_mId", true}, {"Loan_Date"}, {"Loan_Sno"}};
    case PendingOrder::Groupwise:
      return {{"Group_Sno"}, {"Group_Name", true}, {"Loan_Date"}, {"Loan_Sno"}};
    case PendingOrder::Datewise:
      break;
  }
  return {{"Loan_Date"}, {"Loan_Sno"}};
}

}  // namespace

QString pendingGridSort(PendingOrder order) { return clientSort(pendingSortKeys(order)); }

// Gives the order of the listed loans first and of the report rows second. Only Duewise sorts on
// PendDue, so only there is the first one empty.
clsColReport::ListOrder pendingGridOrderBy(PendingOrder order) {
  const std::vector<SortKey> keys = pendingSortKeys(order);
  const QString rows = serverOrderBy(keys);
  // The loans the report may list carry every sort column but the pending dues.
  const bool byDues = std::any_of(keys.begin(), keys.end(),
                                  [](const SortKey& key) { return qstrcmp(key.column, "PendDue") == 0; });
  return {byDues ? QString() : rows, rows};
}

// Area and due orders end on Loan_Serial here, where the grid ends on Loan_Sno. The other orders
// share the grid's sort, so a change to their keys changes the export as well.
QString pendingExportSort(PendingOrder order) {
  switch (order) {
    case PendingOrder::Areawise:
      return QStringLiteral("Area_SlNo,Area_Sno,Party_IndexPos,Loan_Date,Loan_Serial");
    case PendingOrder::Duewise:
      return QStringLiteral("PendDue DESC,Area_SlNo,Area_Sno,Party_IndexPos,Loan_Date,Loan_Serial");
    default:
      return pendingGridSort(order);
  }
}

// Lives across all pieces of one report, so totals run on, row numbers continue, and a group split
// between two pieces does not get its caption twice.
struct PendingDuesLayer::State {
  core::DayNumber asOn;
  PendingOrder order;
  std::function<void(const QStringList&)> lay;
  ReportGrid grid;  // everything but the rows, which go to `lay`
  Money loanSum, balanceSum, pendingSum;
  int live = 0, terminate = 0, nippu = 0;
  int k = 0;  // grid rows laid
  int lastKey = 0;

  void add(const PendingFields& row) {
    const PendingFigures figures = pendingFigures(row, asOn);
    if (order == PendingOrder::Areawise || order == PendingOrder::Duewise || order == PendingOrder::Groupwise) {
      const int key = order == PendingOrder::Areawise   ? row.areaSno.toInt()
                      : order == PendingOrder::Duewise ? figures.pending
                                                       : row.groupSno.toInt();
      // Compares with the previous row only, so rows out of order would repeat captions. Areas 4,
      // 4, 7 give a caption at grid row 1, loans at 2 and 3, a caption at 4 and a loan at 5. As
      // lastKey starts at 0, leading rows with key 0 get no caption.
      if (key != lastKey) {
        lastKey = key;
        const QString caption = order == PendingOrder::Areawise  ? row.areaName.toText()
                                : order == PendingOrder::Duewise ? QString::number(key) + QStringLiteral(" Due")
                                                                 : row.groupName.toText();
        lay(groupRow(caption));
        // Counted up after the row is laid, so k is the number of that row, starting from 1, when
        // the styles below are recorded. Caption rows count too.
        ++k;
        for (int col : {NameCol, PrintNameCol}) grid.styles.push_back({k, col, true, DarkRed, LightYellow});
      }
    }
    const core::DayNumber lastRcpt = row.lastRcpt.toInt();
    const core::DayNumber loanDate = row.loanDate.toInt();
    const Money loanTotal = row.total.toMoney();
    // One cell per column of pendingColumns(), in the same order; nothing checks the length of
    // this list.
    const QStringList cells = {row.loanSno.toText(),
                               row.partySno.toText(),
                               row.ledType.toText(),
                               row.serial.toText(),
                               row.partyId.toText(),
                               row.ledName.toText(),
                               row.printName.toText(),
                               row.areaName.toText(),
                               row.indexPos.toText(),
                               row.mobile.toText(),
                               row.limit.toMoney().toText2(),
                               row.grnt.toText(),
                               row.groupName.toText(),
                               row.remarks.toText(),
                               dayText(loanDate),
                               QString::number(asOn - loanDate),
                               registerLoanTypeWord(row.loanType.toInt()),
                               weekdayWord(row.colnDay.toInt()),
                               loanTotal.toText2(),
                               figures.balance.toText2(),
                               dayText(row.dueStarts.toInt()),
                               dayText(row.dueMature.toInt()),
                               row.dueAmt.toMoney().toText2(),
                               row.totDues.toText(),
                               positive(figures.paid),
                               figures.pending != 0 ? QString::number(figures.pending) : QString(),
                               pendingAmountCell(figures),
                               positive(figures.over),
                               lastRcpt != 0 ? dayText(lastRcpt) : QString(),
                               row.agentName.toText(),
                               row.imgFile.toText()};
    loanSum += loanTotal;
    // Each balance is rounded before it is added, so the footer is a sum of two-place amounts. Two
    // balances of 0.125 add up to 0.26 here, while rounding only the total would give 0.25.
    balanceSum += figures.balance.roundHalfAway(2);
    if (figures.pendingAmount && *figures.pendingAmount > Money()) pendingSum += *figures.pendingAmount;
    lay(cells);
    ++k;
    const int state = row.state.toInt();
    // Any state other than 2 or 3 counts as live, so the three counts together equal the number of
    // loans laid.
    const quint32 color = state == 3 ? Red : state == 2 ? Blue : Black;
    (state == 3 ? nippu : state == 2 ? terminate : live) += 1;
    for (int col : {NameCol, PrintNameCol}) grid.styles.push_back({k, col, false, color, {}});
    if (!clsUtility::IsLatinText(cells[PrintNameCol])) grid.regionalFontRows.push_back(k);
  }

  // Call once, after the last piece: the grid is moved out, and the footers need the complete
  // sums.
  ReportGrid finish() {
    grid.footers[18] = loanSum.toText2();
    grid.footers[19] = balanceSum.toText2();
    grid.footers[26] = pendingSum.toText2();
    grid.countCaption = QStringLiteral("Total : ") + QString::number(live + terminate + nippu);
    grid.countTip = QStringLiteral("Live : ") + QString::number(live) + QStringLiteral("  Term : ") +
                    QString::number(terminate) + QStringLiteral("  Nippu : ") + QString::number(nippu);
    return std::move(grid);
  }
};

PendingDuesLayer::PendingDuesLayer(core::DayNumber asOn, PendingOrder order,
                                   std::function<void(const QStringList&)> lay)
    : d(std::make_unique<State>()) {
  d->asOn = asOn;
  d->order = order;
  d->lay = std::move(lay);
  d->grid.columns = pendingColumns();
  d->grid.printNameCol = PrintNameCol;
  d->grid.cursorCol = 3;
  Q_ASSERT(static_cast<int>(d->grid.columns.size()) == ColumnCount);
}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
PendingDuesLayer::~PendingDuesLayer() = default;

void PendingDuesLayer::add(db::Recordset& piece) {
  // Looked up afresh for each piece, since the fields belong to the set they came from.
  const PendingFields row(piece);
  for (piece.MoveFirst(); !piece.Eof(); piece.MoveNext()) d->add(row);
}

ReportGrid PendingDuesLayer::finish() { return d->finish(); }

ReportGrid buildPendingGrid(db::Recordset& rows, core::DayNumber asOn, PendingOrder order) {
  QList<QStringList> laid;
  PendingDuesLayer layer(asOn, order, [&laid](const QStringList& cells) { laid << cells; });
  // The sort must use the same order as the layer and come before add(), or the captions would not
  // match the rows.
  rows.setSort(pendingGridSort(order));
  layer.add(rows);
  ReportGrid grid = layer.finish();
  grid.rows = std::move(laid);
  return grid;
}

std::optional<ReportGrid> layPendingDues(vorn::Msf& msf, const PieceRead& read, core::DayNumber asOn,
                                         PendingOrder order) {
  // Rows reach the control as they are made and are not kept here, so `read` must already deliver
  // them in this order; no sort is applied to a piece.
  PendingDuesLayer layer(asOn, order, [&msf](const QStringList& cells) { msf.AddItemCells(cells); });
  return layReportInPieces(
      msf, pendingColumns(), read, [&](db::Recordset& piece) { layer.add(piece); }, [&] { return layer.finish(); });
}

bool writePendingExport(const QString& path, db::Recordset& rows, core::DayNumber asOn, PendingOrder order,
                        QString& error) {
  // The group order sorts as the grid does; the query fixes no order of its own.
  rows.setSort(pendingExportSort(order));
  // QSaveFile writes to a temporary file and replaces the target only in commit(). Any earlier
  // exit, such as an exception for a missing field, leaves the older file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = path + QStringLiteral(": ") + file.errorString();
    return false;
  }
  const PendingFields row(rows);
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) file.write(pendingExportLine(row, asOn));
  // A failed write in the loop is remembered by QSaveFile and makes commit() return false, so this
  // one test covers the lines as well.
  if (!file.commit()) {
    error = path + QStringLiteral(": ") + file.errorString();
    return false;
  }
  return true;
}

}  // namespace loanreports
