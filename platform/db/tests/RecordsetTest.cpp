/*
 * Checks db::Recordset as an in-memory table, with no database behind it: columns are declared
 * with a type, appendRow() converts and stores the values, and a cursor picks the record that
 * Fields() reads. Several tests start from everyKind(), whose rows hold plain values, nulls, and
 * negative or convertible values in that order. RecordsetError is the expected answer to unknown
 * fields, values that do not fit, moves beyond the ends and use of a closed set. Every test builds
 * its own sets, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include "Recordset.h"

using db::FieldType;
using db::Recordset;
using db::RecordsetError;
using core::Money;

namespace {

// The parse result is dereferenced unchecked, so the text must be a well-formed amount; bad
// amounts are tested through appendRow() instead.
Money money(const char* text) { return *Money::parse(QString::fromLatin1(text)); }

// One column of every kind, filled the way the database layer fills it.
Recordset everyKind() {
  // The order matters because tests also address columns by number: 0 is Loan_Sno, 3 is
  // Loan_Amount, 5 is Party_Name, and 7 is the first index out of range.
  Recordset rs({{"Loan_Sno", FieldType::Int},
                {"Big", FieldType::BigInt},
                {"Live", FieldType::Bool},
                {"Loan_Amount", FieldType::Money},
                {"Rate", FieldType::Double},
                {"Party_Name", FieldType::Text},
                {"Photo", FieldType::Bytes}});
  // The amount goes in as text with four decimals, and 5000000000 is above 2147483647 so that the
  // same cell can show a good toInt64() and a refused toInt().
  rs.appendRow({7, qint64(5000000000), true, QString("12.5000"), 2.5, QString("Ravi"), QByteArray("\x01\x02", 2)});
  // An invalid QVariant stands for null, whatever the type of the column.
  rs.appendRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
  // Here the amount goes in as a Money value instead of text, and Party_Name holds numeric text,
  // so it converts where "Ravi" in the first row cannot.
  rs.appendRow({-3, qint64(-1), false, QVariant::fromValue(money("-2.5")), -2.5, QString("12.5"), QVariant()});
  return rs;
}

}  // namespace

TEST(Recordset, FindsFieldsByNameWithoutRegardToCase) {
  // Appending leaves the cursor on the first record, which is why the reads below see 7 and not -3
  // without a MoveFirst().
  Recordset rs = everyKind();
  EXPECT_EQ(rs.fieldIndex("party_name"), 5);
  EXPECT_EQ(rs.fieldIndex("PARTY_NAME"), 5);
  // The near misses are shorter and longer than the real name, so a lookup that compared only a
  // prefix would be caught either way.
  EXPECT_EQ(rs.fieldIndex("Party"), -1);
  EXPECT_EQ(rs.fieldIndex("Party_Names"), -1);
  EXPECT_EQ(rs.fieldIndex(QLatin1StringView("Party_NAME")), 5);
  EXPECT_EQ(rs.fieldIndex(QLatin1StringView("Party_Nam")), -1);
  EXPECT_EQ(rs.Fields(QStringLiteral("loan_sno")).toInt(), 7);
  EXPECT_EQ(rs.Fields("LOAN_SNO").toInt(), 7);
  EXPECT_EQ(rs.Fields("Loan_Sno").name(), "Loan_Sno");
  EXPECT_EQ(rs.Fields(3).type(), FieldType::Money);
  EXPECT_THROW(rs.Fields("Nothing"), RecordsetError);
  EXPECT_THROW(rs.Fields(7), RecordsetError);
  EXPECT_THROW(rs.Fields(-1), RecordsetError);
}

TEST(Recordset, ReadsEveryKindTyped) {
  Recordset rs = everyKind();
  EXPECT_EQ(rs.Fields("Loan_Sno").toInt(), 7);
  EXPECT_EQ(rs.Fields("Big").toInt64(), 5000000000);
  EXPECT_TRUE(rs.Fields("Live").toBool());
  EXPECT_EQ(rs.Fields("Loan_Amount").toMoney(), money("12.5"));
  // Text from an amount carries four decimals, although the amount itself equals 12.5.
  EXPECT_EQ(rs.Fields("Loan_Amount").toText(), "12.5000");
  EXPECT_DOUBLE_EQ(rs.Fields("Rate").toDouble(), 2.5);
  EXPECT_EQ(rs.Fields("Party_Name").toText(), "Ravi");
  EXPECT_EQ(rs.Fields("Photo").value().toByteArray(), QByteArray("\x01\x02", 2));
  EXPECT_EQ(rs.Fields("Loan_Amount").value().value<Money>(), money("12.5"));
  EXPECT_EQ(rs.Fields("Loan_Sno").value(), QVariant(7));
  EXPECT_FALSE(rs.Fields("Loan_Sno").isNull());
}

TEST(Recordset, NullReadsAsZeroFalseOrEmpty) {
  Recordset rs = everyKind();
  rs.MoveNext();
  for (int column = 0; column < rs.fieldCount(); ++column) {
    SCOPED_TRACE(rs.fieldInfo(column).name.toStdString());
    const db::Field field = rs.Fields(column);
    EXPECT_TRUE(field.isNull());
    // The invalid variant is what tells a null from a stored zero, since the typed reads below
    // give 0 for both.
    EXPECT_FALSE(field.value().isValid());
    EXPECT_EQ(field.toText(), QString());
    // Bytes columns are checked for null and empty text only; the numeric reads are left out for
    // them.
    if (field.type() == FieldType::Bytes) continue;
    EXPECT_EQ(field.toInt(), 0);
    EXPECT_EQ(field.toInt64(), 0);
    EXPECT_FALSE(field.toBool());
    EXPECT_EQ(field.toMoney(), Money());
    EXPECT_EQ(field.toDouble(), 0.0);
  }
}

TEST(Recordset, WholeNumbersFromAmountsRoundHalfAwayFromZero) {
  Recordset rs({{"Amount", FieldType::Money}, {"Rate", FieldType::Double}, {"Text", FieldType::Text}});
  // Each case is read from a Money, a Double and a Text column. 2.5 must give 3 and -0.5 must give
  // -1, where rounding half to even would give 2 and 0; 3.4999 must stay 3.
  const struct {
    const char* amount;
    double rate;
    int expected;
  } cases[] = {{"2.5", 2.5, 3}, {"-2.5", -2.5, -3}, {"3.4999", 3.4999, 3}, {"-0.5", -0.5, -1}, {"0.4", 0.4, 0}};
  for (const auto& c : cases) rs.appendRow({QString(c.amount), c.rate, QString(c.amount)});
  rs.MoveFirst();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(rs.Fields("Amount").toInt(), c.expected);
    EXPECT_EQ(rs.Fields("Rate").toInt(), c.expected);
    EXPECT_EQ(rs.Fields("Text").toInt(), c.expected);
    // After the fifth case this steps onto EOF, which is allowed once; only a further MoveNext()
    // would throw.
    rs.MoveNext();
  }
}

TEST(Recordset, ConvertsBetweenKindsWhereTheValueAllows) {
  Recordset rs = everyKind();
  rs.MoveLast();
  EXPECT_EQ(rs.Fields("Party_Name").toMoney(), money("12.5"));
  EXPECT_DOUBLE_EQ(rs.Fields("Party_Name").toDouble(), 12.5);
  EXPECT_EQ(rs.Fields("Loan_Sno").toMoney(), money("-3"));
  EXPECT_EQ(rs.Fields("Loan_Sno").toText(), "-3");
  EXPECT_FALSE(rs.Fields("Live").toBool());
  EXPECT_EQ(rs.Fields("Live").toInt(), 0);
  EXPECT_EQ(rs.Fields("Rate").toMoney(), money("-2.5"));
  EXPECT_EQ(rs.Fields("Loan_Amount").toText(), "-2.5000");
  // Any amount other than zero should read as true, so a negative one is used here.
  EXPECT_TRUE(rs.Fields("Loan_Amount").toBool());
  rs.MoveFirst();
  EXPECT_THROW(rs.Fields("Party_Name").toInt(), RecordsetError);    // "Ravi"
  EXPECT_THROW(rs.Fields("Party_Name").toMoney(), RecordsetError);
  EXPECT_THROW(rs.Fields("Big").toInt(), RecordsetError);           // beyond 32 bits
  EXPECT_EQ(rs.Fields("Live").toText(), "True");
}

TEST(Recordset, MoneyFieldKeepsAmountsExact) {
  Recordset rs({{"Amount", FieldType::Money}});
  // The raw value counts ten-thousandths, so this amount is 9223372036854775807, the largest
  // 64-bit integer. A detour through a double, with its 53 bits of precision, would lose the last
  // digits.
  rs.appendRow({QString("922337203685477.5807")});
  rs.appendRow({QString("0.1")});
  rs.appendRow({QString("1.00005")});  // a numeric with more places rounds half to even
  rs.appendRow({100});
  rs.MoveFirst();
  EXPECT_EQ(rs.Fields(0).toMoney().raw(), std::numeric_limits<std::int64_t>::max());
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(0).toMoney().raw(), 1000);
  rs.MoveNext();
  // 1.00005 lies midway between 1.0000 and 1.0001, and the even last digit wins. This differs from
  // toInt(), which rounds halves away from zero.
  EXPECT_EQ(rs.Fields(0).toText(), "1.0000");
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(0).toMoney(), money("100"));
}

TEST(Recordset, RefusesValuesThatDoNotFitAndKeepsNoHalfRow) {
  // Storing is stricter than reading: 2.5 is refused for an Int column, while toInt() on a Double
  // cell holding 2.5 gives 3.
  const struct {
    FieldType type;
    QVariant value;
  } cases[] = {
      {FieldType::Money, QString("12abc")},
      {FieldType::Money, 1.5},  // amounts never come through a double
      {FieldType::Int, QString("x")},
      {FieldType::Int, qint64(3000000000)},
      {FieldType::Int, 2.5},
      {FieldType::Bool, QString("maybe")},
      {FieldType::Double, QString("many")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString());
    // The bad value sits in the second column, so a first cell kept after the refusal would show
    // up as a leftover.
    Recordset rs({{"Name", FieldType::Text}, {"Value", c.type}});
    EXPECT_THROW(rs.appendRow({QString("first"), c.value}), RecordsetError);
    EXPECT_EQ(rs.rowCountUnfiltered(), 0);
    // A good row added after the refusal must become the first record; reading "first" here would
    // mean the failed row left its text behind.
    rs.appendRow({QString("second"), QVariant()});
    EXPECT_EQ(rs.Fields("Name").toText(), "second");
  }
  Recordset rs({{"A", FieldType::Int}, {"B", FieldType::Int}});
  // A row with too few values is refused, not filled up with nulls.
  EXPECT_THROW(rs.appendRow({1}), RecordsetError);
  EXPECT_EQ(rs.RecordCount(), 0);
}

TEST(Recordset, EmptySetIsAtBofAndEof) {
  Recordset rs({{"A", FieldType::Int}});
  EXPECT_EQ(rs.State(), Recordset::StateOpen);
  EXPECT_TRUE(rs.Bof());
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RecordCount(), 0);
  // Position 0 means there is no current record; real positions count from 1.
  EXPECT_EQ(rs.AbsolutePosition(), 0);
  // Jumping to either end of an empty set is allowed, whereas MoveNext() below throws because the
  // cursor is already at EOF.
  rs.MoveFirst();
  rs.MoveLast();
  EXPECT_TRUE(rs.Eof());
  EXPECT_THROW(rs.Fields("A").toInt(), RecordsetError);
  EXPECT_THROW(rs.MoveNext(), RecordsetError);
}

TEST(Recordset, CursorWalksBothWaysAndStopsAtTheEnds) {
  Recordset rs({{"N", FieldType::Int}});
  for (int n = 1; n <= 3; ++n) rs.appendRow({n});
  // Bof() means before the first record, not on it, so it is false here.
  EXPECT_FALSE(rs.Bof());
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  rs.MoveNext();
  rs.MoveNext();
  EXPECT_EQ(rs.Fields("N").toInt(), 3);
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.AbsolutePosition(), 0);
  EXPECT_THROW(rs.Fields("N").toInt(), RecordsetError);  // no current record at EOF
  EXPECT_THROW(rs.MoveNext(), RecordsetError);           // a loop that forgets EOF cannot run on
  // EOF is a place just past the last record, so one step back lands on record 3 again; BOF
  // mirrors this below.
  rs.MovePrevious();
  EXPECT_EQ(rs.Fields("N").toInt(), 3);
  rs.MoveFirst();
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_THROW(rs.Fields("N").value(), RecordsetError);
  EXPECT_THROW(rs.MovePrevious(), RecordsetError);
  rs.MoveNext();
  EXPECT_EQ(rs.Fields("N").toInt(), 1);
  rs.MoveLast();
  EXPECT_EQ(rs.AbsolutePosition(), 3);
  rs.setAbsolutePosition(2);
  EXPECT_EQ(rs.Fields("N").toInt(), 2);
  // With three records the settable positions are 1 to 3. AbsolutePosition() may report 0, but 0
  // cannot be set.
  EXPECT_THROW(rs.setAbsolutePosition(4), RecordsetError);
  EXPECT_THROW(rs.setAbsolutePosition(0), RecordsetError);
}

TEST(Recordset, FieldFollowsTheCurrentRecord) {
  Recordset rs({{"N", FieldType::Int}});
  rs.appendRow({1});
  rs.appendRow({2});
  // The field looks up its value when read, not when fetched: taken on the record holding 1, it
  // reads 2 after the move. Code that needs the old value must read it before moving.
  const db::Field n = rs.Fields("N");
  rs.MoveNext();
  EXPECT_EQ(n.toInt(), 2);
}

TEST(Recordset, EditsTheCurrentRecordInMemory) {
  Recordset rs({{"Name", FieldType::Text}, {"Amount", FieldType::Money}});
  rs.appendRow({QString("a"), QString("1")});
  rs.appendRow({QString("b"), QString("2")});
  rs.MoveLast();
  // The new text is longer than the old, so it cannot simply take the old one's room; the other
  // record is checked afterwards for damage.
  rs.setValue("name", QString("a much longer name than before"));
  rs.setValue("Amount", QVariant());
  EXPECT_EQ(rs.Fields("Name").toText(), "a much longer name than before");
  EXPECT_TRUE(rs.Fields("Amount").isNull());
  EXPECT_THROW(rs.setValue("Amount", QString("lots")), RecordsetError);
  rs.MoveFirst();
  EXPECT_EQ(rs.Fields("Name").toText(), "a");  // neighbours untouched
  EXPECT_THROW(rs.setValue("Nothing", 1), RecordsetError);
}

TEST(Recordset, HandsOverTheFollowingSetsInOrder) {
  auto first = std::make_unique<Recordset>(std::vector<db::FieldInfo>{{"A", FieldType::Int}});
  auto second = std::make_unique<Recordset>(std::vector<db::FieldInfo>{{"B", FieldType::Int}});
  auto third = std::make_unique<Recordset>(std::vector<db::FieldInfo>{{"C", FieldType::Int}});
  third->appendRow({3});
  // The chain is built from its tail, because setNext() takes ownership: once second has been
  // moved into first, the pointer is null and third could no longer be attached through it.
  second->setNext(std::move(third));
  first->setNext(std::move(second));
  first->setRecordsAffected(5);
  EXPECT_EQ(first->RecordsAffected(), 5);

  std::unique_ptr<Recordset> next = first->NextRecordset();
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->hasField("b"));
  first.reset();  // the following sets outlive the first
  std::unique_ptr<Recordset> last = next->NextRecordset();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Fields("C").toInt(), 3);
  // A null pointer marks the end of the chain.
  EXPECT_FALSE(last->NextRecordset());
}

TEST(Recordset, ClosedSetRefusesUse) {
  Recordset built = everyKind();
  built.Close();
  // A set that was never given columns must behave just like one that was closed.
  Recordset never;
  for (Recordset* rs : {&built, &never}) {
    EXPECT_EQ(rs->State(), Recordset::StateClosed);
    EXPECT_THROW(rs->RecordCount(), RecordsetError);
    EXPECT_THROW(rs->Eof(), RecordsetError);
    EXPECT_THROW(rs->MoveNext(), RecordsetError);
    EXPECT_THROW(rs->setSort("A"), RecordsetError);
    rs->Close();  // closing twice is harmless
  }
}

TEST(Recordset, CellsReadByVisibleRow) {
  Recordset rs = everyKind();
  // cell() counts rows from 0, unlike AbsolutePosition(), and ignores the cursor, which still
  // stands on the first record.
  EXPECT_EQ(rs.cell(2, 0), QVariant(-3));
  EXPECT_FALSE(rs.cell(1, 5).isValid());
  EXPECT_THROW(rs.cell(3, 0), RecordsetError);
  EXPECT_THROW(rs.cell(0, 9), RecordsetError);
}

TEST(Recordset, AReserveIsOnlyRoomRowsAndTextPastItAreStoredWhole) {
  Recordset rs({{"Loan_Sno", FieldType::Int}, {"Party_Name", FieldType::Text}});
  // The room asked for is far below what follows: one row for three, and 2 for a text column whose
  // first name has ten characters.
  rs.reserve(1, {0, 2});
  const std::vector<QString> names{QStringLiteral("Ravi Kumar"), QStringLiteral("யூனிகோட்"), QString()};
  for (int i = 0; i < 3; ++i) rs.appendRow({i, names[i]});
  // Reserving again on a filled set must keep the rows already stored.
  rs.reserve(100, {0, 1000});
  rs.appendRow({3, QStringLiteral("ünï")});
  ASSERT_EQ(rs.RecordCount(), 4);
  // The comparison is between QStrings, for which null and empty are equal, so the third name
  // passes as either.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rs.cell(i, 1).toString(), names[i]) << i;
  EXPECT_EQ(rs.cell(3, 1).toString(), QStringLiteral("ünï"));
  EXPECT_EQ(rs.cell(3, 0), QVariant(3));
}
