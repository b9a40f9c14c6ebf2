/*
 * Checks the text and type number that db::Value produces for each kind of value, and how
 * db::DbError derives a number from its SQLSTATE. No server is needed: the tests build values and
 * errors in place and compare their accessors.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DbError.h"
#include "DbValue.h"

using db::Value;

TEST(DbValue, WireTextAndTypeAsTheServerReadsThem) {
  // Zero is libpq's unspecified type, so the null row names no type of its own.
  const struct {
    Value value;
    const char* wire;
    unsigned oid;
  } cases[] = {
      {Value::null(), "", 0},
      {Value::integer(std::numeric_limits<std::int32_t>::min()), "-2147483648", 23},
      {Value::day(45351), "45351", 23},
      {Value::smallInt(-32768), "-32768", 21},
      {Value::tinyInt(255), "255", 21},
      {Value::boolean(true), "true", 16},
      {Value::boolean(false), "false", 16},
      {Value::money(*core::Money::parse("-12.5")), "-12.5000", 1700},
      {Value::text(QString::fromUtf8("it's \\ ₹")), "it's \\ ₹", 25},
      {Value::single(0.1f), "0.1", 700},
      {Value::real(0.1), "0.1", 701},
      {Value::real(std::numeric_limits<double>::quiet_NaN()), "NaN", 701},
      {Value::real(-std::numeric_limits<double>::infinity()), "-Infinity", 701},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wire);
    EXPECT_EQ(c.value.wireText(), QByteArray(c.wire));
    EXPECT_EQ(c.value.typeOid(), c.oid);
  }
  EXPECT_TRUE(Value::null().isNull());
  // Null and empty text share the wire text "", so isNull() is what tells them apart.
  EXPECT_FALSE(Value::text("").isNull());
}

TEST(DbValue, TinyIntegerOutsideAByteOverflows) {
  EXPECT_EQ(Value::tinyInt(0).wireText(), "0");
  // 256 and -1 lie just outside 0 to 255. The wire type, 21, is a two-byte integer that would hold
  // both, so the range must be enforced when the value is made.
  EXPECT_THROW(Value::tinyInt(256), db::ValueOverflow);
  EXPECT_THROW(Value::tinyInt(-1), db::ValueOverflow);
}

TEST(DbError, RefusalsOfOurProceduresAreNumber50000) {
  EXPECT_EQ(db::DbError("Having Loan..", "P0001").number(), 50000);
  EXPECT_EQ(db::DbError("duplicate key", "23505").number(), -1);
  EXPECT_EQ(db::DbError("could not connect").number(), -1);
  const db::DbError error("Having Loan..", "P0001", "detail");
  EXPECT_EQ(error.message(), "Having Loan..");
  EXPECT_STREQ(error.what(), "Having Loan..");
}
