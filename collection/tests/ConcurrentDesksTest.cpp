// Two desks on one party, loan or receipt: desk A opens the record, desk B (a connection of its
// own) alters or deletes it and saves, then desk A saves what it typed. A is refused with the
// system's text and the database keeps what B stored, with one voucher matching it.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>
#include "Connection.h"
#include "clsGroupMaster.h"
#include "clsLoanReceipt.h"
#include "loan_object_book.h"
#include "row_version.h"

using namespace collection_test;

namespace {

// What desk B does in the loan and receipt tests; the party test has its own list because a party
// can also change through its ledger.
enum class DeskB { Alters, Deletes };

const char* nameOf(DeskB what) { return what == DeskB::Alters ? "desk B alters" : "desk B deletes"; }

class ConcurrentDesks : public ::testing::Test {
protected:
  // Desk B's own session on the same database.
  QString deskB() const { return book.cnn() + QStringLiteral(" application_name=deskB"); }

  // Counts the vouchers the record points at through its voucher column. Table and column names
  // can't be query parameters, so they are put into the text and have to be constants of the test;
  // the key is passed as a parameter.
  int vouchersOf(const char* table, const char* keyColumn, const char* voucherColumn, int key) const {
    return book.count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master v JOIN %1 r ON r.%3 = v.Mas_Sno "
                                     "WHERE r.%2 = $1")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(keyColumn),
                               QString::fromLatin1(voucherColumn)),
                      {db::Value::integer(key)});
  }
  // Sums the debit side of the record's voucher. Without coalesce a record that is gone would give
  // null instead of 0, and the receipt test compares with 0 after a deletion.
  core::Money voucherDebits(const char* table, const char* keyColumn, const char* voucherColumn, int key) const {
    return book.money(QStringLiteral("SELECT coalesce(sum(d.Debit), 0) FROM AccVoucher_Detail d JOIN %1 r "
                                     "ON r.%3 = d.Mas_Sno WHERE r.%2 = $1")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(keyColumn),
                               QString::fromLatin1(voucherColumn)),
                      {db::Value::integer(key)});
  }

  // A party as party entry holds it for alteration: loaded, with the settings' ledger group for
  // loan parties (here group 21).
  bool open(clsPartyMaster& party, const QString& cnn, int key) const {
    // A failed load returns before the ledger is touched, so the caller's assertion stops the test
    // at the real cause.
    if (!party.Load(cnn, key)) return false;
    party.Ledger()->LedGroup()->setGrpSno(21);
    return true;
  }

  // A loan as loan entry holds it for alteration: loaded, with the settings' interest and charge
  // ledgers (here ledger 1).
  void open(clsLoanLedger& loan, const QString& cnn, int key) const {
    // This overload reports nothing; a caller that has to know whether the loan was found compares
    // Sno with the key afterwards.
    loan.Load(cnn, key);
    loan.IntLedger()->setLedSno(1);
    loan.DocLedger()->setLedSno(1);
  }

  // Until another session of the book waits on a lock (a minute at most).
  bool someoneWaitsOnALock() const {
    // The steady clock keeps the limit right even when the system time is changed during the run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < giveUp) {
      // Looks at the sessions of this test's database alone, so locks in other databases of the
      // same server don't end the wait early.
      if (book.count("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                     "AND wait_event_type = 'Lock'") > 0)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Desk B stores `insert` in a transaction it holds open while desk A runs `save` (which waits on
  // B's key); B commits, and A's answer is returned.
  template <class Save>
  auto whileDeskBStores(const char* insert, Save save) {
    db::Connection deskBConnection;
    deskBConnection.open(deskB());
    // Opened before the insert, so the new key stays uncommitted and another session storing the
    // same key has to wait for the outcome.
    db::TransactionGuard open(deskBConnection);
    deskBConnection.execute(QString::fromLatin1(insert));
    // Written by desk A's thread and read here after the join, so it needs no lock. The type save
    // returns must be default constructible.
    decltype(save()) answer{};
    // Desk A needs a thread of its own: its save blocks until B commits, and on this thread the
    // commit would not be reached.
    std::thread deskA([&] { answer = save(); });
    // EXPECT and not ASSERT: the commit and the join below must run even when no wait was seen,
    // because destroying a thread that is still joinable ends the whole program. ASSERT also can't
    // be used in a function that returns a value.
    EXPECT_TRUE(someoneWaitsOnALock());
    // Has to come before the join; the other way round, A would wait for B's key and B for A's
    // thread.
    open.commit();
    deskA.join();
    return answer;
  }

  // GoogleTest makes a new fixture object for each test, so every test starts with its own book.
  ObjectBook book;
};

}  // namespace

// Desk A's save must give 0 and the system's text in three situations: the party's row changed,
// the ledger's row changed, or the party is gone.
TEST_F(ConcurrentDesks, APartyChangedSinceDeskAOpenedItIsNotSavedOver) {
  enum class Change { PartyAltered, LedgerAltered, PartyDeleted };
  for (const Change change : {Change::PartyAltered, Change::LedgerAltered, Change::PartyDeleted}) {
    SCOPED_TRACE(static_cast<int>(change));
    // The number in the name gives each round a party of its own, so a round doesn't meet what the
    // one before left.
    const int sno = book.saveParty(QStringLiteral("Asha Rao %1").arg(static_cast<int>(change)));
    ASSERT_GT(sno, 0);
    clsPartyMaster deskA;
    ASSERT_TRUE(open(deskA, book.cnn(), sno));
    // Kept now because the ledger round changes the ledger by its number, without going through a
    // party object.
    const int ledger = deskA.Ledger()->LedSno();
    if (change == Change::PartyAltered) {
      clsPartyMaster b;
      ASSERT_TRUE(open(b, deskB(), sno));
      b.setGuarantor(QStringLiteral("Desk B"));
      ASSERT_EQ(b.Save(deskB(), sno), sno) << b.SQLError().toStdString();
    } else if (change == Change::LedgerAltered) {
      // Touches the ledger and not the party's own row, so the refusal further down shows that the
      // ledger's row is checked as well.
      book.exec(QStringLiteral("UPDATE AccLedger_Master SET Limit_Amount = 900 WHERE Led_Sno = %1").arg(ledger));
    } else {
      clsPartyMaster b;
      ASSERT_TRUE(b.Delete(deskB(), sno)) << b.SQLError().toStdString();
    }
    // Desk A changes a field of the party and one of its ledger, so a save that got through
    // halfway would be seen in either table.
    deskA.setGuarantor(QStringLiteral("Desk A"));
    deskA.Ledger()->setLimitAmount(units(5));
    EXPECT_EQ(deskA.Save(book.cnn(), sno), 0);
    EXPECT_EQ(deskA.SQLError(), db::changedAtAnotherDeskText());
    const QString guarantor = book.value("SELECT Party_Grnt FROM ColPartyMaster WHERE Party_Sno = $1", {db::Value::integer(sno)});
    // Just the first round leaves a guarantor, B's. In the other two A's text must not turn up:
    // the party has none, or no longer exists.
    EXPECT_EQ(guarantor, change == Change::PartyAltered ? QStringLiteral("Desk B") : QString());
    if (change == Change::LedgerAltered) {
      EXPECT_EQ(book.money("SELECT Limit_Amount FROM AccLedger_Master WHERE Led_Sno = $1", {db::Value::integer(ledger)}),
                units(900));
    }
  }
}

// Three different interests tell whose save is stored: 100 at first, 200 from desk B and 150 from
// desk A.
TEST_F(ConcurrentDesks, ALoanChangedSinceDeskAOpenedItIsNotSavedOver) {
  for (const DeskB what : {DeskB::Alters, DeskB::Deletes}) {
    SCOPED_TRACE(nameOf(what));
    const int key = book.newLoan(book.saveParty(QString::fromLatin1(nameOf(what))), units(1000), units(100))
                        ->Save(book.cnn(), 0);
    ASSERT_GT(key, 0);
    clsLoanLedger deskA;
    open(deskA, book.cnn(), key);
    ASSERT_EQ(deskA.Sno(), key);
    clsLoanLedger b;
    open(b, deskB(), key);
    if (what == DeskB::Alters) {
      // Interest and total are set together to keep them in step: principal 1000 plus interest 200
      // makes 1200.
      b.setIntAmt(units(200));
      b.setTotalLoan(units(1200));
      ASSERT_EQ(b.Save(deskB(), key), key) << b.SQLError().toStdString();
    } else {
      ASSERT_TRUE(b.Delete(deskB(), key)) << b.SQLError().toStdString();
    }
    deskA.setIntAmt(units(150));
    deskA.setTotalLoan(units(1150));
    EXPECT_EQ(deskA.Save(book.cnn(), key), 0);
    EXPECT_EQ(deskA.SQLError(), db::changedAtAnotherDeskText());
    if (what == DeskB::Alters) {
      EXPECT_EQ(book.money("SELECT Loan_Interest FROM ColLoanPayment WHERE Loan_Sno = $1", {db::Value::integer(key)}),
                units(200));
      EXPECT_EQ(vouchersOf("ColLoanPayment", "Loan_Sno", "Loan_VchSno", key), 1);
      // A new loan's voucher debits the party with principal and interest in one line, so 1200
      // shows that the voucher followed B's alteration.
      EXPECT_EQ(voucherDebits("ColLoanPayment", "Loan_Sno", "Loan_VchSno", key), units(1200));
    } else {
      EXPECT_EQ(book.count("SELECT count(*) FROM ColLoanPayment WHERE Loan_Sno = $1", {db::Value::integer(key)}), 0);
      EXPECT_EQ(vouchersOf("ColLoanPayment", "Loan_Sno", "Loan_VchSno", key), 0);
    }
  }
}

TEST_F(ConcurrentDesks, AReceiptOfLoansTakesNoVersionOfThem) {
  // A collection on a loan is no change of the loan: its alteration still saves.
  const int key = book.newLoan(book.saveParty("Kala"), units(1000), units(100))->Save(book.cnn(), 0);
  clsLoanLedger deskA;
  // Has to be loaded before the receipt is stored; loaded afterwards, desk A would hold the latest
  // state and the test would prove nothing.
  open(deskA, book.cnn(), key);
  ASSERT_GT(book.receipt({{key, units(50)}}), 0) << book.lastError().toStdString();
  deskA.setRemarks(QStringLiteral("Altered"));
  EXPECT_EQ(deskA.Save(book.cnn(), key), key) << deskA.SQLError().toStdString();
}

TEST_F(ConcurrentDesks, AReceiptChangedSinceDeskAOpenedItIsNotSavedOver) {
  const int loanSno = book.newLoan(book.saveParty("Asha Rao"), units(1000), units(100))->Save(book.cnn(), 0);
  ASSERT_GT(loanSno, 0);
  // A receipt of one line as receipt entry builds it, from the loan as the screen reads it.
  const auto receiptOf = [&](core::Money amount) {
    // Loaded afresh on each call, so a receipt built in the second round starts from the loan as
    // it then stands.
    auto loan = std::make_shared<clsLoanLedger>();
    loan->Load(book.cnn(), loanSno);
    auto receipt = std::make_unique<clsLoanReceipt>();
    receipt->setSeriesSno(book.receiptSeries());
    receipt->setRcptDate(45310);
    receipt->setUserSno(1);
    for (auto* ledger : {receipt->DefLedger().get(), receipt->AddLessLedger().get(), receipt->ExcessLedger().get()})
      ledger->setLedSno(1);
    receipt->RcvdBy()->setLedSno(2);
    // Default and less stay at zero, so the total equals the line's amount and the voucher's debit
    // can be compared with it directly.
    receipt->ReceiptDetails()->Add(0, loan, QStringLiteral("R"), amount, {}, {});
    receipt->setTotalAmt(amount);
    return receipt;
  };
  for (const DeskB what : {DeskB::Alters, DeskB::Deletes}) {
    SCOPED_TRACE(nameOf(what));
    const int key = receiptOf(units(300))->Save(book.cnn(), 0);
    ASSERT_GT(key, 0);
    clsLoanReceipt deskA;
    deskA.Load(book.cnn(), key);
    clsLoanReceipt b;
    b.Load(deskB(), key);
    if (what == DeskB::Alters) {
      auto altered = receiptOf(units(200));
      // The altered receipt is a new object, so it knows neither its voucher nor the state it was
      // opened in; both are carried over from the loaded one.
      altered->setVchSno(b.VchSno());
      altered->setRowVersions(b.RowVersions());
      ASSERT_EQ(altered->Save(deskB(), key), key) << altered->SQLError().toStdString();
    } else {
      ASSERT_TRUE(b.Delete(deskB(), key)) << b.SQLError().toStdString();
    }
    auto typedAtA = receiptOf(units(250));
    typedAtA->setVchSno(deskA.VchSno());
    // These versions were read before desk B saved, and that is what makes this save out of date.
    typedAtA->setRowVersions(deskA.RowVersions());
    EXPECT_EQ(typedAtA->Save(book.cnn(), key), 0);
    EXPECT_EQ(typedAtA->SQLError(), db::changedAtAnotherDeskText());
    const core::Money stored = what == DeskB::Alters ? units(200) : core::Money();
    EXPECT_EQ(book.receivedOn(loanSno), stored);
    EXPECT_EQ(vouchersOf("ColLoanReceipt_Master", "Mas_Sno", "Rcpt_VchSno", key), what == DeskB::Alters ? 1 : 0);
    EXPECT_EQ(voucherDebits("ColLoanReceipt_Master", "Mas_Sno", "Rcpt_VchSno", key), stored);
    if (what == DeskB::Alters) {
      // Clears the altered receipt before the deletion round. Its 200 would otherwise still count
      // as received on the loan, where that round expects 0.
      ASSERT_TRUE(clsLoanReceipt().Delete(book.cnn(), key));
    }
  }
}

TEST_F(ConcurrentDesks, TwoDesksStoringOnePartyIdOrGroupCodeAtOnceStoreItOnce) {
  const auto party = whileDeskBStores(
      "INSERT INTO ColPartyMaster (Party_ID, Party_mID, Party_LedSno, Party_BranchSno, Party_GroupSno) "
      "VALUES ('PSEVEN', 'PSEVEN', 1, 1, 1)",
      [&] {
        clsPartyMaster deskA;
        // Typed differently from B's "PSEVEN"; the two meet in the match form set on the next
        // line.
        deskA.setID("p seven");
        deskA.setmID("PSEVEN");
        deskA.setBranchSno(1);
        deskA.setUserSno(1);
        deskA.Group()->setSno(1);
        deskA.Ledger()->setLedName("P Seven");
        deskA.Ledger()->setLedMName("PSEVEN");
        deskA.Ledger()->setLedPrintName("P Seven");
        deskA.Ledger()->LedGroup()->setGrpSno(21);
        const int saved = deskA.Save(book.cnn(), 0);
        return std::pair(saved, deskA.SQLError());
      });
  EXPECT_EQ(party, std::pair(0, QStringLiteral("Party ID Alerady Exists..")));
  EXPECT_EQ(book.count("SELECT count(*) FROM ColPartyMaster WHERE Party_mID = 'PSEVEN'"), 1);
  // B's row was inserted with ledger 1 and made no ledger of its own, so a PSEVEN ledger could
  // come from desk A alone. None may remain after the refusal.
  EXPECT_EQ(book.count("SELECT count(*) FROM AccLedger_Master WHERE Led_mName = 'PSEVEN'"), 0);

  // The names West and East differ on purpose, which leaves the code as the one thing the two
  // groups share.
  const auto group = whileDeskBStores(
      "INSERT INTO ColGroupMaster (Group_Code, Group_mCode, Group_Name, Group_mName, Group_PrintName, Group_Contact, "
      "Group_Address1, Group_Address2, Group_Address3, Group_Address4, Group_Address5, Group_Phone, Group_IsMain, "
      "Group_Status) VALUES ('G9', 'G9', 'West', 'WEST', 'West', '', '', '', '', '', '', '', false, 1)",
      [&] {
        clsGroupMaster deskA;
        deskA.setCode("g9");
        deskA.setmCode("G9");
        deskA.setName("East");
        deskA.setmName("EAST");
        const int saved = deskA.Save(book.cnn());
        return std::pair(saved, deskA.SQLError());
      });
  EXPECT_EQ(group, std::pair(0, QStringLiteral("Code Already Exists..")));
  EXPECT_EQ(book.count("SELECT count(*) FROM ColGroupMaster WHERE Group_mCode = 'G9'"), 1);
}
