/*
 * Builds a receipt's voucher in one pass over its lines, crediting parties on the way and
 * gathering the default and less sums, which are written after the loop. VoucherWriter numbers the
 * rows from 1 in the order they are added, so the order of the calls is the order of the voucher.
 */
#include "receipt_voucher.h"

#include "clsBills.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"

namespace collection {

namespace {

class VoucherWriter {
public:
  VoucherWriter(clsVoucher& voucher, core::DayNumber date) : voucher_(voucher), date_(date) {}

  void add(const std::shared_ptr<clsLedger>& ledger, core::Money credit, core::Money debit,
           const QString& remarks = QString()) {
    auto bills = std::make_shared<clsBills>();
    bills->Add(ledger->LedSno(), row_, date_, 0, QString(), QString(), 0, credit, debit, 0,
               QString());
    voucher_.Entries().Add(row_, ledger, credit, debit, 0, remarks, bills, QString());
    // Raised after both the bill and the entry have used it, so the two share one row number.
    ++row_;
  }
  // A positive amount is credited, a negative one debited without its sign, 0 gives no line.
  void addSigned(const std::shared_ptr<clsLedger>& ledger, core::Money amount) {
    if (amount.isZero()) return;
    // An excess of -5 becomes a debit of 5.
    if (amount.isNegative()) {
      add(ledger, core::Money(), amount.abs());
    } else {
      add(ledger, amount, core::Money());
    }
  }

private:
  clsVoucher& voucher_;
  core::DayNumber date_;
  int row_ = 1;
};

}  // namespace

std::unique_ptr<clsVoucher> buildReceiptVoucher(clsLoanReceipt& receipt) {
  auto voucher = std::make_unique<clsVoucher>();
  VoucherWriter writer(*voucher, receipt.RcptDate());
  core::Money defaults;
  core::Money less;
  for (const auto& line : *receipt.ReceiptDetails()) {
    if (!line->Amount().isZero()) {
      writer.add(line->LoanLedger()->Party()->Ledger(), line->Amount(), core::Money(),
                 line->RefNo());
    }
    // Summed outside the check above, so a line with amount 0 and default 10 still counts.
    defaults += line->Default();
    less += line->Less();
  }
  writer.addSigned(receipt.DefLedger(), defaults);
  writer.addSigned(receipt.AddLessLedger(), less);
  writer.addSigned(receipt.ExcessLedger(), receipt.ExcessAmt());
  writer.add(receipt.RcvdBy(), core::Money(), receipt.TotalAmt());
  return voucher;
}

}  // namespace collection
