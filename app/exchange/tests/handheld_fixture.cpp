/*
 * Connects the hand-held machine screen to a simulated machine and loads that machine with
 * records. SetUp directs both the fixture's own link and the screens' factory to the simulator's
 * port. The stage methods encode a record, add it to those staged before and pass the whole list
 * to the simulator, so a test stages first and runs the screen afterwards.
 */
#include "handheld_fixture.h"

#include <utility>
#include "clsGenCompany.h"
#include "message_service.h"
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
  // The factory outlives SetUp, so it holds its own copy of the ports. Each call makes a new
  // clsMain, separate from the fixture's link.
  frmLoanImpExpMachine::setMachineFactory([ports] {
    return std::make_shared<handlink::clsMain>(handlink::testing::shortTiming(), [ports] { return ports; });
  });
}

void HandheldFixture::TearDown() {
  // The factory is set on the class and would otherwise outlast this test and its simulator.
  frmLoanImpExpMachine::setMachineFactory({});
  ExchangeFixture::TearDown();
}

void HandheldFixture::stageReceipt(const QString& bill, const QString& loanKey, const QString& collected,
                                   const QString& agent, const QString& when, const QString& penalty,
                                   const QString& less) {
  const QByteArray record = handheld::encodeTransaction(
      *handheld::transactionKind('T'), {bill, loanKey, "0", "0", penalty, less, collected, collected, "0.00", agent, when});
  // ASSERT leaves only this method: the record is not staged and the test fails, but its body runs
  // on.
  ASSERT_FALSE(record.isEmpty()) << bill.toStdString();
  receipts_.append(record);
  machine.setTransactions('T', receipts_);
}

void HandheldFixture::stageMachineLoan(const MachineLoan& loan) {
  // The two short dates are fixed, so changing loan.when does not move them.
  const QByteArray record = handheld::encodeTransaction(
      *handheld::transactionKind('I'),
      {loan.loanNo, loan.serial, loan.party, "0", loan.type, loan.day, loan.amount, loan.interest, loan.document,
       loan.due, loan.dues, "0", "0", "0.00", "0.00", "15/05/24", "15/05/25", "A", "1", loan.when});
  ASSERT_FALSE(record.isEmpty()) << loan.loanNo.toStdString();
  loans_.append(record);
  machine.setTransactions('I', loans_);
}

void HandheldFixture::stageCompany(const QString& name, const QString& dbName) {
  // Fields are filled with stars to a fixed width: "Masters" takes 23, and a ten-character
  // database name takes one. Longer text is not cut.
  machine.setList('C', {{name.leftJustified(30, u'*'), QString(30, u'*'), QString(30, u'*'),
                         dbName.leftJustified(11, u'*'), QString(15, u'*')}});
}

namespace {

class RetryAfter : public basekit::PromptService {
 public:
  explicit RetryAfter(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
  int message(const basekit::MessageRequest&) override { return basekit::AnswerOk; }
  int box(const basekit::BoxRequest& request) override {
    titles.append(request.title);
    // The function is emptied before it runs, so it happens once, at the first box, even if it
    // opens a box itself.
    if (meanwhile_) std::exchange(meanwhile_, {})();
    // The answer is Retry every time, so the body ends only if the cause is cured or the caller
    // stops asking.
    return basekit::AnswerRetry;
  }
  QString inputText(const basekit::InputRequest&, bool* cancelled) override {
    *cancelled = true;
    return {};
  }
  QString browseFolder(QWidget*, const QString&) override { return {}; }
  QStringList titles;

 private:
  std::function<void()> meanwhile_;
};

}  // namespace

QStringList HandheldFixture::retryingAfter(std::function<void()> meanwhile, const std::function<void()>& body) {
  auto service = std::make_unique<RetryAfter>(std::move(meanwhile));
  RetryAfter* answers = service.get();
  auto previous = basekit::PromptService::install(std::move(service));
  body();
  // Copied now, because putting the previous service back destroys this one.
  const QStringList titles = answers->titles;
  basekit::PromptService::install(std::move(previous));
  return titles;
}

}  // namespace handheldtest
