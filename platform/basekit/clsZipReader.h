#pragma once
// Unpacks a zip archive into a folder.
#include <QString>

class clsZipReader {
public:
  const QString& ZipFile() const { return zipFile_; }
  void setZipFile(const QString& path) { zipFile_ = path; }
  const QString& TargetFolder() const { return targetFolder_; }
  void setTargetFolder(const QString& folder) { targetFolder_ = folder; }
  // False keeps existing files and skips their entries.
  bool Overwrite() const { return overwrite_; }
  void setOverwrite(bool on) { overwrite_ = on; }
  const QString& ErrorText() const { return errorText_; }

  // Unpacks the entries whose names match include ("" = all) and not exclude ("" = none),
  // creating sub-folders. An entry whose path is absolute or leaves the target is refused
  // and nothing of it is written. 0 on success, else a non-zero code with ErrorText.
  int Unzip(const QString& include, const QString& exclude);

private:
  QString zipFile_;
  QString targetFolder_;
  bool overwrite_ = true;
  QString errorText_;
};
