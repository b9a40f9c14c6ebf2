/*
 * Packs and unpacks real archives in temporary folders to check clsZipWriter and clsZipReader,
 * calling libzip directly where a second view is needed. entriesOf lists what the writer stored,
 * and craftArchive makes archives whose entry names the test chooses. Each test sets the paths and
 * options first, then calls Zip or Unzip. It judges by the return code, where 0 is success, and by
 * ErrorText, the entry list or the files on disk.
 */
#include <gtest/gtest.h>
#include <zip.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "clsZipReader.h"
#include "clsZipWriter.h"

namespace {

// A failed ASSERT ends only this helper, so the calling test carries on without the file.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// The marker tells a file that cannot be opened from an empty one, so a comparison fails with a
// readable value.
QByteArray read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sorted, so that tests can compare whole lists whatever order the entries were added in. An
// archive that cannot be opened gives one marker entry, not an empty list.
QStringList entriesOf(const QString& archivePath) {
  QStringList names;
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code);
  if (!archive) return {"<cannot open>"};
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    names << QString::fromUtf8(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
  // Nothing was changed, so the archive is closed without writing.
  zip_discard(archive);
  names.sort();
  return names;
}

// An archive holding entries with the given names, written with libzip directly.
void craftArchive(const QString& path, const QStringList& names) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const QString& name : names) {
    // Static because zip_source_buffer does not copy the bytes: libzip reads them in zip_close,
    // after the loop has ended.
    static const char data[] = "payload";
    // The terminating zero is left out, which makes 7 bytes; the last argument 0 keeps libzip from
    // freeing the array.
    zip_source_t* source = zip_source_buffer(archive, data, sizeof data - 1, 0);
    ASSERT_GE(zip_file_add(archive, name.toUtf8().constData(), source, 0), 0) << name.toStdString();
  }
  // The file is written only here, so a bad entry may show up at this point.
  ASSERT_EQ(zip_close(archive), 0);
}

TEST(Zip, PacksEveryFileOfTheFolderAndUnpacksThemUnchanged) {
  QTemporaryDir source, target;
  QByteArray binary;
  // The cast keeps the low byte, and as 7 is odd every byte value turns up, zero included. At
  // 70000 bytes the file is also longer than 65536.
  for (int i = 0; i < 70000; ++i) binary.append(char(i * 7));
  write(source.filePath("col_09_001.Zav"), binary);
  write(source.filePath("col_09_001.Zai"), "1  Main\tcol_09_001\n");
  write(source.filePath("README"), "no dot in this name");

  clsZipWriter writer;
  // The archive lies in the very folder being packed, so the writer has to leave it out.
  writer.setZipFile(source.filePath("ZavBackup.Zip"));
  writer.setStoreFolders(false);
  writer.AddFiles(source.path() + "/*.*", "");
  ASSERT_EQ(writer.Zip(), 0) << writer.ErrorText().toStdString();
  EXPECT_EQ(entriesOf(source.filePath("ZavBackup.Zip")),
            (QStringList{"README", "col_09_001.Zai", "col_09_001.Zav"}));

  // Packing again over the earlier archive replaces it; it never holds itself.
  write(source.filePath("extra.txt"), "x");
  // AddFiles is not called again: extra.txt can only appear if Zip reads the folder anew for the
  // pattern it was given.
  ASSERT_EQ(writer.Zip(), 0);
  EXPECT_EQ(entriesOf(source.filePath("ZavBackup.Zip")),
            (QStringList{"README", "col_09_001.Zai", "col_09_001.Zav", "extra.txt"}));

  clsZipReader reader;
  reader.setZipFile(source.filePath("ZavBackup.Zip"));
  reader.setTargetFolder(target.path());
  ASSERT_EQ(reader.Unzip("", ""), 0) << reader.ErrorText().toStdString();
  EXPECT_EQ(read(target.filePath("col_09_001.Zav")), binary);
  EXPECT_EQ(read(target.filePath("README")), "no dot in this name");
}

TEST(Zip, ExcludeAndIncludePatternsFilterFiles) {
  QTemporaryDir source, target;
  write(source.filePath("a.zav"), "a");
  write(source.filePath("b.log"), "b");
  clsZipWriter writer;
  writer.setZipFile(source.filePath("set.zip"));
  writer.setStoreFolders(false);
  // The upper-case pattern has to exclude b.log, so case must not count.
  writer.AddFiles(source.path() + "/*.*", "*.LOG");
  ASSERT_EQ(writer.Zip(), 0);
  EXPECT_EQ(entriesOf(source.filePath("set.zip")), QStringList{"a.zav"});

  clsZipReader reader;
  reader.setZipFile(source.filePath("set.zip"));
  reader.setTargetFolder(target.path());
  // The first argument selects entries. None matches here, and that is still a success.
  ASSERT_EQ(reader.Unzip("*.txt", ""), 0);
  EXPECT_FALSE(QFile::exists(target.filePath("a.zav")));
}

TEST(Zip, OverwriteFalseKeepsExistingFiles) {
  QTemporaryDir dir, target;
  write(dir.filePath("x.zav"), "new");
  clsZipWriter writer;
  writer.setZipFile(dir.filePath("set.zip"));
  writer.setStoreFolders(false);
  writer.AddFiles(dir.path() + "/*.zav", "");
  ASSERT_EQ(writer.Zip(), 0);

  write(target.filePath("x.zav"), "old");
  clsZipReader reader;
  reader.setZipFile(dir.filePath("set.zip"));
  reader.setTargetFolder(target.path());
  reader.setOverwrite(false);
  // Skipping a file that exists is no error, so the result is 0 although nothing is written.
  ASSERT_EQ(reader.Unzip("", ""), 0);
  EXPECT_EQ(read(target.filePath("x.zav")), "old");
  reader.setOverwrite(true);
  ASSERT_EQ(reader.Unzip("", ""), 0);
  EXPECT_EQ(read(target.filePath("x.zav")), "new");
}

TEST(Zip, EntriesLeavingTheTargetAreRefusedAndReported) {
  QTemporaryDir dir;
  const QString target = dir.filePath("target");
  // The process id keeps runs on the same machine from meeting at this absolute path.
  const QString outside = "/tmp/zavcol_zip_escape_" + QString::number(QCoreApplication::applicationPid());
  // In the last name the first ".." cancels sub and the second climbs out of the target, so a
  // check of the name's start alone would miss it.
  craftArchive(dir.filePath("evil.zip"), {"../escaped.txt", outside, "sub/ok.txt", "sub/../../up.txt"});

  clsZipReader reader;
  reader.setZipFile(dir.filePath("evil.zip"));
  reader.setTargetFolder(target);
  EXPECT_NE(reader.Unzip("", ""), 0);
  EXPECT_TRUE(reader.ErrorText().contains("../escaped.txt"));
  // Refused entries do not stop the others: this one follows two of them and is unpacked, into
  // folders the test never made.
  EXPECT_EQ(read(target + "/sub/ok.txt"), "payload");
  EXPECT_FALSE(QFile::exists(dir.filePath("escaped.txt")));
  EXPECT_FALSE(QFile::exists(dir.filePath("up.txt")));
  EXPECT_FALSE(QFile::exists(outside));
}

TEST(Zip, FailuresGiveNonZeroWithErrorText) {
  QTemporaryDir dir;
  write(dir.filePath("plain"), "a file, not a folder");
  write(dir.filePath("a.zav"), "a");

  clsZipWriter writer;
  writer.setZipFile(dir.filePath("plain/set.zip"));  // its folder is a file
  writer.AddFiles(dir.path() + "/*.zav", "");
  EXPECT_NE(writer.Zip(), 0);
  EXPECT_FALSE(writer.ErrorText().isEmpty());

  clsZipReader reader;
  reader.setZipFile(dir.filePath("missing.zip"));
  reader.setTargetFolder(dir.path());
  EXPECT_NE(reader.Unzip("", ""), 0);
  EXPECT_FALSE(reader.ErrorText().isEmpty());

  reader.setZipFile(dir.filePath("plain"));  // not an archive
  EXPECT_NE(reader.Unzip("", ""), 0);
  EXPECT_FALSE(reader.ErrorText().isEmpty());

  // A readable archive, so that only the target can make the last call fail.
  craftArchive(dir.filePath("good.zip"), {"a.zav"});
  reader.setZipFile(dir.filePath("good.zip"));
  reader.setTargetFolder(dir.filePath("plain/target"));  // a target that cannot be made
  EXPECT_NE(reader.Unzip("", ""), 0);
  EXPECT_FALSE(reader.ErrorText().isEmpty());
}

}  // namespace
