#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include "TempHome.h"
#include "clsSettings.h"
#include "program_folder.h"

namespace {

TEST(Settings, ValuesRoundTripAsText) {
  TempHome home;
  EXPECT_TRUE(clsSettings::SaveValue("ZavCol", "frmLoan_Cre", "LoanType", 3));
  EXPECT_TRUE(clsSettings::SaveValue("ZavCol", "frmLoan_Cre", "Title", "Loan / Entry \\ 2"));
  bool ok = false;
  EXPECT_TRUE(clsSettings::SaveValue("ZavCol", "Main", "ShowPhoto", true, ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "frmLoan_Cre", "LoanType", 1), "3");
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "frmLoan_Cre", "Title"), "Loan / Entry \\ 2");
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "Main", "ShowPhoto"), "True");
  EXPECT_TRUE(QFile::exists(home.file("settings.ini")));
}

TEST(Settings, AnyTextComesBackExactly) {
  TempHome home;
  // Texts the store's own syntax could take for lists, variants, comments or padding.
  const QStringList values = {"", "1200,900,450", "a, b", "@Variant(x)", "@@", "  padded  ", "line1\nline2",
                              "semi;colon", "quote\"s", "#hash", "=", "back\\slash", QString::fromUtf8("தமிழ் é")};
  for (int i = 0; i < values.size(); ++i)
    ASSERT_TRUE(clsSettings::SaveValue("ZavCol", "Values", QString::number(i), values[i]));
  for (int i = 0; i < values.size(); ++i)
    EXPECT_EQ(clsSettings::GetValue("ZavCol", "Values", QString::number(i), "missing"), values[i])
        << values[i].toStdString();
}

TEST(Settings, MissingKeyGivesTheDefaultAsText) {
  TempHome home;
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "Nowhere", "Count", 12), "12");
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "Nowhere", "Flag", false), "False");
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "Nowhere", "Name"), "");
}

TEST(Settings, NamesWithSeparatorsAndCaseStayApart) {
  TempHome home;
  const QString upper = "ZavCol\\MsfSettings\\A/B Ltd";
  const QString lower = "ZavCol\\MsfSettings\\a/b ltd";
  ASSERT_TRUE(clsSettings::SaveValue("ZavCol\\ShowPhoto", upper, "Col 1", "1200"));
  ASSERT_TRUE(clsSettings::SaveValue("ZavCol\\ShowPhoto", lower, "Col 1", "900"));
  ASSERT_TRUE(clsSettings::SaveValue("ZavCol\\ShowPhoto", lower, "col 1", "450"));
  EXPECT_EQ(clsSettings::GetValue("ZavCol\\ShowPhoto", upper, "Col 1"), "1200");
  EXPECT_EQ(clsSettings::GetValue("ZavCol\\ShowPhoto", lower, "Col 1"), "900");
  EXPECT_EQ(clsSettings::GetValue("ZavCol\\ShowPhoto", lower, "col 1"), "450");
  // "A/B" must not read as a nested section "A" / "B".
  EXPECT_EQ(clsSettings::GetValue("ZavCol\\ShowPhoto", "ZavCol\\MsfSettings\\A", "B Ltd/Col 1"), "");
}

TEST(Settings, SaveOnAnUnwritableStoreIsFalse) {
  TempHome home;
  // The program folder sits below a plain file, so the store can never be written.
  QFile blocker(home.file("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("ZAVCOL_HOME", home.file("blocker/home").toUtf8());
  bool ok = true;
  EXPECT_FALSE(clsSettings::SaveValue("ZavCol", "S", "K", "v"));
  EXPECT_FALSE(clsSettings::SaveValue("ZavCol", "S", "K", "v", ok));
  EXPECT_FALSE(ok);
}

TEST(ProgramFolder, FollowsZavcolHome) {
  TempHome home;
  EXPECT_EQ(basekit::programFolder(), QDir::cleanPath(home.path()));
}

}  // namespace
