// Two users on one loan or one receipt: a save or delete held open in its transaction while a
// second, on its own connection, has to wait for it. Every wait is seen on the server
// (pg_stat_activity), never guessed with a fixed sleep.
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <thread>
#include "Connection.h"
#include "ConnectionPool.h"
#include "loan_book.h"

namespace {

using collection_test::LoanBook;
using collection_test::LoanTerms;
using collection_test::ReceiptLine;
using collection_test::units;
using core::Money;

const QString InsertCall = QStringLiteral(
    "SELECT * FROM Stp_ColLoanReceiptInsert($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, "
    "$13, $14, $15, $16)");
const QString DeleteCall = QStringLiteral("SELECT * FROM Stp_ColLoanReceiptCancel($1, true)");

// The first user: a transaction of its own, open until commit().
class HeldSession {
public:
  explicit HeldSession(const LoanBook& book) {
    connection_.open(book.cnn());
    connection_.begin();
  }
  void run(const QString& sql, const db::Params& params) { connection_.executeUntyped(sql, params); }
  void commit() { connection_.commit(); }

private:
  db::Connection connection_;
};

// The second user, on a thread of its own, through the same calls the loan objects make:
// the answer and its text come back as from any save.
class SecondSession {
public:
  explicit SecondSession(std::function<int(LoanBook&)> work, LoanBook& book)
      : thread_([this, work, &book] {
          LoanBook& b = book;
          answer_ = work(b);
          error_ = b.lastError();
        }) {}
  ~SecondSession() {
    if (thread_.joinable()) thread_.join();
  }
  int answer() {
    thread_.join();
    return answer_;
  }
  const QString& error() const { return error_; }

private:
  int answer_ = -1;
  QString error_;
  std::thread thread_;
};

class ReceiptConcurrencyTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Two parties' loans of 1100 each; A has the lower key.
    for (const char* name : {"Asha Rao", "Bala Devi"}) {
      LoanTerms terms;
      terms.partySno = book.party(QString::fromLatin1(name));
      ASSERT_NE(terms.partySno, 0) << book.lastError().toStdString();
      const int sno = book.loan(terms);
      ASSERT_NE(sno, 0) << book.lastError().toStdString();
      (loanA == 0 ? loanA : loanB) = sno;
    }
    ASSERT_LT(loanA, loanB);
  }

  // Until another session of this database waits on a lock; false when none does within a
  // minute (the bound is only there for a session that never waits).
  bool someoneWaitsOnALock() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < giveUp) {
      if (book.intValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                        "AND wait_event_type = 'Lock'") > 0) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  QString refusalOf(const char* party, int loanSno) const {
    return QStringLiteral("Receipt Amt exceed than the Loan Amt..Party Name : ") +
           QString::fromLatin1(party) + QStringLiteral("  Serial : ") +
           book.value("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1",
                      {db::Value::integer(loanSno)});
  }

  int count(const char* table) const {
    return book.intValue(QStringLiteral("SELECT count(*) FROM ") + table);
  }

  LoanBook book;
  int loanA = 0;
  int loanB = 0;
};

// The second receipt is of another series, so that only the loan can make it wait.
constexpr int OtherBranch = 2;

TEST_F(ReceiptConcurrencyTest, ASecondSaveOfALoanWaitsThenPassesOrIsRefusedWithTheSystemsText) {
  const struct {
    const char* what;
    int second;
    bool stored;
  } cases[] = {{"together past the total", 700, false}, {"together within it", 400, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    book.exec(QStringLiteral("DELETE FROM ColLoanReceipt_Detail; DELETE FROM ColLoanReceipt_Master"));
    HeldSession first(book);
    first.run(InsertCall, book.receiptParams({{loanA, units(700)}}));
    SecondSession second(
        [&](LoanBook& b) { return b.receipt({{loanA, units(c.second)}}, 45310, 0, OtherBranch); },
        book);
    EXPECT_TRUE(someoneWaitsOnALock());
    first.commit();
    if (c.stored) {
      EXPECT_GT(second.answer(), 0) << second.error().toStdString();
      EXPECT_EQ(book.receivedOn(loanA), units(1100));
    } else {
      EXPECT_EQ(second.answer(), 0);
      EXPECT_EQ(second.error(), refusalOf("Asha Rao", loanA));
      EXPECT_EQ(book.receivedOn(loanA), units(700)) << "the first receipt's amount alone";
      EXPECT_EQ(count("ColLoanReceipt_Master"), 1);
    }
  }
}

// The first session holds loan A and, once the second waits, goes on to loan B in the same
// transaction. Had the second taken B before waiting on A, this would deadlock.
TEST_F(ReceiptConcurrencyTest, LoansAreLockedInKeyOrderSoOppositeOrdersNeverDeadlock) {
  const db::Value permanent = db::Value::boolean(true);
  const struct {
    const char* what;
    std::function<int(LoanBook&, int)> second;  // given a stored receipt of [B, A]
  } cases[] = {
      {"a save of [B, A]",
       [&](LoanBook& b, int) {
         return b.receipt({{loanB, units(20)}, {loanA, units(20)}}, 45310, 0, OtherBranch);
       }},
      {"an alteration whose old lines are [B, A]",
       [&](LoanBook& b, int rcpt) { return b.receipt({}, 45310, rcpt); }},
      {"a delete of a receipt of [B, A]",
       [&](LoanBook& b, int rcpt) {
         return b.call("Stp_ColLoanReceiptCancel", {db::Value::integer(rcpt), permanent});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int paidBoth = book.receipt({{loanB, units(10)}, {loanA, units(10)}});
    ASSERT_GT(paidBoth, 0) << book.lastError().toStdString();
    HeldSession first(book);
    first.run(InsertCall, book.receiptParams({{loanA, units(1)}}));
    SecondSession second([&](LoanBook& b) { return c.second(b, paidBoth); }, book);
    ASSERT_TRUE(someoneWaitsOnALock());
    QString firstError;
    try {
      first.run(InsertCall, book.receiptParams({{loanB, units(1)}}));
      first.commit();
    } catch (const db::DbError& error) {
      firstError = error.message();
    }
    EXPECT_EQ(firstError, "");
    EXPECT_GT(second.answer(), 0) << second.error().toStdString();
  }
  // Each case adds 10 and 1 to each loan; the save adds 20, the alteration and delete take 10.
  EXPECT_EQ(book.receivedOn(loanA), units(33 + 20 - 20));
  EXPECT_EQ(book.receivedOn(loanB), units(33 + 20 - 20));
}

// Alteration and delete of one receipt take turns on its header: whichever comes second sees
// what the first committed.
TEST_F(ReceiptConcurrencyTest, AnAlterationAndADeleteOfOneReceiptTakeTurns) {
  {
    SCOPED_TRACE("the delete first: the alteration finds no receipt");
    const int rcpt = book.receipt({{loanA, units(100)}});
    ASSERT_GT(rcpt, 0) << book.lastError().toStdString();
    const db::Params alteration = book.receiptParams({{loanA, units(300)}}, 45310, rcpt);
    HeldSession first(book);
    first.run(DeleteCall, {db::Value::integer(rcpt)});
    SecondSession second([&](LoanBook& b) { return b.call("Stp_ColLoanReceiptInsert", alteration); },
                         book);
    EXPECT_TRUE(someoneWaitsOnALock());
    first.commit();
    EXPECT_EQ(second.answer(), 0);
    EXPECT_EQ(second.error(), "No Receipt Found..");
    EXPECT_EQ(book.receivedOn(loanA), Money());
    EXPECT_EQ(count("ColLoanReceipt_Master"), 0);
  }
  {
    SCOPED_TRACE("the alteration first: the delete takes off what it stored");
    const int rcpt = book.receipt({{loanA, units(100)}});
    ASSERT_GT(rcpt, 0) << book.lastError().toStdString();
    HeldSession first(book);
    first.run(InsertCall, book.receiptParams({{loanA, units(300)}, {loanB, units(50)}}, 45310, rcpt));
    SecondSession second(
        [&](LoanBook& b) {
          return b.call("Stp_ColLoanReceiptCancel", {db::Value::integer(rcpt), db::Value::boolean(true)});
        },
        book);
    EXPECT_TRUE(someoneWaitsOnALock());
    first.commit();
    EXPECT_EQ(second.answer(), 1) << second.error().toStdString();
    EXPECT_EQ(book.receivedOn(loanA), Money());
    EXPECT_EQ(book.receivedOn(loanB), Money());
    EXPECT_EQ(count("ColLoanReceipt_Detail"), 0);
  }
}

// A deadlock the key order cannot prevent (another writer takes loans in its own order) ends
// the save with 0 and the server's text, and stores nothing.
TEST_F(ReceiptConcurrencyTest, ADeadlockAnswersZeroWithItsText) {
  // The save starts waiting first, so its deadlock check runs first and it is the one undone,
  // provided the other writer closes the circle before that check: the server checks a wait
  // once, after deadlock_timeout, and a busy host can take longer than the default second
  // between the two waits. Every session of this test opens after the change (the pooled ones
  // are closed).
  book.exec(QStringLiteral("ALTER DATABASE ") + book.name() + QStringLiteral(" SET deadlock_timeout = '5s'"));
  db::ConnectionPool::instance().closeIdle(book.name());
  HeldSession other(book);
  other.run(QStringLiteral("SELECT 1 FROM ColLoanPayment WHERE Loan_Sno = $1 FOR UPDATE"),
            {db::Value::integer(loanB)});
  SecondSession save(
      [&](LoanBook& b) { return b.receipt({{loanA, units(10)}, {loanB, units(10)}}); }, book);
  ASSERT_TRUE(someoneWaitsOnALock());  // the save holds A and waits on B
  other.run(QStringLiteral("SELECT 1 FROM ColLoanPayment WHERE Loan_Sno = $1 FOR UPDATE"),
            {db::Value::integer(loanA)});
  other.commit();
  EXPECT_EQ(save.answer(), 0);
  EXPECT_EQ(save.error(), "deadlock detected");
  EXPECT_EQ(count("ColLoanReceipt_Master"), 0);
  EXPECT_EQ(book.receivedOn(loanA), Money());
}

// A writer the locks do not hold back (here a trigger standing in for one) takes the loan past
// its total between the test and the line: the check constraint stops it, and the user still
// reads the system's text, never the constraint's.
TEST_F(ReceiptConcurrencyTest, ACheckViolationThatReachesTheServerIsReportedWithTheSystemsText) {
  book.exec(QStringLiteral(
      "CREATE FUNCTION test_other_writer() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "UPDATE ColLoanPayment SET Loan_RcvdAmt = 1050 WHERE Loan_Sno = NEW.Loan_Sno; "
      "RETURN NEW; END $$;"
      "CREATE TRIGGER test_other_writer BEFORE INSERT ON ColLoanReceipt_Detail "
      "FOR EACH ROW EXECUTE FUNCTION test_other_writer();"));
  const int vouchers = count("AccVoucher_Master");
  EXPECT_EQ(book.receipt({{loanA, units(100)}}), 0);
  EXPECT_EQ(book.lastError(), refusalOf("Asha Rao", loanA));
  EXPECT_EQ(count("AccVoucher_Master"), vouchers);
  EXPECT_EQ(count("ColLoanReceipt_Master"), 0);
}

}  // namespace
