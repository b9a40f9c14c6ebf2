#include <gtest/gtest.h>

#include <memory>
#include <QDate>
#include "DayNumber.h"
#include "GeneralSchemaDatabase.h"
#include "clsUtility.h"
#include "match_key.h"

using schematest::GeneralSchemaDatabase;

namespace {

class GeneralFunctions : public ::testing::Test {
protected:
  static void SetUpTestSuite() { database = std::make_unique<GeneralSchemaDatabase>(); }
  static void TearDownTestSuite() { database.reset(); }

  static int dayFunction(const char* function, int day) {
    return database->query(QStringLiteral("SELECT %1($1)").arg(function), {db::Value::integer(day)})
        .cell(0, 0)
        .toInt();
  }
  static QString mtrim(const QVariant& text) {
    const db::Value value =
        text.isNull() ? db::Value::null() : db::Value::text(text.toString());
    const db::Recordset result = database->query("SELECT Udf_MTrim($1), Udf_MTrim($1) IS NULL", {value});
    EXPECT_FALSE(result.cell(0, 1).toBool()) << "a match name is never null";
    return result.cell(0, 0).toString();
  }

  static std::unique_ptr<GeneralSchemaDatabase> database;
};

std::unique_ptr<GeneralSchemaDatabase> GeneralFunctions::database;

// Day numbers before day 0 occur here too (the month and year around 30 December 1899).
int day(int year, int month, int dayOfMonth) {
  return static_cast<int>(core::dayNumberEpoch().daysTo(QDate(year, month, dayOfMonth)));
}

TEST_F(GeneralFunctions, MonthBounds) {
  struct Case {
    int date, first, last;
  };
  const Case cases[] = {
      {day(2024, 2, 15), day(2024, 2, 1), day(2024, 2, 29)},   // leap year
      {day(2023, 2, 1), day(2023, 2, 1), day(2023, 2, 28)},
      {day(2000, 2, 29), day(2000, 2, 1), day(2000, 2, 29)},   // leap century
      {day(1900, 2, 10), day(1900, 2, 1), day(1900, 2, 28)},   // not a leap year
      {day(2024, 1, 31), day(2024, 1, 1), day(2024, 1, 31)},   // the last day gives itself
      {day(2023, 12, 31), day(2023, 12, 1), day(2023, 12, 31)},
      {0, -29, 1},                                             // 30 December 1899
      {99999, day(2173, 10, 1), day(2173, 10, 31)},            // the open end of a period
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(dayFunction("Udf_GetMonthFirstDt", c.date), c.first);
    EXPECT_EQ(dayFunction("Udf_GetMonthLastDt", c.date), c.last);
  }
}

TEST_F(GeneralFunctions, FinancialYearBounds) {
  struct Case {
    int date, from, to;
  };
  const Case cases[] = {
      {day(2024, 3, 31), day(2023, 4, 1), day(2024, 3, 31)},
      {day(2024, 4, 1), day(2024, 4, 1), day(2025, 3, 31)},
      {day(2024, 1, 1), day(2023, 4, 1), day(2024, 3, 31)},
      {day(2024, 2, 29), day(2023, 4, 1), day(2024, 3, 31)},
      {day(2023, 12, 31), day(2023, 4, 1), day(2024, 3, 31)},
      {0, day(1899, 4, 1), day(1900, 3, 31)},
      {99999, day(2173, 4, 1), day(2174, 3, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(dayFunction("Udf_GetYearFromDt", c.date), c.from);
    EXPECT_EQ(dayFunction("Udf_GetYearToDt", c.date), c.to);
  }
}

TEST_F(GeneralFunctions, MatchName) {
  const struct {
    QVariant text;
    QString key;
  } cases[] = {
      {"Main Branch-2", "MAINBRANCH2"},
      {"Interest Income A/c", "INTERESTINCOMEAC"},
      {"  Ravi  Kumar ", "RAVIKUMAR"},
      {"Café Noël 9", "CAFÉNOËL9"},
      {"... - ,,", ""},
      {"éàüß", "ÉÀÜSS"},                                        // full upper case: ß is SS
      {"மதுரை கிழக்கு 1", "மதுரைகிழக்கு1"},                     // vowel signs and virama are marks
      {"Mani முருகன்", "MANIமுருகன்"},
      {"राम लाल", "रामलाल"},
      {"Иван-Петров", "ИВАНПЕТРОВ"},
      {QString::fromUtf8("Mu\xCC\x88ller"), "MÜLLER"},            // NFD input keys as NFC
      {QString::fromUtf8("\xEF\xAC\x81x"), "FIX"},                // a ligature's capitals
      {"௧௨ ১২ ١٢", "௧௨১২١٢"},                                  // digits of other scripts
      {QString::fromUtf8("\xE0\xAE\x95\xE0\xAF\x86\xE0\xAE\xBE"), "கொ"},  // two vowel signs compose
      {"", ""},
      {QVariant(), ""},
      {QString(499, 'a') + "b" + QString(100, 'c'), QString(499, 'A') + "B"},  // first 500 count
      {QString(499, 'a') + "மு" + "c", QString(499, 'A') + "ம"},  // counted in code points
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toString().left(30).toStdString());
    EXPECT_EQ(mtrim(c.text), c.key);
    if (!c.text.isNull()) {
      EXPECT_EQ(clsUtility::KeyText(c.text.toString()), c.key);
    }
  }
}

// The program computes match names in C++ and the server in SQL; duplicate tests and the login
// compare the two, so they must agree on every character, alone and behind a letter with a mark
// to compose with. A character newer than the server's Unicode tables that composes, reorders or
// changes case (Kawi and Nag Mundari marks under PostgreSQL 15) has no key on the server: the
// program's is stored for it.
TEST_F(GeneralFunctions, MatchNameAgreesWithTheProgramsKeyTextOnEveryCodePoint) {
  const db::Recordset keys = database->query(
      "SELECT c, Udf_MTrim(chr(c)), Udf_MTrim('e' || chr(c) || chr(769)) FROM generate_series(1, 1114111) c "
      "WHERE c NOT BETWEEN 55296 AND 57343 ORDER BY c");
  int mismatches = 0;
  for (int row = 0; row < keys.RecordCount() && mismatches < 20; ++row) {
    const char32_t c = char32_t(keys.cell(row, 0).toInt());
    const QString alone = QString::fromUcs4(&c, 1);
    const QString composed = QStringLiteral("e") + alone + QChar(0x0301);
    for (const auto& [name, column] : {std::pair{alone, 1}, {composed, 2}}) {
      const QVariant server = keys.cell(row, column);
      const bool needsProgram = basekit::keyNeedsTheProgram(name);
      if (needsProgram ? server.isNull() : !server.isNull() && server.toString() == clsUtility::KeyText(name)) continue;
      ++mismatches;
      ADD_FAILURE() << "U+" << QString::number(uint(c), 16).toStdString() << (column == 2 ? " composed" : "")
                    << ": server " << (server.isNull() ? "null" : server.toString().toStdString()) << ", program "
                    << clsUtility::KeyText(name).toStdString();
    }
  }
}

// A mark newer than the server's Unicode 14 tables composes and reorders only in the program:
// the server answers null rather than another key. A newer letter that does neither it keys.
TEST_F(GeneralFunctions, ANameOnlyTheProgramCanKeyHasNoServerKey) {
  const QString cyrillicMark = QString::fromUcs4(U"\U0001E08F");  // Unicode 15, combining class 230
  const QString kawiLetter = QString::fromUcs4(U"\U00011F04");    // Unicode 15, no mark, no case
  const struct {
    QString name;
    bool serverKeys;
  } cases[] = {
      {QStringLiteral("Ravi") + cyrillicMark, false},
      {QStringLiteral("e") + cyrillicMark + QChar(0x0301), false},
      {QStringLiteral("Ravi ") + kawiLetter, true},
      {QString(500, u'a') + cyrillicMark, true},  // beyond the 500 code points that count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.right(3).toStdString());
    EXPECT_EQ(basekit::keyNeedsTheProgram(c.name), !c.serverKeys);
    const QVariant server = database->query("SELECT Udf_MTrim($1)", {db::Value::text(c.name)}).cell(0, 0);
    EXPECT_EQ(server.isNull(), !c.serverKeys);
    if (c.serverKeys) {
      EXPECT_EQ(server.toString(), clsUtility::KeyText(c.name));
    }
  }
}

TEST_F(GeneralFunctions, MatchNameAgreesWithTheProgramsKeyText) {
  const QString names[] = {"Main", "Branch No. 7", "Sri Lakshmi Finance (P) Ltd.", "a&b<c>\"d\"",
                           "Interest Income A/c", "Ünal Çelik", "Tamil தமிழ் 2", "tab\there",
                           "new\nline", "0042", "", "   ", "ÀÉÎÕÜ", "x_y-z+1", "ΐ ǰ ŉ",
                           QString::fromUtf8("\xE0\xAE\x95\xE0\xAF\x8A"),   // க + ொ, one vowel sign
                           QString::fromUtf8("\xE0\xAE\x95\xE0\xAF\x86\xE0\xAE\xBE"),  // the same in two
                           "İstanbul ı", "Ǆemal ǅ"};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(mtrim(name), clsUtility::KeyText(name));
  }
}

TEST_F(GeneralFunctions, PreFill) {
  const struct {
    QVariant input;
    int digits;
    QVariant result;
  } cases[] = {
      {7, 3, "007"},
      {4500, 3, "4500"},       // never cut
      {45, 2, "45"},
      {5, 12, "0000000005"},   // never more than nine zeros
      {0, 1, "0"},
      {-5, 3, "0-5"},          // the sign counts as a character
      {QVariant(), 3, QVariant()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input.toString().toStdString());
    const db::Value input = c.input.isNull() ? db::Value::null() : db::Value::integer(c.input.toInt());
    const QVariant result =
        database->query("SELECT Udf_PreFill($1, $2)", {input, db::Value::integer(c.digits)}).cell(0, 0);
    EXPECT_EQ(result.isNull(), c.result.isNull());
    EXPECT_EQ(result.toString(), c.result.toString());
  }
}

}  // namespace
