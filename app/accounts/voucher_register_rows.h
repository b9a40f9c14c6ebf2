#pragma once
// The voucher register's rows from the engine's voucher list (one record per line, the lines of
// a voucher together), laid as the list's pieces come: line rows, a narration row after a
// voucher with one, a blank row between vouchers otherwise, the count and the totals. The date
// and number of a cancelled voucher's lines show red, a narration blue in italics.
#include <functional>
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "Money.h"
#include "report_rows.h"

namespace db {
class Recordset;
}

namespace vouchers {

// Origin of the Direct / Posting box: 1 Direct, 2 Posted, 0 otherwise.
int originOf(const QString& boxText);
// The vouchers the Cancel Type box lets through: cancelled ones only, live ones only, or all.
std::optional<bool> cancelledOf(const QString& boxText);

class RegisterLayer {
public:
  using Lay = std::function<void(const accountreports::ReportRow&)>;
  RegisterLayer(std::optional<bool> cancelled, Lay lay);

  // The piece's records of the vouchers the Cancel Type lets through; a voucher's lines may
  // run on into the next piece.
  void add(db::Recordset& piece);
  // The last voucher's narration; a filler row when nothing was laid.
  void finish();

  int count() const { return count_; }
  core::Money debit() const { return debit_; }
  core::Money credit() const { return credit_; }

private:
  void endVoucher();

  std::optional<bool> cancelled_;
  Lay lay_;
  int previous_ = 0;
  int rows_ = 0;
  QString narration_;
  core::DayNumber day_ = 0;
  QString dayText_;  // the date's text, made once per date
  int count_ = 0;
  core::Money debit_;
  core::Money credit_;
};

accountreports::ReportRow narrationRow(const QString& narration);
// "Total Vouchers: " and the count; the caption alone while a load has not counted them all.
QString countText(std::optional<int> count);

}  // namespace vouchers
