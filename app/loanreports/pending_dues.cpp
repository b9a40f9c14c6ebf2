#include "pending_dues.h"
#include <QSaveFile>
#include "Recordset.h"
#include "clsUtility.h"
#include "due_schedule.h"
#include "loan_type_words.h"
#include "windows1252.h"

namespace loanreports {
namespace {

using core::Money;

constexpr int NameCol = 5;
constexpr int PrintNameCol = 6;
constexpr int ColumnCount = 31;
constexpr int LineBytes = 620;

QString field(const db::Recordset& rows, const char* name) { return rows.Fields(QString::fromLatin1(name)).toText(); }
int number(const db::Recordset& rows, const char* name) { return rows.Fields(QString::fromLatin1(name)).toInt(); }
Money money(const db::Recordset& rows, const char* name) { return rows.Fields(QString::fromLatin1(name)).toMoney(); }
QString dayText(core::DayNumber day) { return clsUtility::DateToText(day, 0); }
QString positive(int value) { return value > 0 ? QString::number(value) : QString(); }

std::vector<ReportColumn> pendingColumns() {
  const int left = 1;
  const int right = 7;
  return {plainColumn(QString(), 0),
          plainColumn(QString(), 0),
          plainColumn(QString(), 0),
          plainColumn(QStringLiteral("Serial"), 650),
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

QString pendingAmountCell(const PendingFigures& figures) {
  return figures.pendingAmount && *figures.pendingAmount > Money() ? figures.pendingAmount->toText2() : QString();
}

}  // namespace

PendingFigures pendingFigures(const db::Recordset& row, core::DayNumber asOn) {
  PendingFigures figures;
  const Money received = money(row, "Rcpt_Total");
  const Money dueAmt = money(row, "Loan_DueAmt");
  figures.balance = money(row, "Loan_Total") - received;
  figures.pending = number(row, "PendDue");
  if (dueAmt > Money()) {
    figures.paid = collection::duesPaid(received, dueAmt, number(row, "Loan_TotDues"), figures.balance);
    figures.pendingAmount = dueAmt.times(figures.pending + figures.paid) - received;
  }
  figures.over = GetDuesFallen(asOn, number(row, "Loan_DueMature") + 1, asOn, number(row, "Loan_Type"));
  return figures;
}

QString pendingGridSort(PendingOrder order) {
  switch (order) {
    case PendingOrder::Areawise:
      return QStringLiteral("Area_SlNo,Area_Sno,Party_IndexPos,Party_Sno,Loan_Date,Loan_Sno");
    case PendingOrder::Duewise:
      return QStringLiteral("PendDue DESC,Area_SlNo,Area_Sno,Party_IndexPos,Loan_Date,Loan_Sno");
    case PendingOrder::Namewise:
      return QStringLiteral("Led_Name,Party_Sno,Loan_Serial");
    case PendingOrder::PartyIDwise:
      return QStringLiteral("Party_mId,Loan_Date");
    case PendingOrder::Groupwise:
      return QStringLiteral("Group_Sno,Group_Name,Loan_Date,Loan_Sno");
    case PendingOrder::Datewise:
      break;
  }
  return QStringLiteral("Loan_Date,Loan_Sno");
}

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

ReportGrid buildPendingGrid(db::Recordset& rows, core::DayNumber asOn, PendingOrder order) {
  ReportGrid grid;
  grid.columns = pendingColumns();
  grid.printNameCol = PrintNameCol;
  grid.cursorCol = 3;
  rows.setSort(pendingGridSort(order));
  Money loanSum, balanceSum, pendingSum;
  int live = 0, terminate = 0, nippu = 0;
  int k = 0;
  int lastKey = 0;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    const PendingFigures figures = pendingFigures(rows, asOn);
    if (order == PendingOrder::Areawise || order == PendingOrder::Duewise || order == PendingOrder::Groupwise) {
      const int key = order == PendingOrder::Areawise   ? number(rows, "Area_Sno")
                      : order == PendingOrder::Duewise ? figures.pending
                                                       : number(rows, "Group_Sno");
      if (key != lastKey) {
        lastKey = key;
        const QString caption = order == PendingOrder::Areawise  ? field(rows, "Area_Name")
                                : order == PendingOrder::Duewise ? QString::number(key) + QStringLiteral(" Due")
                                                                 : field(rows, "Group_Name");
        grid.rows << QStringLiteral("\t\t\t\t\t") + caption + u'\t' + caption;
        ++k;
        for (int col : {NameCol, PrintNameCol}) grid.styles.push_back({k, col, true, DarkRed, LightYellow});
      }
    }
    const core::DayNumber lastRcpt = number(rows, "Last_Rcpt");
    const Money loanTotal = money(rows, "Loan_Total");
    const QStringList cells = {field(rows, "Loan_Sno"),
                               field(rows, "Party_Sno"),
                               field(rows, "Loan_LedType"),
                               field(rows, "Loan_Serial"),
                               field(rows, "Party_Id"),
                               field(rows, "Led_Name"),
                               field(rows, "Led_PrintName"),
                               field(rows, "Area_Name"),
                               field(rows, "Party_IndexPos"),
                               field(rows, "Ph_Mobile"),
                               money(rows, "Limit_Amount").toText2(),
                               field(rows, "Party_Grnt"),
                               field(rows, "Group_Name"),
                               field(rows, "Loan_Remarks"),
                               dayText(number(rows, "Loan_Date")),
                               QString::number(asOn - number(rows, "Loan_Date")),
                               registerLoanTypeWord(number(rows, "Loan_Type")),
                               weekdayWord(number(rows, "Loan_ColnDay")),
                               loanTotal.toText2(),
                               figures.balance.toText2(),
                               dayText(number(rows, "Loan_DueStarts")),
                               dayText(number(rows, "Loan_DueMature")),
                               money(rows, "Loan_DueAmt").toText2(),
                               field(rows, "Loan_TotDues"),
                               positive(figures.paid),
                               figures.pending != 0 ? QString::number(figures.pending) : QString(),
                               pendingAmountCell(figures),
                               positive(figures.over),
                               lastRcpt != 0 ? dayText(lastRcpt) : QString(),
                               field(rows, "Loan_AgentName"),
                               field(rows, "Party_ImgFile")};
    loanSum += loanTotal;
    balanceSum += figures.balance.roundHalfAway(2);
    if (figures.pendingAmount && *figures.pendingAmount > Money()) pendingSum += *figures.pendingAmount;
    grid.rows << cells.join(u'\t');
    ++k;
    const int state = number(rows, "State");
    const quint32 color = state == 3 ? Red : state == 2 ? Blue : Black;
    (state == 3 ? nippu : state == 2 ? terminate : live) += 1;
    for (int col : {NameCol, PrintNameCol}) grid.styles.push_back({k, col, false, color, {}});
    if (!clsUtility::IsLatinText(cells[PrintNameCol])) grid.regionalFontRows.push_back(k);
  }
  grid.footers[18] = loanSum.toText2();
  grid.footers[19] = balanceSum.toText2();
  grid.footers[26] = pendingSum.toText2();
  grid.countCaption = QStringLiteral("Total : ") + QString::number(live + terminate + nippu);
  grid.countTip = QStringLiteral("Live : ") + QString::number(live) + QStringLiteral("  Term : ") +
                  QString::number(terminate) + QStringLiteral("  Nippu : ") + QString::number(nippu);
  Q_ASSERT(static_cast<int>(grid.columns.size()) == ColumnCount);
  return grid;
}

QByteArray pendingExportLine(const db::Recordset& row, core::DayNumber asOn) {
  const PendingFigures figures = pendingFigures(row, asOn);
  const QString pendingAmount =
      figures.pendingAmount && *figures.pendingAmount > Money() ? figures.pendingAmount->toShortText() : QString();
  const std::pair<QString, int> fields[] = {
      {field(row, "Loan_Sno"), 10},
      {field(row, "Loan_Serial"), 10},
      {dayText(number(row, "Loan_Date")), 10},
      {field(row, "Party_Sno"), 10},
      {field(row, "Party_Id"), 20},
      {field(row, "Party_mId"), 20},
      {field(row, "Led_Name"), 50},
      {field(row, "Led_mName"), 50},
      {field(row, "Led_Add1"), 50},
      {field(row, "Led_Add2"), 50},
      {field(row, "Led_Add3"), 50},
      {field(row, "Area_Name"), 50},
      {field(row, "Party_IndexPos"), 10},
      {field(row, "Party_Grnt"), 50},
      {field(row, "Loan_Remarks"), 50},
      {field(row, "Loan_Type"), 1},
      {field(row, "Loan_ColnDay"), 1},
      {money(row, "Loan_Amount").toShortText(), 10},
      {money(row, "Loan_Interest").toShortText(), 10},
      {dayText(number(row, "Loan_DueStarts")), 10},
      {dayText(number(row, "Loan_DueMature")), 10},
      {money(row, "Loan_Total").toShortText(), 10},
      {money(row, "Rcpt_Total").toShortText(), 10},
      {figures.balance.toText2(), 10},
      {money(row, "Loan_DueAmt").toShortText(), 10},
      {field(row, "Loan_TotDues"), 10},
      {positive(figures.paid), 10},
      {figures.pending != 0 ? QString::number(figures.pending) : QString(), 10},
      {pendingAmount, 10},
      {field(row, "State"), 1},
      {positive(figures.over), 7},
  };
  QString line;
  line.reserve(LineBytes);
  for (const auto& [text, width] : fields) line += clsUtility::PadRight(text, width, QStringLiteral(" "));
  return basekit::toWindows1252(line) + "\r\n";
}

bool writePendingExport(const QString& path, db::Recordset& rows, core::DayNumber asOn, PendingOrder order,
                        QString& error) {
  // The group order sorts as the grid does; the query fixes no order of its own.
  rows.setSort(pendingExportSort(order));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = path + QStringLiteral(": ") + file.errorString();
    return false;
  }
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) file.write(pendingExportLine(rows, asOn));
  if (!file.commit()) {
    error = path + QStringLiteral(": ") + file.errorString();
    return false;
  }
  return true;
}

}  // namespace loanreports
