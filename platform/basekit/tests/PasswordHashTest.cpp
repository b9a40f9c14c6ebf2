// The stored form of the program's own passwords: one-way, salted, checked as the login
// normalises a typed password; and the passwords earlier versions kept in a shifted form.
#include <gtest/gtest.h>
#include "clsUtility.h"
#include "password_hash.h"

namespace {

TEST(PasswordHash, StoredOneWayAndCheckedAsTheLoginNormalisesIt) {
  const QString stored = basekit::storedPasswordOf(QStringLiteral(" Se-cret 7 "));
  EXPECT_TRUE(basekit::isPasswordHash(stored));
  EXPECT_FALSE(stored.contains(QStringLiteral("SE-CRET"), Qt::CaseInsensitive));
  EXPECT_NE(basekit::storedPasswordOf(QStringLiteral(" Se-cret 7 ")), stored);  // salted: never the same twice
  const struct {
    const char* typed;
    bool matches;
  } cases[] = {
      {"se-cret 7", true}, {"SE-CRET 7   ", true}, {"Se-cret7", false}, {"Se-cret 7 x", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(basekit::passwordMatches(stored, QString::fromUtf8(c.typed)), c.matches) << c.typed;

  const QString tamil = basekit::storedPasswordOf(QStringLiteral("கடவுச் சொல்"));
  EXPECT_TRUE(basekit::passwordMatches(tamil, QStringLiteral("கடவுச் சொல்")));
  EXPECT_FALSE(basekit::passwordMatches(tamil, QStringLiteral("கடவுச்சொல்")));

  // A blank password is stored as none, and nothing matches none or a text that is no hash.
  EXPECT_EQ(basekit::storedPasswordOf(QStringLiteral("   ")), QString());
  EXPECT_FALSE(basekit::passwordMatches(QString(), QString()));
  EXPECT_FALSE(basekit::passwordMatches(QStringLiteral("SECRET"), QStringLiteral("secret")));
}

TEST(PasswordHash, AShiftedPasswordOfAnEarlierVersionBecomesAHashOnce) {
  const QString shifted = clsUtility::EncodePassword(QStringLiteral("c1pass"));
  const QString hashed = basekit::storedFromOldEncoding(shifted);
  EXPECT_TRUE(basekit::isPasswordHash(hashed));
  EXPECT_TRUE(basekit::passwordMatches(hashed, QStringLiteral("C1PASS")));
  EXPECT_EQ(basekit::storedFromOldEncoding(hashed), hashed);
  EXPECT_EQ(basekit::storedFromOldEncoding(QString()), QString());
}

TEST(PasswordHash, TheProgramsOwnCostIsCheckedAsWell) {
  basekit::setPasswordHashCost(basekit::HashCost::Interactive);
  const QString stored = basekit::storedPasswordOf(QStringLiteral("pw"));
  basekit::setPasswordHashCost(basekit::HashCost::Minimum);
  EXPECT_TRUE(stored.contains(QStringLiteral("m=65536"))) << stored.toStdString();  // 64 MB a try
  EXPECT_TRUE(basekit::passwordMatches(stored, QStringLiteral("PW")));
}

}  // namespace
