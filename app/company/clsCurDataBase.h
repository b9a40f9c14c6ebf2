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
#include <QString>
#include <QStringList>

class clsCurDataBase {
public:
  using ProgressSink = std::function<void(const QString&)>;

  // version: the design version before the build (the current one for a new database).
  // On success gCnnStr is the company database's connection string.
  bool Create(const QString& databaseName, bool redesign, int version,
              const ProgressSink& progress = {});

  const QString& ErrorText() const { return errorText_; }
  // Records of the built database that share a unique key (an older company's duplicates): one
  // line per key. They are kept; the keys hold for every new save. Create logs and shows them.
  const QStringList& SharedKeys() const { return sharedKeys_; }

private:
  void reportSharedKeys();
  void build(const QString& databaseName, bool redesign, int version);
  void label(const QString& text);
  void UpgradeGeneral(const QString& cnn, int version);
  void UpgradeAccounts(const QString& cnn, int version);
  void UpgradeCollection(const QString& cnn, int version);
  int AddDefaultBranch(const QString& cnn);

  ProgressSink progress_;
  int mainBranch_ = 1;  // the key the main branch received in this build
  QString errorText_;
  QStringList sharedKeys_;
};
