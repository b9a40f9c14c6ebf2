#pragma once
// The machine's side of a simulator folder, for the tests: a scratch folder named by
// ZAVCOL_BATCHLINK_SIM while the object lives, receipts written as the machine keeps them,
// masters and the operation log read back field by field.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <random>
#include "batch_receipts.h"

namespace batchlink::testing {

class SimFolder {
 public:
  SimFolder();
  ~SimFolder();
  SimFolder(const SimFolder&) = delete;
  SimFolder& operator=(const SimFolder&) = delete;

  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

  void writeReceipts(const QList<clsBatchReceipt>& receipts);
  void writeRaw(const QString& name, const QByteArray& bytes);
  QByteArray readRaw(const QString& name) const;
  // Fields of each line of masters/<name>.
  QList<QStringList> master(const QString& name) const;
  bool hasMaster(const QString& name) const;
  QStringList operations() const;
  void failOn(const QString& operation, const QString& text = QString());
  void switchOff();

 private:
  QTemporaryDir dir_;
  QByteArray previousEnv_;
  bool hadEnv_ = false;
};

// A receipt of the given loan and amount, taken at 10:30 on the given day by the agent.
clsBatchReceipt receipt(const QString& bill, const QString& loanKey, qint64 collected, qint32 agent,
                        QDate day = QDate(2026, 6, 1));

// The receipt store's bytes damaged from the generator: flipped bytes, lines cut short, fields
// added and dropped, huge and odd numbers, lone CR and LF, empty lines, a 1 MB line, the file
// cut anywhere, controls and non-Latin bytes; one to three of them.
QByteArray damagedStore(QByteArray bytes, std::mt19937& rng);

}  // namespace batchlink::testing
