#pragma once
// The loan company of the loan screens' tests, logged in to branch Main, with the hand-held
// machine played by the simulator on a pseudo-terminal and every new machine screen talking to
// it with short waits.
#include <QStringList>
#include <functional>
#include <memory>
#include "clsMain.h"
#include "handheld_machine.h"
#include "exchange_fixture.h"

namespace handheldtest {

constexpr const char* CompanyFile = "Col_24_001";

class HandheldFixture : public exchangetest::ExchangeFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A receipt taken on the machine: bill, loan key, amount collected, default, less, agent and
  // "dd/MM/yyyy HH:mm".
  void stageReceipt(const QString& bill, const QString& loanKey, const QString& collected, const QString& agent,
                    const QString& when, const QString& penalty = "0.00", const QString& less = "0.00");
  // A loan made on the machine: number, serial, party, type letter, day name, amount, interest,
  // document charge, due amount, dues and "dd/MM/yyyy HH:mm".
  struct MachineLoan {
    QString loanNo = "N1";
    QString serial = "7";
    QString party;
    QString type = "W";
    QString day = "TUESDAY";
    QString amount = "10000.00";
    QString interest = "2000.00";
    QString document = "100.00";
    QString due = "1200.00";
    QString dues = "10";
    QString when = "15/05/2024 10:30";
  };
  void stageMachineLoan(const MachineLoan& loan);
  // The machine's company record as the office last sent it.
  void stageCompany(const QString& name, const QString& dbName);

  // Runs body with every box answered Retry, after doing what a person does meanwhile before
  // the first answer; the titles of the boxes shown.
  static QStringList retryingAfter(std::function<void()> meanwhile, const std::function<void()>& body);
  // The error log written during the test, as one text.
  QString errorText() const { return errorLog().join(u'\n'); }

  handheld::HandheldMachine machine;
  std::shared_ptr<handlink::clsMain> link;
  QList<QByteArray> receipts_;
  QList<QByteArray> loans_;
};

}  // namespace handheldtest
