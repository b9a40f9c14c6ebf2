/*
 * Turns voucher records into grid rows as they arrive. A record with RowOrd 0 starts a voucher and
 * lays its line; later records with the same Mas_Sno may add detail lines. finish() then lays the
 * opening, total and closing lines from the sums the entries built up. The current voucher and the
 * sums live in the Builder, so a voucher may run over from one add() to the next.
 * ledgerVoucherRows() uses the same path for callers that want the rows in a vector.
 */
#include "ledger_voucher_rows.h"
#include "Recordset.h"
#include "field_columns.h"
#include "wait_turn.h"

namespace accountreports {
namespace {

// The fields of a voucher, read from its entry.
struct Voucher {
  int mas = 0;
  QString vchType, masSno, refNo, typeName, vchNo, remarks, particular;
  core::DayNumber date = 0;
  int totalRow = 0;
  core::Money debit, credit;
};

// A line on another ledger.
struct OtherLine {
  QString ledName;
  core::Money debit, credit;
};

// The order has to match the column names given to FieldColumns in add(), because each value is
// used as an index into that list.
enum Field { MasSno, RowOrd, VchType, RefNo, TypeName, VchNo, Remarks, Particular, LedName, VchDate, TotalRow,
             Debit, Credit };

Voucher readVoucher(const FieldColumns& f, int mas) {
  Voucher v;
  v.mas = mas;
  v.masSno = QString::number(mas);
  v.vchType = f[VchType].toText();
  v.refNo = f[RefNo].toText();
  v.typeName = f[TypeName].toText();
  v.vchNo = f[VchNo].toText();
  v.remarks = f[Remarks].toText().trimmed();
  v.particular = f[Particular].toText();
  v.date = f[VchDate].toDay();
  v.totalRow = f[TotalRow].toInt();
  v.debit = f[Debit].toMoney();
  v.credit = f[Credit].toMoney();
  return v;
}

OtherLine readOtherLine(const FieldColumns& f) {
  return {f[LedName].toText(), f[Debit].toMoney(), f[Credit].toMoney()};
}

ReportRow keyed(const Voucher& v) {
  ReportRow row(LedgerVoucherCols);
  row.cells[0] = v.vchType;
  row.cells[1] = v.masSno;
  row.cells[2] = v.refNo;
  return row;
}

ReportRow amountLine(const QString& caption, core::Money debit, core::Money credit, const AmountLook& look) {
  ReportRow row(LedgerVoucherCols);
  row.cells[5] = caption;
  row.cells[8] = debit.isZero() ? QString() : amountText(debit, look);
  row.cells[9] = credit.isZero() ? QString() : amountText(credit, look);
  row.bold({5, 8, 9});
  return row;
}

}  // namespace

class LedgerVoucherLayer::Builder {
public:
  Builder(AmountLook look, std::function<void(const ReportRow&)> lay) : look_(std::move(look)), lay_(std::move(lay)) {}

  void record(const FieldColumns& fields) {
    const int mas = fields[MasSno].toInt();
    if (fields[RowOrd].toInt() != 0) {
      // a line of the voucher whose entry came last: none after an entry that could not be read
      if (mas == voucher_.mas) otherLine(readOtherLine(fields));
      return;
    }
    // Cleared first because readVoucher may throw: mas then stays 0 instead of keeping the
    // previous voucher's number, so the failed entry's numbered lines find no match.
    voucher_ = Voucher();
    voucher_ = readVoucher(fields, mas);
    entry();
  }

  // Call it once, after the last piece: it adds the opening to the running sums and moves the
  // result out of the builder.
  LedgerVoucherRows finish(core::Money opening) {
    if (!opening.isZero()) {
      lay_(amountLine(QStringLiteral("Opening Balance "), opening.isNegative() ? opening.abs() : core::Money(),
                      opening.isNegative() ? core::Money() : opening, look_));
    }
    // Laid before the opening is added, so it shows the period's movements alone. With an opening
    // of 100, debits of 30 and credits of 50 it reads 30 and 50, and the closing becomes 150 - 30
    // = 120 on the credit side.
    lay_(amountLine(QStringLiteral("Current Total"), debits_, credits_, look_));
    (opening.isNegative() ? debits_ : credits_) += opening.abs();
    out_.closing = credits_ - debits_;
    ReportRow closing = amountLine(QStringLiteral("Closing Balance"), {}, {}, look_);
    (out_.closing.isNegative() ? closing.cells[8] : closing.cells[9]) = amountText(out_.closing.abs(), look_);
    lay_(closing);
    return std::move(out_);
  }

  LedgerVoucherRows out_;

private:
  // The voucher's line, dated: the ledger's side, its debit when it has one, else its credit.
  void entry() {
    const Voucher& v = voucher_;
    const core::Money debit = v.debit.isZero() ? core::Money() : v.debit;
    const core::Money credit = v.debit.isZero() ? v.credit : core::Money();
    ReportRow row = keyed(v);
    row.cells[4] = dayText(v.date);
    row.cells[5] = v.totalRow > 2 ? QStringLiteral("(as per details)") : v.particular;
    row.cells[6] = v.typeName;
    row.cells[7] = v.vchNo;
    row.cells[8] = debit.isZero() ? QString() : amountText(debit, look_);
    row.cells[9] = credit.isZero() ? QString() : amountText(credit, look_);
    lay_(row);
    ++out_.vouchers;
    // Each amount is rounded before it is summed, so 0.125 counts as 0.12. Only entries reach
    // these sums; the lines on other ledgers are shown but not added.
    debits_ += debit.roundHalfEven(2);
    credits_ += credit.roundHalfEven(2);
    shown_ = 1;
    // A voucher with one other ledger shows it as its particulars, and its narration under it.
    if (v.totalRow == 2) remarks();
  }

  // One detail line per other ledger of a voucher that has several; the narration after the last.
  void otherLine(const OtherLine& l) {
    // With two lines or fewer the entry's own row has already shown Particular, so the other
    // ledger needs no detail line.
    if (voucher_.totalRow <= 2) return;
    ReportRow row = continuedRow(LedgerVoucherCols);
    row.cells[5] = QStringLiteral("    ") + l.ledName + QStringLiteral(" - ") +
                   (l.credit.isZero() ? amountText(l.debit, look_) + QStringLiteral(" Dr")
                                      : amountText(l.credit, look_) + QStringLiteral(" Cr"));
    lay_(row);
    // The entry set the count to 1, so with a TotalRow of 4 the third other line brings it to 4
    // and the narration follows.
    if (++shown_ == voucher_.totalRow) remarks();
  }

  void remarks() {
    if (voucher_.remarks.isEmpty()) return;
    ReportRow row = continuedRow(LedgerVoucherCols);
    row.cells[5] = QStringLiteral("    ") + voucher_.remarks;
    CellLook look;
    look.col = 5;
    look.italic = true;
    look.color = Blue;
    row.looks.push_back(look);
    lay_(row);
  }

  AmountLook look_;
  std::function<void(const ReportRow&)> lay_;
  core::Money debits_, credits_;
  Voucher voucher_;
  int shown_ = 0;  // the voucher's lines seen: its entry and the other lines so far
};

LedgerVoucherLayer::LedgerVoucherLayer(AmountLook look, std::function<void(const ReportRow&)> lay)
    : builder_(std::make_unique<Builder>(std::move(look), std::move(lay))) {}

LedgerVoucherLayer::~LedgerVoucherLayer() = default;

void LedgerVoucherLayer::add(db::Recordset& piece) {
  // These names stand in the order of the Field enum; a column added or moved here has to be
  // changed there too.
  const FieldColumns fields(piece, {"Mas_Sno", "RowOrd", "VchType_Sno", "Ref_No", "VchType_Name", "Vch_No",
                                    "Vch_Remarks", "Particular", "Led_Name", "Vch_Date", "TotalRow", "Debit",
                                    "Credit"});
  for (piece.MoveFirst(); !piece.Eof(); piece.MoveNext()) {
    db::takeWaitTurn();
    try {
      builder_->record(fields);
    } catch (const std::exception& error) {
      if (builder_->out_.fault.isEmpty()) builder_->out_.fault = QString::fromUtf8(error.what());
    }
  }
}

LedgerVoucherRows LedgerVoucherLayer::finish(core::Money opening) { return builder_->finish(opening); }

LedgerVoucherRows ledgerVoucherRows(db::Recordset& vouchers, core::Money opening, const AmountLook& look) {
  std::vector<ReportRow> rows;
  // The lambda holds a reference to rows, so rows must outlive the layer's last call. They are
  // moved into the result only after finish() has laid the closing lines.
  LedgerVoucherLayer layer(look, [&rows](const ReportRow& row) { rows.push_back(row); });
  layer.add(vouchers);
  LedgerVoucherRows built = layer.finish(opening);
  built.rows = std::move(rows);
  return built;
}

}  // namespace accountreports
