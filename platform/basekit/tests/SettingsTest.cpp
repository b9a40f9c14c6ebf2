#include <gtest/gtest.h>
#include <sys/stat.h>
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

// Permission bits of a path, 0 when it is missing.
unsigned modeOf(const QString& path) {
  struct stat info {};
  return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(Settings, TheFileIsItsOwnersOnlyAfterEveryWriteAndAFolderMadeForItToo) {
  TempHome home;
  const QString folder = home.file("made/here");
  qputenv("ZAVCOL_HOME", folder.toUtf8());
  const mode_t oldMask = umask(0);  // the most open mask a user could have
  const bool saved = clsSettings::SaveValue("ZavCol", "Server", "Password", "encoded");
  umask(oldMask);
  ASSERT_TRUE(saved);
  const QString file = folder + "/settings.ini";
  EXPECT_EQ(modeOf(home.file("made")), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(file), 0600u);

  // A file left open to others (an older version, a copy by hand) is closed by the next write.
  ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0644), 0);
  ASSERT_TRUE(clsSettings::SaveValue("ZavCol", "Server", "Name", "local"));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(clsSettings::GetValue("ZavCol", "Server", "Password"), "encoded");

  // A folder that was there already is left as its owner set it.
  ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0755), 0);
  ASSERT_TRUE(clsSettings::SaveValue("ZavCol", "Server", "Name", "other"));
  EXPECT_EQ(modeOf(folder), 0755u);
  EXPECT_EQ(modeOf(file), 0600u);
}

TEST(ProgramFolder, FollowsZavcolHome) {
  TempHome home;
  EXPECT_EQ(basekit::programFolder(), QDir::cleanPath(home.path()));
}

}  // namespace
