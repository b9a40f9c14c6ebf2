// The call kinds every loan object shares: what a transactional call keeps and undoes, and the
// duplicate tests that could not run.
#include <functional>
#include <gtest/gtest.h>
#include "clsGroupMaster.h"
#include "clsLoanLedger.h"
#include "clsPartyMaster.h"
#include "CallState.h"
#include "loan_object_book.h"

using namespace collection_test;

// Both functions insert a row before they raise anything, so what stays in the table depends on
// the kind of message alone.
TEST(LoanObjectCalls, ATransactionalCallKeepsItsWorkPastANoticeAndUndoesItOnAnError) {
  ObjectBook book;
  book.exec(QStringLiteral(
      "CREATE TABLE Tst_Written (n integer);"
      "CREATE FUNCTION Tst_WriteWithNotice(p integer) RETURNS integer LANGUAGE plpgsql AS $$ "
      "BEGIN INSERT INTO Tst_Written VALUES (p); RAISE NOTICE 'only a note'; "
      "RAISE WARNING 'still only a note'; RETURN p; END $$;"
      "CREATE FUNCTION Tst_WriteThenRefuse(p integer) RETURNS integer LANGUAGE plpgsql AS $$ "
      "BEGIN INSERT INTO Tst_Written VALUES (p); RAISE EXCEPTION 'Refused after writing..'; "
      "END $$;"));
  // One object serves both calls, and the refused call comes first. That order lets the later
  // check show that a new call clears the old error text.
  db::CallState call;

  // A failed call returns 0, and the text of the exception is read from SQLError().
  EXPECT_EQ(call.transactional(book.cnn(), "Tst_WriteThenRefuse", {db::Value::integer(8)}), 0);
  EXPECT_EQ(call.SQLError(), "Refused after writing..");
  EXPECT_EQ(book.count("SELECT count(*) FROM Tst_Written"), 0) << "the write is undone";

  // The 7 is the function's own return value, handed through although a notice and a warning were
  // raised after the insert.
  EXPECT_EQ(call.transactional(book.cnn(), "Tst_WriteWithNotice", {db::Value::integer(7)}), 7);
  EXPECT_EQ(call.SQLError(), "") << "a notice is not an error, and the earlier text is cleared";
  EXPECT_EQ(book.count("SELECT count(*) FROM Tst_Written WHERE n = 7"), 1);
  EXPECT_EQ(call.RecordsAffected(), "0") << "only result-set calls count rows";
}

// When the test cannot reach the database it answers true, so a name that could not be checked is
// not taken as free.
TEST(LoanObjectCalls, ADuplicateTestThatCannotRunCountsAsTaken) {
  // A host that begins with a slash is a socket directory to libpq. This one does not exist, so
  // connecting fails without any network.
  const QString unreachable = QStringLiteral("host=/nonexistent/zavcol dbname=none");
  clsGroupMaster group;
  clsLoanLedger loan;
  clsPartyMaster party;
  // The lambdas hold the objects by reference, so error() reads the same object that run() has
  // just used. run() must therefore come first.
  const struct {
    const char* test;
    std::function<bool()> run;
    std::function<QString()> error;
  } cases[] = {
      {"group name", [&] { return group.IsDuplicate(unreachable, "NORTH"); },
       [&] { return group.SQLError(); }},
      {"loan serial", [&] { return loan.IsDuplicateSerial(unreachable, "L1"); },
       [&] { return loan.SQLError(); }},
      {"party ID", [&] { return party.IsDuplicatePartyID(unreachable, "P1", 1); },
       [&] { return party.SQLError(); }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.run()) << c.test;
    EXPECT_FALSE(c.error().isEmpty()) << c.test << ": the reason is kept for the user";
  }
}
