// clsVoucher.Save as voucher entry uses it: the number it answers is the one stored, savers in
// one series at once never share a number, and every refusal stores nothing at all.
#include <thread>
#include <gtest/gtest.h>
#include "Connection.h"
#include "accounts_fixture.h"
#include "clsBills.h"
#include "clsLedger.h"
#include "clsVchSeries.h"
#include "clsVoucher.h"
#include "row_version.h"

using core::Money;
using ledgerkit_test::AccountsDatabase;

namespace {

using ledgerkit_test::ledger;

// Series used by the journals, the lock and the counter checks alike; they must name the same
// series, or the savers would not queue on the lock that is held.
constexpr int JournalSeries = 3;
constexpr int Day = 45000;


// A journal of `amount` in series 3 crediting ledger 1 and debiting ledger 2.
clsVoucher journal(const QString& number, int amount = 10) {
  // Builds a balanced two-line voucher that passes every check, so a test can spoil one thing and
  // know the cause of the refusal. An empty number leaves the numbering to the series.
  clsVoucher v;
  v.setVchType(3);
  v.setSeriesSno(JournalSeries);
  v.setVchNo(number);
  v.setVchDate(Day);
  v.setUserSno(1);
  v.Entries().Add(1, ledger(1), Money::fromUnits(amount), Money(), 0, "", nullptr, "");
  v.Entries().Add(2, ledger(2), Money(), Money::fromUnits(amount), 0, "", nullptr, "");
  return v;
}

// Sets the counter to 5 whatever the method, the starting point from which the tests work out 5, 6
// and a final 7, or an unmoved 5 after a refusal.
void setMethod(const AccountsDatabase& db, int method, bool allowDuplicate) {
  db.exec(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = %1, AllowDuplicate = %2, CurrentNo = 5, "
                         "StartNo = 1 WHERE Series_Sno = %3")
              .arg(method)
              .arg(allowDuplicate ? "true" : "false")
              .arg(JournalSeries));
}

// What one saver got back; sno stays 0 when the save was refused, and error then holds the reason.
struct SaveOutcome {
  int sno = 0;
  QString vchNo;
  QString error;
};

// Saves each voucher on a thread of its own while another connection holds the series lock,
// waits until every saver is queued on that lock, then lets them all go at once.
std::vector<SaveOutcome> saveAtOnce(const AccountsDatabase& db, std::vector<clsVoucher>& vouchers) {
  db::Connection holder;
  holder.open(db.cnn());
  // The row lock lasts as long as the transaction, so without begin() it would be gone as soon as
  // the SELECT ended.
  holder.begin();
  holder.execute(QStringLiteral("SELECT 1 FROM AccVchSeries_Table WHERE Series_Sno = %1 FOR UPDATE").arg(JournalSeries));
  // Sized before the threads start, so each thread writes to its own element and the vector does
  // not move under them.
  std::vector<SaveOutcome> outcomes(vouchers.size());
  std::vector<std::thread> savers;
  for (size_t i = 0; i < vouchers.size(); ++i) {
    // The index is captured by value because the loop goes on changing it; the rest is captured by
    // reference and stays alive until the joins below.
    savers.emplace_back([&, i] {
      int alter = 0;
      vouchers[i].Save(db.cnn(), alter, outcomes[i].sno);
      outcomes[i].vchNo = vouchers[i].VchNo();
      outcomes[i].error = vouchers[i].ErrorText();
    });
  }
  // Counts sessions in this database that wait for a lock. The loop ends when there are as many as
  // vouchers, so each saver has to reach the locked series row.
  const auto waiting = [&] {
    return db.intValue("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                       "AND wait_event_type = 'Lock'");
  };
  while (waiting() < static_cast<int>(vouchers.size())) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  holder.commit();
  // The outcomes may be read only after the joins, as the threads are still writing to them until
  // then.
  for (auto& saver : savers) saver.join();
  return outcomes;
}

}  // namespace

TEST(VoucherSave, TwoSaversInOneSeriesAtOnceByNumberingMethod) {
  struct Case {
    const char* name;
    int method;
    bool allowDuplicate;
    QString typedNo;
    QString storedNumbers;  // by key
    int stored;
    QString refusal;
  };
  // With the counter at 5, Semi gives 5 and 6. Both manual savers type M7, so without duplicates
  // one is stored and the other refused, whichever comes first.
  const Case cases[] = {
      {"Automatic", 0, false, "", "1,2", 2, ""},
      {"Semi", 3, false, "", "5,6", 2, ""},
      {"Manual without duplicates", 1, false, "M7", "M7", 1, "Duplicate Vch No.."},
      {"Manual with duplicates", 1, true, "M7", "M7,M7", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AccountsDatabase db;
    setMethod(db, c.method, c.allowDuplicate);
    std::vector<clsVoucher> vouchers{journal(c.typedNo), journal(c.typedNo)};
    const auto outcomes = saveAtOnce(db, vouchers);
    // Sorted by number because the order in which the two savers get the lock is not fixed.
    EXPECT_EQ(db.value("SELECT coalesce(string_agg(Vch_No, ',' ORDER BY Vch_No), '') FROM AccVoucher_Master"),
              c.storedNumbers);
    int stored = 0;
    for (const auto& outcome : outcomes) {
      if (outcome.sno == 0) {
        EXPECT_EQ(outcome.error, c.refusal);
        continue;
      }
      ++stored;
      // The number left in the voucher object must be the one in its own row, not one proposed
      // before the wait for the lock.
      EXPECT_EQ(outcome.vchNo, db.value("SELECT Vch_No FROM AccVoucher_Master WHERE Mas_Sno = $1",
                                        {db::Value::integer(outcome.sno)}));
    }
    EXPECT_EQ(stored, c.stored);
    // Semi keeps its counter in the series row; two saves move it from 5 to 7.
    if (c.method == 3) {
      EXPECT_EQ(db.intValue(QStringLiteral("SELECT CurrentNo FROM AccVchSeries_Table WHERE Series_Sno = %1")
                                .arg(JournalSeries)),
                7);
    }
  }
}

// Here the threads run freely, with no lock held to line them up, and each makes 25 saves in a
// row, so that numbering is tested under steady competition.
TEST(VoucherSave, EightSaversOfTwentyFiveVouchersNeverShareANumber) {
  AccountsDatabase db;
  setMethod(db, 0, false);
  std::vector<std::thread> savers;
  // One list for each thread, so they can add numbers without a mutex.
  std::vector<std::vector<QString>> numbers(8);
  for (int s = 0; s < 8; ++s) {
    savers.emplace_back([&, s] {
      for (int i = 0; i < 25; ++i) {
        clsVoucher v = journal("");
        int alter = 0;
        int sno = 0;
        v.Save(db.cnn(), alter, sno);
        // Refused saves are left out, so the total of 200 below also shows that all 8 x 25 saves
        // succeeded.
        if (sno != 0) numbers[s].push_back(v.VchNo());
      }
    });
  }
  for (auto& saver : savers) saver.join();
  QStringList answered;
  for (const auto& list : numbers) {
    for (const auto& n : list) answered << n;
  }
  EXPECT_EQ(answered.size(), 200);
  EXPECT_EQ(db.intValue("SELECT count(DISTINCT Vch_No) FROM AccVoucher_Master"), 200);
  // 200 different numbers spanning exactly 200 values leave no gaps, as with 1 to 200: 200 - 1 +
  // 1.
  EXPECT_EQ(db.intValue("SELECT max(Vch_Num) - min(Vch_Num) + 1 FROM AccVoucher_Master"), 200);
  answered.removeDuplicates();
  EXPECT_EQ(answered.size(), 200);
}

TEST(VoucherSave, EveryRefusalStoresNoHeaderLineOrBillAndMovesNoCounter) {
  struct Case {
    const char* name;
    // Changes one thing in a valid journal just before it is saved.
    std::function<void(clsVoucher&)> spoil;
    QString error;
  };
  // The journal has a credit of 10 on row 1 and a debit of 10 on row 2. A debit of 9 unbalances
  // it, while a bill of 4 on row 1 leaves the voucher balanced and fails against its line.
  const Case cases[] = {
      {"unbalanced", [](clsVoucher& v) { v.Entries().Item(2)->setDrAmount(Money::fromUnits(9)); },
       "Credit Debit are not equal.."},
      {"unknown series", [](clsVoucher& v) { v.setSeriesSno(999); }, "Voucher Series not found.."},
      {"series of another type", [](clsVoucher& v) { v.setSeriesSno(1); },
       "Series does not belong to the Voucher Type.."},
      {"duplicate line", [](clsVoucher& v) { v.Entries().Item(2)->setRowNo(1); }, "Duplicate Line 1.."},
      {"unknown ledger", [](clsVoucher& v) { v.Entries().Item(1)->Ledger()->setLedSno(999); },
       "Invalid Ledger in Line 1.."},
      {"bills differing from the line", [](clsVoucher& v) {
         auto bills = std::make_shared<clsBills>();
         bills->Add(1, 1, Day, 0, "", "", 0, Money::fromUnits(4), Money(), 1, "1");
         v.Entries().Item(1)->setBills(bills);
       }, "Bill Amount differs from the Line Amount.."},
      {"bad bill type", [](clsVoucher& v) {
         auto bills = std::make_shared<clsBills>();
         bills->Add(1, 1, Day, 7, "", "", 0, Money::fromUnits(10), Money(), 1, "1");
         v.Entries().Item(1)->setBills(bills);
       }, "Invalid Bill Details.."},
      {"unknown bill reference", [](clsVoucher& v) {
         auto bills = std::make_shared<clsBills>();
         bills->Add(1, 1, Day, 2, "X", "X", 0, Money::fromUnits(10), Money(), 999, "1");
         v.Entries().Item(1)->setBills(bills);
       }, "Invalid Bill Reference.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AccountsDatabase db;
    // Method 3 takes its numbers from CurrentNo, so a number used up by a refused save would show
    // in the counter.
    setMethod(db, 3, false);
    clsVoucher v = journal("");
    c.spoil(v);
    int alter = 0;
    // Starts at -1 so that the 0 checked below must have been written by Save.
    int sno = -1;
    v.Save(db.cnn(), alter, sno);
    EXPECT_EQ(sno, 0);
    EXPECT_EQ(v.ErrorText(), c.error);
    EXPECT_EQ(v.VchNo(), "");
    EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Master"), 0);
    EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Detail"), 0);
    EXPECT_EQ(db.intValue("SELECT count(*) FROM AccBillBreak_Detail"), 0);
    // Still the 5 that setMethod stored: the refused save gave out no number.
    EXPECT_EQ(db.intValue(QStringLiteral("SELECT CurrentNo FROM AccVchSeries_Table WHERE Series_Sno = %1")
                              .arg(JournalSeries)),
              5);
  }
}

TEST(VoucherSave, SeriesLoadGivesTheRestartPeriodHoldingTheDate) {
  AccountsDatabase db;
  // Restart 0 yearly (April), 1 monthly, 2 daily.
  struct Case {
    int restart;
    QDate date;
    QDate start;
  };
  // The year starts in April, so 15 March 2023 belongs to the period from 1 April 2022, while 1
  // April 2023 is the first day of its own period.
  const Case cases[] = {
      {1, QDate(2023, 3, 15), QDate(2023, 3, 1)},
      {0, QDate(2023, 3, 15), QDate(2022, 4, 1)},
      {0, QDate(2023, 4, 1), QDate(2023, 4, 1)},
      {2, QDate(2023, 3, 15), QDate(2023, 3, 15)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restart);
    db.exec(QStringLiteral("UPDATE AccVchSeries_Table SET Restart = %1 WHERE Series_Sno = %2")
                .arg(c.restart)
                .arg(JournalSeries));
    clsVchSeries series;
    bool ok = false;
    series.Load(db.cnn(), JournalSeries, core::toDayNumber(c.date), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(core::toDate(series.restartPeriodStart()), c.start);
    // Asks the database function for the start of the same period. The two must agree, or the
    // series object would show a different period from the one the database works with.
    const int engine = db.intValue(QStringLiteral("SELECT p_From FROM Stp_AccVoucherPeriod(%1, %2)")
                                       .arg(c.restart)
                                       .arg(core::toDayNumber(c.date)));
    EXPECT_EQ(series.restartPeriodStart(), engine);
  }
}

// Two desks open the same voucher, desk B changes or deletes it first, and desk A's later save
// must be refused. The row versions read by Fetch and handed to Save are what reveal the change.
TEST(VoucherSave, AVoucherChangedSinceDeskAOpenedItIsNotSavedOver) {
  for (const bool deskBDeletes : {false, true}) {
    SCOPED_TRACE(deskBDeletes ? "desk B deletes" : "desk B alters");
    AccountsDatabase db;
    // Same database, but a connection string of its own, which sets desk B apart from desk A.
    const QString deskB = db.cnn() + QStringLiteral(" application_name=deskB");
    clsVoucher first = journal("J1", 10);
    int alter = 0;
    int key = 0;
    first.Save(db.cnn(), alter, key);
    ASSERT_GT(key, 0) << first.ErrorText().toStdString();
    clsVoucher openedAtA;
    ASSERT_NE(openedAtA.Fetch(db.cnn(), key), nullptr);
    // Both desks must fetch before either one writes, so that both hold the versions of the first
    // save.
    clsVoucher openedAtB;
    ASSERT_NE(openedAtB.Fetch(deskB, key), nullptr);
    if (deskBDeletes) {
      bool deleted = false;
      openedAtB.Delete(deskB, key, 1, deleted);
      ASSERT_TRUE(deleted) << openedAtB.ErrorText().toStdString();
    } else {
      clsVoucher altered = journal("J1", 20);
      // The altered voucher is built from scratch, so it has to be given the versions that desk B
      // read.
      altered.setRowVersions(openedAtB.RowVersions());
      int stored = 0;
      // A key here, where a new voucher has 0, makes the save a replacement.
      int alterB = key;
      altered.Save(deskB, alterB, stored);
      ASSERT_EQ(stored, key) << altered.ErrorText().toStdString();
    }
    // The amounts 10, 20 and 15 differ so that the total at the end tells whose save is in the
    // table.
    clsVoucher typedAtA = journal("J1", 15);
    typedAtA.setRowVersions(openedAtA.RowVersions());
    int stored = -1;
    int alterA = key;
    typedAtA.Save(db.cnn(), alterA, stored);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(typedAtA.ErrorText(), db::changedAtAnotherDeskText());
    // After a deletion the count must stay 0: desk A's save may not bring the voucher back as a
    // new one.
    EXPECT_EQ(db.intValue("SELECT count(*) FROM AccVoucher_Master"), deskBDeletes ? 0 : 1);
    // Desk B's 20 has to remain, not desk A's 15; with no lines left the sum is null, which
    // coalesce turns into 0.
    EXPECT_EQ(db.value("SELECT coalesce(sum(Debit), 0)::integer FROM AccVoucher_Detail"),
              QString::number(deskBDeletes ? 0 : 20));
  }
}
