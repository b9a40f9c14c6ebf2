#pragma once
// A desk on an office server with a streaming standby, each test with a pair of servers of its
// own: the company made on the pair's primary, the desk's settings naming both servers with
// reports from the standby, and what the tests save and read through the desk.
#include <QDateTime>
#include <QLabel>
#include "Connection.h"
#include "ConnectionString.h"
#include "LocalServer.h"
#include "Msf.h"
#include "StandbyPair.h"
#include "TestDatabase.h"
#include "Txt.h"
#include "books_fixture.h"
#include "clsLoanReceipt.h"
#include "command_dispatcher.h"
#include "company_book.h"
#include "frmAccDayBook.h"
#include "globals.h"
#include "key_driver.h"
#include "report_texts.h"
#include "server_settings.h"
#include "standby_reads.h"

namespace standbydesk {

using testsupport::StandbyPair;
using testsupport::typeKeys;

// Made before the company, so that the company's database is made on the pair's primary.
class PairHolder {
protected:
  PairHolder() {
    try {
      pair_ = std::make_unique<StandbyPair>();
      const db::ConnectionString primary = db::ConnectionString::parse(pair_->primaryString("postgres"));
      qputenv("PGHOST", primary.value("host").toUtf8());
      qputenv("PGPORT", primary.value("port").toUtf8());
    } catch (const std::exception& error) {
      startError_ = error.what();
    }
  }
  ~PairHolder() {
    qunsetenv("PGHOST");
    qunsetenv("PGPORT");
  }

  std::unique_ptr<StandbyPair> pair_;
  std::string startError_;
};

class StandbyDesk : public PairHolder, public accountbookstest::BooksFixture {
protected:
  void SetUp() override {
    if (!pair_) GTEST_SKIP() << "two database servers cannot start on this machine: " << startError_;
    BooksFixture::SetUp();
    // The company was copied from its template after the standby began: the copy's sequence
    // pages carry no log of how far they were handed out, so the first values after a promotion
    // would be handed out again. A checkpoint makes each sequence's next use log its state.
    testsupport::runSql(pair_->primaryString("postgres"), "CHECKPOINT");
    // The desk's settings: both servers named, reports from the standby.
    gServerSettings = basekit::ServerSettings{};
    gServerSettings.serverName = pair_->primaryName();
    gServerSettings.standbyName = pair_->standbyName();
    gServerSettings.reportsFromStandby = true;
    gCnnStr = basekit::connectionStringFor(database_.name(), gServerSettings);
    agent_ = intValue(QStringLiteral("SELECT Rcpt_AgentSno FROM ColLoanReceipt_Master LIMIT 1"));
    series_ = devtools::CompanyBook(cnn()).series(13, loanstest::MainBranch);
  }
  void TearDown() override {
    db::setAfterCommitSent({});
    basekit::setStandbyLagAllowanceSeconds(5);
    gServerSettings = basekit::ServerSettings{};
    if (pair_) BooksFixture::TearDown();
  }

  // A receipt of the amount on the fixture's loan, saved through the desk's connection.
  struct Saved {
    int sno = 0;
    QString error;
  };
  Saved saveReceipt(int units) {
    auto receipt = devtools::newReceipt(series_, day(2024, 4, 20), agent_);
    devtools::addReceiptLine(*receipt, keys().loanSno, keys().partyLedger, core::Money::fromUnits(units));
    receipt->setRemarks(QStringLiteral("standby %1").arg(units));
    const int sno = receipt->Save(gCnnStr, 0);
    return {sno, receipt->SQLError()};
  }
  // Receipts of that amount on a server reached alone.
  static int receiptsOn(const QString& cnn, int units) {
    db::Connection connection;
    connection.open(cnn);
    return connection
        .execute(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Master M JOIN AccVoucher_Master V "
                                "ON V.Mas_Sno = M.Rcpt_VchSno WHERE V.Vch_Remarks = $1"),
                 {db::Value::text(QStringLiteral("standby %1").arg(units))})
        .cell(0, 0)
        .toInt();
  }
  static QString firstValue(const QString& cnn, const char* sql) {
    db::Connection connection;
    connection.open(cnn);
    return connection.execute(QString::fromUtf8(sql)).cell(0, 0).toString();
  }

  // The day book of April, opened afresh from the menu.
  frmAccDayBook& aprilDayBook() {
    closeReports();
    commandRows().at(QStringLiteral("mRep_Daybook"))();
    QCoreApplication::processEvents();
    frmAccDayBook& book = *shown<frmAccDayBook>().front();
    book.Txt(0).setFocus();
    book.Txt(0).selectAll();
    typeKeys(accountreports::dayText(day(2024, 4, 1)) + QStringLiteral("{Enter}"));
    book.Txt(1).selectAll();
    typeKeys(accountreports::dayText(day(2024, 4, 30)) + QStringLiteral("{Enter}"));
    return book;
  }
  // The fixture's April holds four vouchers.
  static QString vouchers(int count) { return QStringLiteral("Total Vouchers: %1").arg(count); }

  int agent_ = 0;
  int series_ = 0;
};

}  // namespace standbydesk
