/*
 * Turns voucher records, one per ledger line, into register rows and hands each to a callback as
 * soon as it is built. add() can be called piece by piece: the last serial, narration and date
 * carry over, so a voucher split between two pieces continues as one. Its lines must follow each
 * other, as only the previous serial is compared. A narration is laid when the next voucher starts
 * or in finish(), which must come after the last add().
 */
#include "voucher_register_rows.h"
#include "Recordset.h"
#include "clsUtility.h"
#include "field_columns.h"
#include "wait_turn.h"

namespace vouchers {

using accountreports::CellLook;
using accountreports::ReportRow;
using core::Money;

namespace {
constexpr int Cells = 15;
constexpr quint32 Red = 255;

QString amountCell(Money amount) { return amount.isZero() ? QString() : amount.toText2(); }

// Cells not given stay empty; the list may hold at most 15.
ReportRow rowOf(std::initializer_list<QString> cells) {
  ReportRow row(Cells);
  int col = 0;
  for (const QString& cell : cells) row.cells[col++] = cell;
  return row;
}

CellLook colored(int col, quint32 color, bool italic = false) {
  CellLook look;
  look.col = col;
  look.color = color;
  if (italic) look.italic = true;
  return look;
}
}  // namespace

int originOf(const QString& boxText) {
  if (boxText == QStringLiteral("Direct")) return 1;
  if (boxText == QStringLiteral("Posted")) return 2;
  return 0;
}

std::optional<bool> cancelledOf(const QString& boxText) {
  if (boxText == QStringLiteral("Cancel")) return true;
  if (boxText == QStringLiteral("Not Cancel")) return false;
  return std::nullopt;
}

ReportRow narrationRow(const QString& narration) {
  ReportRow row = rowOf({{}, {}, {}, {}, QStringLiteral("  ") + narration});
  row.looks.push_back(colored(4, accountreports::Blue, true));
  return row;
}

QString countText(std::optional<int> count) {
  return QStringLiteral("Total Vouchers: ") + (count ? QString::number(*count) : QString());
}

RegisterLayer::RegisterLayer(std::optional<bool> cancelled, Lay lay) : cancelled_(cancelled), lay_(std::move(lay)) {}

// Closes the voucher before the current one; a serial of 0 means there is none yet. A blank row
// stands in for a missing narration, so vouchers stay apart.
void RegisterLayer::endVoucher() {
  if (previous_ == 0) return;
  lay_(narration_.isEmpty() ? rowOf({}) : narrationRow(narration_));
  ++rows_;
}

void RegisterLayer::add(db::Recordset& piece) {
  enum Field { MasSno, Debit, Credit, VchType, RefNo, Cancel, VchDate, LedName, ShortName, VchNo, IndRemarks,
               CRemarks, UserName, UserSno, Remarks };
  const accountreports::FieldColumns field(piece, {"Mas_Sno", "Debit", "Credit", "VchType_Sno", "Ref_No", "Vch_Cancel",
                                                   "Vch_Date", "Led_Name", "Short_Name", "Vch_No", "IndRemarks",
                                                   "Vch_CRemarks", "User_Name", "User_Sno", "Vch_Remarks"});
  const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
  for (piece.MoveFirst(); !piece.Eof(); piece.MoveNext()) {
    db::takeWaitTurn();
    const bool cancelled = field[Cancel].toBool();
    // Skipped before any state changes, so a filtered voucher adds nothing to the count, the
    // totals or the narration.
    if (cancelled_ && *cancelled_ != cancelled) continue;
    const int masSno = field[MasSno].toInt();
    const Money debit = field[Debit].toMoney();
    const Money credit = field[Credit].toMoney();
    const QString type = field[VchType].toText();
    const QString number = QString::number(masSno);
    const QString ref = field[RefNo].toText();
    const QString& cancelText = cancelled ? one : zero;
    ReportRow row;
    if (masSno != previous_) {
      endVoucher();
      previous_ = masSno;
      ++count_;
      // The date text is rebuilt only when the day changes. The empty test covers a first voucher
      // whose day equals the starting value of day_.
      if (const core::DayNumber date = field[VchDate].toDay(); date != day_ || dayText_.isEmpty()) {
        day_ = date;
        dayText_ = clsUtility::DateToText(date);
      }
      row = rowOf({type, number, ref, dayText_, field[LedName].toText(), field[ShortName].toText(),
                   field[VchNo].toText(), amountCell(debit), amountCell(credit), field[IndRemarks].toText(),
                   cancelText, field[CRemarks].toText(), field[UserName].toText(), field[UserSno].toText()});
      if (cancelled) row.looks = {colored(3, Red), colored(6, Red)};
    } else {
      // A further line: its voucher's keys, cancel flag and user lie in its first line's row.
      row = rowOf({accountreports::ContinuedRowMark, {}, {}, {}, field[LedName].toText(), {}, {}, amountCell(debit),
                   amountCell(credit), field[IndRemarks].toText()});
    }
    lay_(row);
    ++rows_;
    // Rounding each line before adding makes three lines of 0.333 total 0.99 rather than 1.00.
    debit_ += debit.roundHalfAway(2);
    credit_ += credit.roundHalfAway(2);
    // Overwritten by each line, so the narration laid is that of the voucher's last line.
    narration_ = field[Remarks].toText();
  }
}

// Lays the last voucher's narration, with no blank row if there is none. Call it once, since the
// narration is not cleared.
void RegisterLayer::finish() {
  if (!narration_.isEmpty()) {
    lay_(narrationRow(narration_));
    ++rows_;
  }
  // An empty register still gets one blank row, which rows_ does not count.
  if (rows_ == 0) lay_(rowOf({}));
}

}  // namespace vouchers
