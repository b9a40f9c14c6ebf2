#pragma once
// Packs the files of one folder into a zip archive.
#include <QString>
#include <QStringList>

class clsZipWriter {
public:
  const QString& ZipFile() const { return zipFile_; }
  void setZipFile(const QString& path) { zipFile_ = path; }
  // False stores bare file names.
  bool StoreFolders() const { return storeFolders_; }
  void setStoreFolders(bool on) { storeFolders_ = on; }
  const QString& ErrorText() const { return errorText_; }

  // Queues the files of one folder matching the pattern ("folder/*.*"), leaving out those
  // matching exclude ("" = none). The archive itself is never added.
  void AddFiles(const QString& pattern, const QString& exclude);
  // Writes the archive (through a temporary file renamed over it); 0 on success, else a
  // non-zero code with ErrorText.
  int Zip();

private:
  struct Queued {
    QString pattern;
    QString exclude;
  };
  QString zipFile_;
  bool storeFolders_ = true;
  QString errorText_;
  QList<Queued> queued_;
};
