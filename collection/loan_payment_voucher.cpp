/*
 * Builds the voucher that books a loan, without saving it. An eCre loan gives up to four lines,
 * the party debited and the other ledgers credited; an eOpn loan gives a single debit to the
 * party. Any other entry type gives null, which the caller has to expect.
 */
#include "loan_payment_voucher.h"

#include "clsBills.h"
#include "clsLoanLedger.h"

namespace collection {

namespace {

void addLine(clsVoucher& voucher, int row, const std::shared_ptr<clsLedger>& ledger,
             core::Money credit, core::Money debit, core::DayNumber billDate) {
  // Each line carries one bill of its own, with the line's row number and amounts.
  auto bills = std::make_shared<clsBills>();
  bills->Add(ledger->LedSno(), row, billDate, 0, QString(), QString(), 0, credit, debit, 0,
             QString());
  voucher.Entries().Add(row, ledger, credit, debit, 0, QString(), bills, QString());
}

}  // namespace

std::unique_ptr<clsVoucher> buildLoanPaymentVoucher(clsLoanLedger& loan) {
  auto voucher = std::make_unique<clsVoucher>();
  const core::Money none;
  switch (loan.EntryType()) {
    case EntryTypeEnum::eCre: {
      const core::DayNumber date = loan.LoanDate();
      struct Line {
        std::shared_ptr<clsLedger> ledger;
        core::Money credit, debit;
      };
      // With a total of 10000, interest 1000, charge 100 and net 8900, the credits add up to the
      // debit.
      const Line lines[] = {{loan.Party()->Ledger(), none, loan.TotalLoan()},
                            {loan.IntLedger(), loan.IntAmt(), none},
                            {loan.DocLedger(), loan.DocCharge(), none},
                            {loan.PaidBy(), loan.NetPayable(), none}};
      int row = 0;
      for (const Line& line : lines) {
        // The row number grows only for lines kept, so without a document charge the payer's line
        // is row 3, not 4.
        if (line.credit.isZero() && line.debit.isZero()) continue;
        addLine(*voucher, ++row, line.ledger, line.credit, line.debit, date);
      }
      return voucher;
    }
    case EntryTypeEnum::eOpn:
      addLine(*voucher, 1, loan.Party()->Ledger(), none, loan.NetPayable(), 0);
      return voucher;
    default:
      return nullptr;
  }
}

}  // namespace collection
