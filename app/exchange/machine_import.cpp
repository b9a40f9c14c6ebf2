#include "machine_import.h"

#include "clsGenCompany.h"
#include "clsLoanReceipt.h"
#include "clsMain.h"
#include "clsUtility.h"
#include "handheld_export.h"
#include "machine_loans.h"
#include "message_service.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace exchange {

namespace {

const QString ScreenName = QStringLiteral("frmLoanImpExpMachine");

QSet<int> agentNumbers() {
  QSet<int> agents;
  const auto users = agentUsers();  // held: a range over *agentUsers() would outlive the list
  for (const auto& user : *users) agents.insert(user->UserSno().toInt());
  return agents;
}

}  // namespace

IncomingReceipt machineReceipt(const handlink::clsLoanReceipt& receipt) {
  IncomingReceipt in;
  in.loanKey = receipt.Loan_Sno().trimmed();
  in.amount = receipt.Collected_Amt();
  in.penalty = receipt.Rcpt_Default();
  in.less = -receipt.Rcpt_less();
  in.date = machineDay(receipt.DateAndTime());
  bool whole = false;
  const int agent = receipt.User_Sno().trimmed().toInt(&whole);
  in.agentSno = whole ? agent : 0;
  const QString bill = receipt.BillNO().trimmed();
  in.refNo = bill;  // 15 characters at most: the reference keeps it whole
  in.billText = QStringLiteral("Bill No: ") + bill;
  in.source = QStringLiteral("Bill ") + bill + QStringLiteral(" of agent ") + receipt.User_Sno().trimmed();
  // Across runs: the whole bill number and the date, and every field of the machine's record.
  const auto money = [](core::Money value) { return value.toShortText(); };
  in.key = {QStringLiteral("HandHeld"), QString(), bill, in.date,
            importDigest({receipt.BillNO(), receipt.Loan_Sno(), money(receipt.Rcpt_Amount()),
                          money(receipt.Rcpt_Default()), money(receipt.Rcpt_less()), money(receipt.Collected_Amt()),
                          money(receipt.Loan_bal()), QString::number(receipt.Paid_Due()),
                          QString::number(receipt.Pend_Due()), receipt.DateAndTime().toString(Qt::ISODate),
                          receipt.User_Sno()})};
  return in;
}

ImportOptions machineReceiptOptions(const QSet<int>& agents, core::DayNumber periodFrom, core::DayNumber periodTo) {
  ImportOptions options;
  options.lookUpBy = collection::LookUpBy::LoanKey;
  options.rule = ImportRule::AskAboveBalance;
  options.grouping = Grouping::RunsOfDateAndAgent;
  options.logObject = ScreenName;
  const core::Money zero;
  options.checks = {
      [agents](const IncomingReceipt& r) {
        return agents.contains(r.agentSno) ? QString() : QStringLiteral("Invalid Agent No..");
      },
      [zero](const IncomingReceipt& r) {
        return r.amount < zero || r.penalty < zero || r.less > zero ? QStringLiteral("Invalid Amount..") : QString();
      },
      [periodFrom, periodTo](const IncomingReceipt& r) {
        return r.date < periodFrom || r.date > periodTo ? QStringLiteral("Date out of Period..") : QString();
      },
  };
  return options;
}

MachineImport::Outcome MachineImport::run(bool payments, bool receipts) {
  allStored_ = false;
  summary_.clear();
  try {
    return runImports(payments, receipts);
  } catch (const std::exception& error) {
    LogError(QStringLiteral("Nothing was stored: ") + QString::fromUtf8(error.what()), ScreenName,
             QStringLiteral("StartProcess"), true);
    return Outcome::Refused;
  }
}

MachineImport::Outcome MachineImport::runImports(bool payments, bool receipts) {
  MachineLoanImport loans;
  if (payments) {
    switch (loans.prepare(machine_, askLoanSeries)) {
      case MachineLoanImport::Outcome::ReadFailed: return Outcome::PaymentsReadFailed;
      case MachineLoanImport::Outcome::Abandoned: return Outcome::Abandoned;
      case MachineLoanImport::Outcome::Ready: break;
    }
  }
  ReceiptImport receiptImport(machineReceiptOptions(receipts ? agentNumbers() : QSet<int>(), gCompany->YearFrom(),
                                                    gCompany->YearTo()));
  if (receipts) {
    std::shared_ptr<handlink::clsLoanReceipts> read;
    if (!machine_.ImportLoanReceipts(read)) {
      LogError(machine_.ErrorInformation(), ScreenName, QStringLiteral("ImportReceipts"), false);
      clsUtility::ShowMessage(machine_.ErrorInformation(), basekit::KindInformation);
      return Outcome::ReceiptsReadFailed;
    }
    for (const auto& receipt : *read) receiptImport.add(machineReceipt(*receipt));
    switch (receiptImport.resolve()) {
      case ReceiptImport::Outcome::Ready: break;
      case ReceiptImport::Outcome::Abandoned:
      case ReceiptImport::Outcome::Cancelled: return Outcome::Abandoned;
      default:
        LogError(receiptImport.errorText(), ScreenName, QStringLiteral("ImportReceipts"), true);
        return Outcome::Refused;
    }
  }
  status_(QStringLiteral("Saving Receipt.."));
  const auto stored = receiptImport.store([&loans] {
    QString refusal;
    if (loans.store(refusal)) return QString();
    return QStringLiteral("Cant't Save Loan payments..") + QStringLiteral("\r\n") + refusal;
  });
  if (stored != ReceiptImport::Outcome::Stored) {
    LogError(QStringLiteral("Nothing was stored: ") + receiptImport.errorText(), ScreenName,
             QStringLiteral("SaveReceipts"), true);
    return Outcome::Refused;
  }
  loans.afterCommit();
  if (!receiptImport.receipts().empty()) gCompany->setlEntry(receiptImport.receipts().back()->RcptDate());
  allStored_ = receiptImport.allStored() && loans.passedOver() == 0;
  QStringList done;
  if (payments) {
    QString loansDone = QString::number(loans.prepared()) + QStringLiteral(" Loans Stored");
    if (loans.alreadyStored() != 0) loansDone += QStringLiteral(", %1 Already Stored").arg(loans.alreadyStored());
    if (loans.passedOver() != 0) loansDone += QStringLiteral(", %1 Not Stored").arg(loans.passedOver());
    done << loansDone + QStringLiteral("..");
  }
  if (receipts) done << receiptImport.summary();
  summary_ = done.join(QLatin1Char(' '));
  status_(QStringLiteral("Import Receipt Finished.."));
  return Outcome::Stored;
}

}  // namespace exchange
