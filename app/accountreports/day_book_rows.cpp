/*
 * Turns a list of voucher lines into the rows of a day book, with a running cash balance closed at
 * the end of each date. DayBookLayer reads the records piece by piece and hands each line to its
 * Builder, which passes finished rows to the lay callback at once. The Builder keeps the date,
 * voucher, narration and totals between calls, so a date or voucher may run over from one piece
 * into the next. The lines must come ordered by date with a voucher's lines together, and finish
 * must follow the last piece to close the last date.
 */
#include "day_book_rows.h"
#include "Recordset.h"
#include "field_columns.h"
#include "report_texts.h"
#include "wait_turn.h"

namespace accountreports {
namespace {

struct Line {
  int masSno = 0;
  core::DayNumber date = 0;
  QString vchType, shortName, vchNo, refNo, ledName, grpName, remark, narration;
  int group = 0;
  core::Money credit, debit;
  bool cancelled = false;
};

// Each value is a position in the list of column names in DayBookLayer::add, so the two must keep
// the same order: VchType is 2 and reads "VchType_Sno".
enum Field { MasSno, VchDate, VchType, ShortName, VchNo, RefNo, LedName, GrpName, Group, Remark, Narration,
             Credit, Debit, Cancel };

Line readLine(const FieldColumns& f) {
  Line l;
  l.masSno = f[MasSno].toInt();
  l.date = f[VchDate].toDay();
  l.vchType = f[VchType].toText();
  l.shortName = f[ShortName].toText();
  l.vchNo = f[VchNo].toText();
  l.refNo = f[RefNo].toText();
  l.ledName = f[LedName].toText();
  l.grpName = f[GrpName].toText();
  l.group = f[Group].toInt();
  l.remark = f[Remark].toText();
  l.narration = f[Narration].toText();
  // The sign is dropped here and below: the column alone tells the side.
  l.credit = f[Credit].toMoney().abs();
  l.debit = f[Debit].toMoney().abs();
  l.cancelled = f[Cancel].toBool();
  return l;
}

QString amountOrEmpty(core::Money amount) { return amount.isZero() ? QString() : amount.toText2(); }

}  // namespace

class DayBookLayer::Builder {
public:
  Builder(bool showRemarks, const std::function<void(const ReportRow&)>& lay) : showRemarks_(showRemarks), lay_(lay) {}

  // o is the cash's credit less its debit: a debit balance stands under Debit.
  void opening(core::Money o) {
    // The sign is turned to count debit above 0: an opening of -500 becomes 500 and is shown under
    // Debit. It is stored before the test for zero, since the closings need it even when no
    // opening row is laid.
    cashDr_ = -o;
    if (o.isZero()) return;
    ReportRow row(DayBookCols);
    row.cells[4] = QStringLiteral("Opening Balance ");
    balanceCell(row, cashDr_) = cashDr_.abs().toText2();
    row.bold({4, 7, 8});
    lay_(row);
  }

  void line(const Line& l, bool grouped) {
    // Cash lines are left out before the date is looked at, so a date with nothing but cash lines
    // gets no rows and no closing.
    if (l.group == CashGroup) return;
    QString dateText;
    if (l.date != lastDate_) {
      // A date of 0 means no line has been laid yet, so there is no earlier date to close.
      if (lastDate_ != 0) {
        addNarration();
        addClosing();
      }
      lastDate_ = l.date;
      dateText = dayText(l.date);
    }
    QString type, number;
    const bool opensVoucher = l.masSno != lastMas_;
    if (opensVoucher) {
      lastMas_ = l.masSno;
      if (narration_.isEmpty())
        lay_(ReportRow(DayBookCols));
      else
        addNarration();
      ++out_.vouchers;
      type = l.shortName;
      number = l.vchNo;
    }
    QString particulars = grouped ? l.grpName : l.ledName;
    if (!grouped && !l.remark.trimmed().isEmpty()) particulars += QStringLiteral("  [") + l.remark + u']';
    ReportRow row(DayBookCols);
    // The voucher's first line carries its keys, the others the mark that they continue it.
    row.cells = QStringList{opensVoucher ? l.vchType : ContinuedRowMark,
                            opensVoucher ? QString::number(l.masSno) : QString(),
                            opensVoucher ? l.refNo : QString(),
                            dateText,
                            particulars,
                            type,
                            number,
                            amountOrEmpty(l.credit),
                            amountOrEmpty(l.debit)};
    lay_(row);
    // Added up after the date change was handled, so a new date's first line does not count in the
    // closing before it.
    c_ += l.credit;
    d_ += l.debit;
    // Held back until the next voucher or date begins, because the narration stands below the
    // voucher's last line.
    narration_ = l.narration;
  }

  // With no lines at all this still lays a closing, whose balance equals the opening. The result
  // is moved out, so call it once.
  DayBookRows finish() {
    addNarration();
    addClosing();
    return std::move(out_);
  }

  DayBookRows out_;

private:
  void addNarration() {
    if (!showRemarks_) return;
    ReportRow row(DayBookCols);
    row.cells[4] = QStringLiteral("  ") + narration_;
    CellLook look;
    look.col = 4;
    look.color = Blue;
    look.bold = false;
    look.italic = true;
    look.third = true;
    row.looks.push_back(look);
    lay_(row);
    narration_.clear();
  }

  void addClosing() {
    const QString rule(19, u'-');
    ReportRow ruleRow(DayBookCols);
    ruleRow.cells[7] = rule;
    ruleRow.cells[8] = rule;
    ruleRow.bold({7, 8});
    ReportRow totals(DayBookCols);
    totals.cells[7] = amountOrEmpty(c_);
    totals.cells[8] = amountOrEmpty(d_);
    totals.bold({7, 8});
    lay_(ruleRow);
    lay_(totals);
    lay_(ruleRow);
    // The lines listed are the other side of the cash's: a party credited is cash received.
    cashDr_ += c_ - d_;
    c_ = {};
    // The date's totals start again from zero, while cashDr_ carries on. With 500 brought forward,
    // 200 credited and 50 debited, it becomes 650 and closes under Debit.
    d_ = {};
    ReportRow closing(DayBookCols);
    closing.cells[4] = QStringLiteral("Closing Balance");
    balanceCell(closing, cashDr_) = cashDr_.abs().toText2();
    closing.bold({7, 8, 4});
    lay_(closing);
  }

  // A cash balance stands in the column of its side; a nil one under Credit.
  static QString& balanceCell(ReportRow& row, core::Money cashDr) {
    return cashDr.isZero() || cashDr.isNegative() ? row.cells[7] : row.cells[8];
  }

  bool showRemarks_;
  // A reference to the layer's own lay_ member, which must therefore be set before the Builder is
  // made and outlive it.
  const std::function<void(const ReportRow&)>& lay_;
  core::Money c_, d_;  // the date's lines
  core::Money cashDr_;  // the cash balance carried, debit above 0
  core::DayNumber lastDate_ = 0;
  int lastMas_ = 0;
  QString narration_;
};

DayBookLayer::DayBookLayer(core::Money opening, bool grouped, bool showRemarks,
                           std::function<void(const ReportRow&)> lay)
    : lay_(std::move(lay)), grouped_(grouped), builder_(std::make_unique<Builder>(showRemarks, lay_)) {
  // An opening other than zero is laid from within the constructor, so the callback must be ready
  // to take rows by then.
  builder_->opening(opening);
}

// Defined here, where Builder is a complete type, as the unique_ptr needs in order to delete it.
DayBookLayer::~DayBookLayer() = default;

void DayBookLayer::add(db::Recordset& piece) {
  const FieldColumns fields(piece, {"Mas_Sno", "Vch_Date", "VchType_Sno", "Short_Name", "Vch_No", "Ref_No",
                                    "Led_Name", "Led_GrpName", "Led_Grpsno", "IndRemarks", "Vch_Remarks", "Credit",
                                    "Debit", "Vch_Cancel"});
  for (piece.MoveFirst(); !piece.Eof(); piece.MoveNext()) {
    db::takeWaitTurn();
    Line line;
    try {
      line = readLine(fields);
    } catch (const std::exception& error) {
      // The first failure's text is kept and the unreadable record skipped; reading goes on, so
      // the totals and balances that follow lack that record's amounts.
      if (builder_->out_.fault.isEmpty()) builder_->out_.fault = QString::fromUtf8(error.what());
      continue;
    }
    // Cancelled vouchers are dropped from the ungrouped book; a grouped list is not filtered here.
    if (!grouped_ && line.cancelled) continue;
    builder_->line(line, grouped_);
  }
}

DayBookRows DayBookLayer::finish() { return builder_->finish(); }

DayBookRows dayBookRows(db::Recordset& list, core::Money opening, bool grouped, bool showRemarks) {
  std::vector<ReportRow> rows;
  DayBookLayer layer(opening, grouped, showRemarks, [&rows](const ReportRow& row) { rows.push_back(row); });
  layer.add(list);
  DayBookRows built = layer.finish();
  // The rows are taken after finish, because the last narration and closing are laid there.
  built.rows = std::move(rows);
  return built;
}

}  // namespace accountreports
