/*
 * Builds the bill list in one pass over the records. A null Grp marks a bill, which is counted and
 * totalled; any other record is an entry line, styled in italics and left out of the total. Both
 * kinds share the reference, ledger, amount and due date cells, while the others depend on the
 * kind. Rows are laid in the order read, so each bill has to come ahead of its entries.
 */
#include "outstanding_ledger_rows.h"
#include "Recordset.h"
#include "report_texts.h"

namespace accountreports {
namespace {

// Bold, italic and third are set to false outright rather than left as CellLook has them; callers
// switch on what they need afterwards.
CellLook plainLook(int col, int align, quint32 color) {
  CellLook look;
  look.col = col;
  look.align = align;
  look.bold = false;
  look.italic = false;
  look.third = false;
  look.color = color;
  return look;
}

}  // namespace

QString overdueText(core::DayNumber dueDate, core::DayNumber asOn) {
  // A bill due on the as-on day itself is not overdue: due day 100 gives an empty text as on day
  // 100 and "3" as on day 103.
  if (dueDate == 0 || asOn - dueDate < 1) return {};
  return QString::number(asOn - dueDate);
}

QString outstandingLedgerTitle(int outstandingType, const QString& ledName) {
  switch (outstandingType) {
    case 0: return QStringLiteral("    Ledger OurStanding (") + ledName + u')';
    case 1: return QStringLiteral("    Pending Bills (Receivable)");
    case 2: return QStringLiteral("    Pending Bills (Payable)");
    default: return QStringLiteral("    Ledger OutStanding");
  }
}

std::vector<CellLook> outstandingLastRowLooks() {
  std::vector<CellLook> looks;
  for (int col : {8, 9}) {
    CellLook look = plainLook(col, 0, 0);
    look.back = 0;
    look.flag = false;
    look.number = 4;
    looks.push_back(look);
  }
  return looks;
}

OutstandingLedgerRows outstandingLedgerRows(db::Recordset& bills, core::DayNumber asOn, int outstandingType,
                                            bool detailView) {
  OutstandingLedgerRows out;
  const AmountLook look = fixedLook();
  for (bills.MoveFirst(); !bills.Eof(); bills.MoveNext()) {
    ReportRow row(OutstandingLedgerCols);
    bool bill = false;
    core::Money amount;
    // All cells are read before anything is appended, so a failing record leaves no half-filled
    // row, no separator and no share in the count or total.
    try {
      bill = bills.Fields("Grp").isNull();
      const int refSno = bills.Fields("Ref_Sno").toInt();
      amount = bills.Fields("Amount").toMoney();
      const core::DayNumber due = bills.Fields("Due_Date").toDay();
      row.cells[0] = QString::number(refSno);
      row.cells[1] = bills.Fields("Led_Sno").toText();
      row.cells[9] = balanceText(amount, look);
      row.cells[11] = due == 0 ? QString() : dayText(due);
      row.cells[12] = overdueText(due, asOn);
      if (bill) {
        const core::DayNumber date = bills.Fields("Vch_Date").toDay();
        row.cells[5] = date == 0 ? QStringLiteral(" ") : dayText(date);
        // Reference number 1 always shows the fixed text, whatever Ref_Name holds; other names are
        // cut to 10 characters.
        row.cells[6] = refSno == 1 ? QStringLiteral("On Account") : bills.Fields("Ref_Name").toText().left(10);
        row.cells[7] = outstandingType != 0 ? bills.Fields("Led_Name").toText() : QString();
        row.cells[8] = balanceText(bills.Fields("OpnAmt").toMoney(), look);
        row.cells[10] = bills.Fields("DueDays").toText();
      } else {
        const core::DayNumber entry = bills.Fields("Entry_Date").toDay();
        const QString typeName = bills.Fields("VchType_Name").toText();
        row.cells[2] = bills.Fields("Mas_Sno").toText();
        row.cells[3] = bills.Fields("VchType_Sno").toText();
        row.cells[4] = bills.Fields("RefNo").toText();
        row.cells[7] = entry == 0 ? u' ' + typeName : u' ' + dayText(entry) + QStringLiteral("  ") + typeName;
      }
      if (refSno == 1) {
        row.looks.push_back(plainLook(6, 1, Blue));
        row.looks.push_back(plainLook(9, 7, Blue));
      }
    } catch (const std::exception& error) {
      if (out.fault.isEmpty()) out.fault = QString::fromUtf8(error.what());
      continue;
    }
    if (bill) {
      if (detailView && !out.rows.empty()) out.rows.emplace_back(OutstandingLedgerCols);
      CellLook balance = plainLook(9, 7, 0);
      balance.back = 0;
      balance.flag = detailView;
      row.looks.push_back(balance);
      ++out.bills;
      out.total += amount;
    } else {
      // The two arrays run in step, aligns[i] belonging to cols[i], so a column added to one needs
      // its entry in the other and a new loop bound.
      const int aligns[] = {1, 7, 0, 0};
      const int cols[] = {7, 9, 11, 12};
      for (int i = 0; i < 4; ++i) {
        CellLook entryLook = plainLook(cols[i], aligns[i], WorkspaceGrey);
        entryLook.italic = true;
        entryLook.third = true;
        row.looks.push_back(entryLook);
      }
    }
    out.rows.push_back(row);
  }
  return out;
}

}  // namespace accountreports
