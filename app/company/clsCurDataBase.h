#pragma once
// Builds a company database: a new one, or a rebuild of an existing one to the current design
// that keeps its rows (a redesign through the upgrade copy). The three schema parts are laid
// down in a fixed order, each part's data upgrade for the old version running between its
// procedures and its keys.
//
// Everything but the creation of a new database is one transaction: a failure leaves an
// existing database as it was (a new one is dropped again) and Create answers false with the
// first error. The check for orphaned loan vouchers runs after the build has committed.
#include <functional>
#include <vector>
#include <QString>
#include <QStringList>
#include "unique_keys.h"

class clsCurDataBase {
public:
  // Each step of the build in the user's words, and how far the whole build is (0 to 100).
  struct Progress {
    QString step;
    int percent = 0;
  };
  using ProgressSink = std::function<void(const Progress&)>;

  // version: the design version before the build (the current one for a new database).
  // On success gCnnStr is the company database's connection string.
  bool Create(const QString& databaseName, bool redesign, int version,
              const ProgressSink& progress = {});

  // The loans' parts of a paisa an earlier version left are settled in the loans' data upgrade
  // (paisa_settlement.h); the number settled is kept.
  void setSettlePartsOfAPaisa(bool on) { settlePaisa_ = on; }
  int PaisaSettled() const { return paisaSettled_; }

  const QString& ErrorText() const { return errorText_; }
  // Records of the built database that share a unique key (an older company's duplicates). They
  // are kept; the keys hold for every new save. The caller tells the user once the upgrade is
  // stamped (shared_keys_report.h).
  const std::vector<db::SharedKey>& SharedKeys() const { return sharedKeys_; }
  // Amounts of the built database with more than two decimals (stored before the database held
  // money to two places): one line per record, in the user's words. They are kept as stored,
  // nothing rounded; every new amount is held to two places. The caller tells the user with the
  // shared keys (finer_amounts_report.h).
  const QStringList& FinerAmounts() const { return finerAmounts_; }

private:
  void build(const QString& databaseName, bool redesign, int version);
  void report(const QString& step);
  void UpgradeGeneral(const QString& cnn, int version);
  void UpgradeAccounts(const QString& cnn, int version);
  void UpgradeCollection(const QString& cnn, int version);
  int AddDefaultBranch(const QString& cnn);

  ProgressSink progress_;
  int stepsDone_ = 0;
  int steps_ = 1;
  int mainBranch_ = 1;  // the key the main branch received in this build
  bool settlePaisa_ = false;
  int paisaSettled_ = 0;
  QString errorText_;
  std::vector<db::SharedKey> sharedKeys_;
  QStringList finerAmounts_;
};
