#include "handheld_fixture.h"

#include "clsGenCompany.h"
#include "frmLoanImpExpMachine.h"
#include "link_fixture.h"
#include "shell/globals.h"

namespace handheldtest {

void HandheldFixture::SetUp() {
  ExchangeFixture::SetUp();
  gCompany->setName(QStringLiteral("Masters"));
  gCompany->setFile(QString::fromLatin1(CompanyFile));
  const QStringList ports{machine.slavePath()};
  link = std::make_shared<handlink::clsMain>(handlink::testing::shortTiming(), [ports] { return ports; });
  frmLoanImpExpMachine::setMachineFactory([ports] {
    return std::make_shared<handlink::clsMain>(handlink::testing::shortTiming(), [ports] { return ports; });
  });
}

void HandheldFixture::TearDown() {
  frmLoanImpExpMachine::setMachineFactory({});
  ExchangeFixture::TearDown();
}

void HandheldFixture::stageReceipt(const QString& bill, const QString& loanKey, const QString& collected,
                                   const QString& agent, const QString& when, const QString& penalty,
                                   const QString& less) {
  const QByteArray record = handheld::encodeTransaction(
      *handheld::transactionKind('T'), {bill, loanKey, "0", "0", penalty, less, collected, collected, "0.00", agent, when});
  ASSERT_FALSE(record.isEmpty()) << bill.toStdString();
  receipts_.append(record);
  machine.setTransactions('T', receipts_);
}

void HandheldFixture::stageMachineLoan(const MachineLoan& loan) {
  const QByteArray record = handheld::encodeTransaction(
      *handheld::transactionKind('I'),
      {loan.loanNo, loan.serial, loan.party, "0", loan.type, loan.day, loan.amount, loan.interest, loan.document,
       loan.due, loan.dues, "0", "0", "0.00", "0.00", "15/05/24", "15/05/25", "A", "1", loan.when});
  ASSERT_FALSE(record.isEmpty()) << loan.loanNo.toStdString();
  loans_.append(record);
  machine.setTransactions('I', loans_);
}

void HandheldFixture::stageCompany(const QString& name, const QString& dbName) {
  machine.setList('C', {{name.leftJustified(30, u'*'), QString(30, u'*'), QString(30, u'*'),
                         dbName.leftJustified(11, u'*'), QString(15, u'*')}});
}

}  // namespace handheldtest
