/*
 * Pins down which rows a db::Recordset shows, and in what order, after setSort() and setFilter().
 * Most tests build a fresh set with loans(), apply an expression and read the view back through
 * visibleLoans() as a list of Loan_Sno values. Refused expressions, sort and filter together, and
 * rows appended later are covered too. One test needs a database, to compare the order of names
 * with the server's own.
 */
#include <gtest/gtest.h>

#include "Recordset.h"
#include "TestDatabase.h"

using db::FieldType;
using db::Recordset;
using db::RecordsetError;

namespace {

// Loans as a collection list would hold them; Loan_Sno tells the rows apart.
Recordset loans() {
  // The rows are chosen for their edge cases: loans 1 and 4 tie on amount, 2 and 6 on name, and 1
  // and 3 differ in name only by case. Loans 3, 4, 5 and 6 each hold one null, in Rate,
  // Party_Name, Loan_Amount and Area Name. Changing a value here shifts the expected lists below.
  Recordset rs({{"Loan_Sno", FieldType::Int},
                {"Party_Name", FieldType::Text},
                {"Loan_Amount", FieldType::Money},
                {"Loan_DueMature", FieldType::Int},
                {"Loan_NippuOn", FieldType::Int},
                {"Status", FieldType::Int},
                {"GrpNature", FieldType::Int},
                {"Rate", FieldType::Double},
                {"Live", FieldType::Bool},
                {"Area Name", FieldType::Text}});
  const QVariant null;
  rs.appendRow({1, QString("ravi"), QString("1000.0000"), 100, 200, 1, 1, 2.5, true, QString("North")});
  rs.appendRow({2, QString("Anand"), QString("250.5000"), 150, 250, 2, 2, 1.25, false, QString("South")});
  rs.appendRow({3, QString("Ravi"), QString("99.9900"), 120, 130, 1, 3, null, true, QString("north")});
  rs.appendRow({4, null, QString("1000.0000"), 90, 300, 1, 1, 10.0, true, QString("East")});
  rs.appendRow({5, QString("bala"), null, 130, 125, 2, 2, 2.5, false, QString("It's")});
  rs.appendRow({6, QString("Anand"), QString("-5.0000"), 125, 126, 3, 1, 0.5, true, null});
  return rs;
}

// Walks the set's own cursor, hence the non-const reference, and leaves it past the last visible
// row.
std::vector<int> visibleLoans(Recordset& rs) {
  std::vector<int> result;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) result.push_back(rs.Fields("Loan_Sno").toInt());
  return result;
}

// The expected Loan_Sno values are in view order, which for a filter without a sort is the order
// of appending.
struct ViewCase {
  const char* expression;
  std::vector<int> expected;
};

}  // namespace

TEST(RecordsetSort, OrdersByKeysStablyWithNullsLowest) {
  // Descending is not the ascending list reversed. "party_name DESC" puts Ravi (3) before ravi
  // (1), yet the two Anands stay 2, 6, since ties keep the order of appending in both directions.
  // With several keys, "Status DESC,Loan_DueMature" gives 6 for status 3, then 5 and 2 (130, 150),
  // then 4, 1 and 3 (90, 100, 120).
  const ViewCase cases[] = {
      {"", {1, 2, 3, 4, 5, 6}},
      {"Party_Name", {4, 2, 6, 5, 1, 3}},                // letters before case, ties keep their order, null first
      {"party_name DESC", {3, 1, 5, 2, 6, 4}},           // null counts lowest, so last when descending
      {"Loan_Amount", {5, 6, 3, 2, 1, 4}},               // amounts numerically, not as text
      {"Loan_Amount DESC, Loan_Sno DESC", {4, 1, 2, 3, 6, 5}},
      {"Status, Party_Name ASC", {4, 1, 3, 2, 5, 6}},
      {"Status DESC,Loan_DueMature", {6, 5, 2, 4, 1, 3}},
      {"Rate", {3, 6, 2, 1, 5, 4}},                      // doubles numerically (10 after 2.5)
      {"Live, Loan_Sno desc", {5, 2, 6, 4, 3, 1}},
      {"[Area Name]", {6, 4, 5, 3, 1, 2}},
      {"  Loan_Sno  ", {1, 2, 3, 4, 5, 6}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.expression);
    Recordset rs = loans();
    rs.setSort(c.expression);
    // The expression is handed back exactly as given, with its letter case and spaces.
    EXPECT_EQ(rs.Sort(), c.expression);
    EXPECT_EQ(visibleLoans(rs), c.expected);
  }
}

// Sorted names read as the server's ORDER BY gives them: by letters in every script, then by
// case, never by the code points' order (which put "Zeta" before "anand" and Latin after Tamil
// in bytes).
TEST(RecordsetSort, NamesFollowTheDatabasesCollation) {
  const QStringList names = {"Zeta", "anand", "Anand", "Émile", "Eswar", "முருகன்", "மணி", "அருண்",
                             "राम", "Иван", "S/o Murugan", "sekar", "Mani முருகன்", "Mani சேகர்",
                             "mani", "Ölaf", "Oscar", "10 Street", "9 Street", ""};
  QStringList rows;
  db::Params params;
  for (const QString& name : names) {
    // The number is taken before the push, so the first name gets $1 and each placeholder matches
    // its own parameter.
    rows << QStringLiteral("($%1)").arg(params.size() + 1);
    params.push_back(db::Value::text(name));
  }
  testsupport::ScratchDatabase database;
  const Recordset server = database.query("SELECT n::text FROM (VALUES " + rows.join(',') + ") v(n) ORDER BY n", params);
  QStringList serverOrder;
  for (int row = 0; row < server.RecordCount(); ++row) serverOrder << server.cell(row, 0).toString();

  Recordset rs({{"Led_Name", FieldType::Text}});
  for (const QString& name : names) rs.appendRow({name});
  rs.setSort("Led_Name");
  QStringList programOrder;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) programOrder << rs.Fields("Led_Name").toText();
  EXPECT_EQ(programOrder, serverOrder);
  // Fixed expectations beside the comparison: if server and program both sorted by code points the
  // lists would still agree, but "Zeta" would come before "anand" and "Eswar" before "Émile".
  EXPECT_LT(programOrder.indexOf("anand"), programOrder.indexOf("Zeta"));
  EXPECT_LT(programOrder.indexOf("Émile"), programOrder.indexOf("Eswar"));
}

TEST(RecordsetSort, RefusesMalformedKeysAndKeepsTheOldOrder) {
  // "Area Name" is refused without brackets, while "[Area Name]" is a valid key in the test above.
  const char* bad[] = {"Nothing", "Loan_Sno DOWN", "Loan_Sno,", ", Loan_Sno", "Area Name", "Loan_Sno DESC DESC"};
  for (const char* sort : bad) {
    SCOPED_TRACE(sort);
    Recordset rs = loans();
    rs.setSort("Loan_Sno DESC");
    // The whole expression has to be checked before the view changes, so that a throw leaves both
    // the sort text and the row order as they were.
    EXPECT_THROW(rs.setSort(sort), RecordsetError);
    EXPECT_EQ(rs.Sort(), "Loan_Sno DESC");
    EXPECT_EQ(visibleLoans(rs), (std::vector<int>{6, 5, 4, 3, 2, 1}));
  }
}

TEST(RecordsetFilter, KeepsTheRowsThatMatch) {
  // Some rows turn on a single loan. Loan 4 has no name, so even "Party_Name <> 'ravi'" leaves it
  // out. Rounding 99.98999 to four places would give 99.9900 and lose loan 3. Loan 3 also shows
  // the precedence: its status is 1 but its GrpNature is 3, so it passes "Status = 1 Or Status = 3
  // And GrpNature = 1" and fails once the Or is in parentheses.
  const ViewCase cases[] = {
      {"", {1, 2, 3, 4, 5, 6}},
      {"   ", {1, 2, 3, 4, 5, 6}},
      {"Status = 1", {1, 3, 4}},
      {"Status <> 1", {2, 5, 6}},
      {"Loan_DueMature < 123 And Loan_NippuOn > 123", {1, 3, 4}},
      {"GrpNature=1 Or GrpNature = 2", {1, 2, 4, 5, 6}},
      {"Loan_DueMature <= 125 AND Loan_DueMature >= 100", {1, 3, 6}},
      {"Loan_Amount > 250.5", {1, 4}},                   // nulls never match
      {"Loan_Amount >= 250.5", {1, 2, 4}},
      {"Loan_Amount = 1000", {1, 4}},
      {"Loan_Amount < 0", {6}},
      {"Loan_Amount = -5", {6}},
      {"Loan_Amount > 99.98999", {1, 2, 3, 4}},          // more places than an amount holds
      {"Status = '2'", {2, 5}},                          // quoted number on a number field
      {"Loan_Sno > 2.5", {3, 4, 5, 6}},
      {"Rate = 2.5", {1, 5}},
      {"Rate < 1e0", {6}},
      {"Party_Name = 'RAVI'", {1, 3}},                   // text without regard to case
      {"Party_Name <> 'ravi'", {2, 5, 6}},
      {"Party_Name < 'b'", {2, 6}},
      {"[Area Name] = 'It''s'", {5}},
      {"Party_Name LIKE 'a*'", {2, 6}},
      {"Party_Name like '%V%'", {1, 3}},
      {"[Area Name] LIKE '*th'", {1, 2, 3}},
      {"Loan_Sno LIKE '1*'", {1}},
      {"Live = 'true'", {1, 3, 4, 6}},
      {"Live = -1", {1, 3, 4, 6}},
      {"Live = 0", {2, 5}},
      {"(Status = 1 Or Status = 3) And GrpNature = 1", {1, 4, 6}},
      {"Status = 1 Or Status = 3 And GrpNature = 1", {1, 3, 4, 6}},  // And binds tighter
      {"((Loan_Sno = 2))", {2}},
      {"Loan_Sno = 99", {}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.expression);
    Recordset rs = loans();
    rs.setFilter(c.expression);
    EXPECT_EQ(rs.Filter(), c.expression);
    EXPECT_EQ(visibleLoans(rs), c.expected);
    // RecordCount() follows the filter, while rowCountUnfiltered() still counts all six rows.
    EXPECT_EQ(rs.RecordCount(), static_cast<int>(c.expected.size()));
    EXPECT_EQ(rs.rowCountUnfiltered(), 6);
  }
}

TEST(RecordsetFilter, RefusesMalformedFiltersAndKeepsTheOldOne) {
  // A quoted value is not refused as such: "Status = '2'" is accepted above, but 'abc' cannot be
  // read as a number for an integer field.
  const char* bad[] = {
      "Status",                    "Status =",                "Status = 1 And",      "= 1",
      "Nothing = 1",               "Status == 1",             "Status = 1 Status = 2", "(Status = 1",
      "Status = 1)",               "Party_Name = 'open",      "Status = abc",        "Status = 'abc'",
      "Party_Name LIKE 3",         "[Area Name = 'x'",        "Status = 1 Xor Status = 2", "Not Status = 1",
      "Status ! 1",                "Status = #01/01/2024#",   "Loan_Amount > 1.2.3",
  };
  for (const char* filter : bad) {
    SCOPED_TRACE(filter);
    Recordset rs = loans();
    rs.setFilter("Status = 2");
    EXPECT_THROW(rs.setFilter(filter), RecordsetError);
    EXPECT_EQ(rs.Filter(), "Status = 2");
    EXPECT_EQ(visibleLoans(rs), (std::vector<int>{2, 5}));
  }
}

TEST(RecordsetFilter, WorksWithSortAndMovesToTheFirstRow) {
  Recordset rs = loans();
  // Starting from the last row shows that setting a filter moves the cursor; the same is done
  // again before the sort.
  rs.MoveLast();
  rs.setFilter("Status = 1");
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(rs.Fields("Loan_Sno").toInt(), 1);
  rs.MoveLast();
  rs.setSort("Loan_DueMature DESC");
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  EXPECT_EQ(visibleLoans(rs), (std::vector<int>{3, 1, 4}));
  rs.setFilter("");  // the sort stays on the whole set
  EXPECT_EQ(visibleLoans(rs), (std::vector<int>{2, 5, 6, 3, 1, 4}));
  // Only loan 6 has status 3, so a single MoveNext() from the first row must reach the end.
  rs.setFilter("Status = 3");
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  // With no row in the view, Bof and Eof are both true.
  rs.setFilter("Status = 9");
  EXPECT_TRUE(rs.Bof());
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST(RecordsetFilter, RowsAddedLaterTakeTheirPlaceInTheView) {
  Recordset rs = loans();
  rs.setFilter("Status = 1");
  rs.setSort("Loan_Amount");
  rs.appendRow({7, QString("new"), QString("500"), 1, 1, 1, 1, 1.0, true, QString("x")});
  rs.appendRow({8, QString("hidden"), QString("500"), 1, 1, 2, 1, 1.0, true, QString("x")});
  // Ties with loan 3 at 99.99 and comes after it, being appended later. Loan 7, at 500, falls
  // between 99.99 and 1000, and loan 8 has status 2, so it stays hidden but still counts among the
  // nine rows.
  rs.appendRow({9, QString("tie"), QString("99.99"), 1, 1, 1, 1, 1.0, true, QString("x")});
  EXPECT_EQ(visibleLoans(rs), (std::vector<int>{3, 9, 7, 1, 4}));
  EXPECT_EQ(rs.rowCountUnfiltered(), 9);
}

TEST(RecordsetSort, LargeSetSortsStably) {
  Recordset rs({{"Key", FieldType::Int}, {"Seq", FieldType::Int}});
  // 7919 leaves 2 when divided by 13, so the keys run 0, 2, 4 and so on through all of 0 to 12.
  // Each key gets about 385 rows, spread evenly over the set, and Seq records the order of
  // appending.
  for (int i = 0; i < 5000; ++i) rs.appendRow({(i * 7919) % 13, i});
  rs.setSort("Key DESC");
  // Above the highest key, 12, so the first row passes the order check and is not taken for a tie.
  int lastKey = 99;
  int lastSeq = -1;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    const int key = rs.Fields("Key").toInt();
    const int seq = rs.Fields("Seq").toInt();
    ASSERT_LE(key, lastKey);
    if (key == lastKey) {
      // Within one key Seq must rise even though Key is sorted descending; a sort that is not
      // stable would break this.
      ASSERT_GT(seq, lastSeq);
    }
    lastKey = key;
    lastSeq = seq;
  }
}
