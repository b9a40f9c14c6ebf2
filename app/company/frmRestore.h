#pragma once
// The restore screen: the backup sets of a folder, restored for the ticked companies and
// registered again.
#include <QList>
#include <QWidget>
#include "backup_set.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vorn {
class CmdButton;
class Txt;
}

class frmRestore : public QWidget {
  Q_OBJECT

public:
  explicit frmRestore(QWidget* parent = nullptr);

  vorn::Txt* Txt() const { return txt_; }
  QListWidget* lstComp() const { return lstComp_; }
  vorn::CmdButton* cmdRestore() const { return cmdRestore_; }
  QLabel* lbMsg() const { return lbMsg_; }

  // Lists the backup sets of the folder, unpacking its archive when that is all it holds.
  void ListBackupSets(const QString& folder);
  // The Restore button: restores the ticked companies from the folder in the box.
  void Restore();

protected:
  // The menus the restore switched off come back, whichever way the screen closes (stay off
  // when the open company's database was replaced: it is closed then).
  void closeEvent(QCloseEvent* event) override;

private:
  void buildUi();
  void keyDown(int& keyCode, int shift);
  void closeOtherScreens();
  // The open company's number or database among those restored: the program's copy of it no
  // longer matches the server's.
  bool replacesOpenCompany(const backupset::Entry& entry, const QString& number) const;
  void closeReplacedCompany();

  vorn::Txt* txt_ = nullptr;
  QPushButton* cmdBrowse_ = nullptr;
  QListWidget* lstComp_ = nullptr;
  vorn::CmdButton* cmdRestore_ = nullptr;
  QLabel* lbMsg_ = nullptr;
  QList<backupset::Entry> entries_;  // beside the list rows, same index
  bool openCompanyReplaced_ = false;
};
