#pragma once
// The restore screen: the backup sets of a folder, restored for the ticked companies and
// registered again.
#include <QList>
#include <QWidget>
#include "backup_set.h"
#include "company_restore.h"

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
  // Where the ticked company goes: "Its Own Company" or "A New Company" under the number and
  // name of the two boxes below it (enabled for a new company only).
  vorn::Txt* RestoreAs() const { return restoreAs_; }
  vorn::Txt* NewNo() const { return newNo_; }
  vorn::Txt* NewName() const { return newName_; }
  vorn::CmdButton* cmdRestore() const { return cmdRestore_; }
  QLabel* lbMsg() const { return lbMsg_; }

  // Lists the backup sets of the folder, unpacking its archive when that is all it holds.
  void ListBackupSets(const QString& folder);
  // The Restore button: restores the ticked companies from the folder in the box.
  void Restore();

protected:
  // The menus the restore switched off come back, whichever way the screen closes (stay off
  // when the open company was closed for a restore, which is then said).
  void closeEvent(QCloseEvent* event) override;

private:
  void buildUi();
  void keyDown(int& keyCode, int shift);
  void closeOtherScreens();
  bool asNewCompany() const;
  // The boxes of a new company follow the choice; a number is offered when none is typed.
  void followRestoreAs();
  // The open company is closed before a restore replaces its book or its register row: the
  // program's copy of it would no longer match the server's.
  void closeOpenCompanyFor(const companyrestore::Target& target);

  vorn::Txt* txt_ = nullptr;
  QPushButton* cmdBrowse_ = nullptr;
  QListWidget* lstComp_ = nullptr;
  vorn::Txt* restoreAs_ = nullptr;
  vorn::Txt* newNo_ = nullptr;
  vorn::Txt* newName_ = nullptr;
  vorn::CmdButton* cmdRestore_ = nullptr;
  QLabel* lbMsg_ = nullptr;
  QList<backupset::Entry> entries_;  // beside the list rows, same index
  QString closedCompany_;          // the name of the open company a restore closed
  bool closedCompanyRestored_ = false;
};
