#pragma once
// The backup screen: the register's companies, every one ticked, backed up into a folder as a
// backup set, packed into the folder's archive on request.
#include <QList>
#include <QWidget>
#include "backup_set.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vorn {
class CmdButton;
class Txt;
}

class frmBackup : public QWidget {
  Q_OBJECT

public:
  explicit frmBackup(QWidget* parent = nullptr);

  vorn::Txt* Txt() const { return txt_; }
  QListWidget* lstComp() const { return lstComp_; }
  QCheckBox* ChkZip() const { return chkZip_; }
  vorn::CmdButton* CmdBackup() const { return cmdBackup_; }
  QLabel* lblMsg() const { return lblMsg_; }
  const QString& ChosenFolder() const { return chosenFolder_; }

  // Fills the list from the register and proposes the folder; false when there is no register
  // or it cannot be read.
  bool ListCompany();
  // The Backup button.
  void Backup();

protected:
  void showEvent(QShowEvent* event) override;
  // The menus the backup switched off come back, whichever way the screen closes.
  void closeEvent(QCloseEvent* event) override;

private:
  void buildUi();
  void keyDown(int& keyCode, int shift);
  void takeFolder(const QString& folder);
  // Packs the files just written; true when the archive holds them.
  bool packSet(const QString& folder, const QStringList& files);

  vorn::Txt* txt_ = nullptr;
  QPushButton* cmdBrowse_ = nullptr;
  QListWidget* lstComp_ = nullptr;
  QCheckBox* chkZip_ = nullptr;
  vorn::CmdButton* cmdBackup_ = nullptr;
  QLabel* lblMsg_ = nullptr;
  QList<backupset::Entry> companies_;  // beside the list rows, same index
  QString chosenFolder_;
};
