#pragma once
// The export object: masters and vouchers are added to its four collections, then Export
// writes them as the package's import file. The file is written through a save file, so it
// appears only once complete and a failed write leaves nothing at the path.
#include <QObject>
#include <QString>
#include "tally_collections.h"

class clsTallyExport : public QObject {
  Q_OBJECT

public:
  enum Kind { MastersFile = 0, VouchersFile = 1 };

  explicit clsTallyExport(QObject* parent = nullptr) : QObject(parent) {}

  clsTallyGroups& Groups() { return groups_; }
  clsTallyLedgers& Ledgers() { return ledgers_; }
  clsTallyVchTypes& VchTypes() { return vchTypes_; }
  clsTallyVouchers& Vouchers() { return vouchers_; }
  // A line for the reader of the files, written as a comment at the head of each (what the
  // export holds); none when empty.
  void setNote(const QString& note) { note_ = note; }

  // Kind 0 writes the groups, ledgers and voucher types added so far, kind 1 the vouchers.
  // Empty on success, else the reason: "Unable to write " + path + ": " + the system's text,
  // or "Unknown export kind..".
  QString Export(int kind, const QString& path);

signals:
  // After each record written: written / total x 100 and the record's name (a voucher's type
  // and number); once more with 100 when the file is complete, also when it holds no record.
  void OnExport(double percent, QString detail);

private:
  clsTallyGroups groups_;
  clsTallyLedgers ledgers_;
  clsTallyVchTypes vchTypes_;
  clsTallyVouchers vouchers_;
  QString note_;
};
