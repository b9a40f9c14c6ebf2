/*
 * Checks the wildcard matcher and the helpers that delete files, make folders and test for files.
 * The tests that touch the disk each work in a QTemporaryDir, which removes itself at the end of
 * the test, so the deletions stay inside it.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "clsUtility.h"
#include "wildcard.h"

namespace {

// Opening for writing creates the file empty. A failed ASSERT leaves only this function, so the
// calling test runs on.
void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Hidden files are listed too, so an empty result means no file is left. Sorting by name gives the
// fixed order the comparisons need.
QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(Wildcards, MatchWithoutCaseAndStarDotStarMatchesEverything) {
  // "*.za*" needs a real dot, so "zav" fails, yet "*.*" also takes names without one. Each "?"
  // stands for exactly one character, and "+" and brackets are plain text.
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.za*", "Col_09_001.Zav", true}, {"*.za*", "Backup.ZAI", true}, {"*.za*", "notes.txt", false},
      {"*.za*", "zav", false},           {"*.*", "README", true},       {"*.*", ".hidden", true},
      {"Col_??_001.*", "col_09_001.zav", true}, {"Col_??_001.*", "col_9_001.zav", false},
      {"a+b(1).txt", "A+B(1).TXT", true}, {"*.txt", "a.txt.bak", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(basekit::wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(DeleteFiles, RemovesOnlyMatchingFilesOfOneFolder) {
  QTemporaryDir dir;
  for (const char* name : {"A.Zav", "B.ZAI", "c.za", "keep.txt", "README"}) touch(dir.filePath(name));
  // The folder's own name fits "*.za*", so this shows that a matching folder is left alone.
  ASSERT_TRUE(QDir(dir.path()).mkpath("sub.zav"));
  touch(dir.filePath("sub.zav/inner.zav"));

  EXPECT_TRUE(clsUtility::DeleteFiles(dir.path() + "/*.za*"));
  EXPECT_EQ(filesIn(dir.path()), (QStringList{"README", "keep.txt"}));
  EXPECT_TRUE(QFile::exists(dir.filePath("sub.zav/inner.zav")));  // no folders, no recursion

  EXPECT_TRUE(clsUtility::DeleteFiles(dir.filePath("README")));
  EXPECT_EQ(filesIn(dir.path()), QStringList{"keep.txt"});
  EXPECT_TRUE(clsUtility::DeleteFiles(dir.filePath("gone.txt")));  // nothing to delete
  // A backslash also separates the folder from the pattern.
  EXPECT_TRUE(clsUtility::DeleteFiles(dir.path() + "\\*.*"));
  EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

TEST(DeleteFiles, RefusesPatternsWithoutAFolderOrWithWildcardsInIt) {
  QTemporaryDir dir;
  touch(dir.filePath("a.zav"));
  EXPECT_FALSE(clsUtility::DeleteFiles("*.zav"));
  EXPECT_FALSE(clsUtility::DeleteFiles(dir.path() + "/*/a.zav"));
  EXPECT_FALSE(clsUtility::DeleteFiles(dir.path() + "/"));
  EXPECT_FALSE(clsUtility::DeleteFiles(dir.path()));  // a folder is never deleted
  EXPECT_TRUE(QFile::exists(dir.filePath("a.zav")));
}

TEST(Folders, MakeFolderAndWithBackslash) {
  QTemporaryDir dir;
  EXPECT_TRUE(clsUtility::MakeFolder(dir.filePath("a/b/c")));
  EXPECT_TRUE(QFileInfo(dir.filePath("a/b/c")).isDir());
  EXPECT_TRUE(clsUtility::MakeFolder(dir.filePath("a/b/c")));  // already there
  EXPECT_FALSE(clsUtility::MakeFolder(""));
  touch(dir.filePath("file"));
  EXPECT_FALSE(clsUtility::MakeFolder(dir.filePath("file")));

  // Empty stays empty; adding a slash would turn it into the root folder.
  EXPECT_EQ(clsUtility::WithBackslash(""), "");
  EXPECT_EQ(clsUtility::WithBackslash("/data"), "/data/");
  EXPECT_EQ(clsUtility::WithBackslash("/data/"), "/data/");
  EXPECT_EQ(clsUtility::WithBackslash("C:\\data\\"), "C:\\data\\");

  EXPECT_TRUE(clsUtility::FileExists(dir.filePath("file")));
  // A folder does not count as a file, even though the path exists.
  EXPECT_FALSE(clsUtility::FileExists(dir.filePath("a")));
  EXPECT_FALSE(clsUtility::FileExists(""));
}

}  // namespace
