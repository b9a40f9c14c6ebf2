/*
 * Lists the users in a grid and carries out altering and deleting on the row the grid stands on.
 * loadList reads the users over the reporting connection and fills the grid, while deletion goes
 * to the company database through gCnnStr. curRow_ links the steps: an action notes the row there,
 * and the next fill receives it.
 */
#include "frmUser_Dis.h"
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "busy_pointer.h"
#include "clsAppUser.h"
#include "clsUtility.h"
#include "frmUser_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "register_grid.h"
#include "screen_host.h"
#include "user_delete_text.h"
#include "report_connection.h"

frmUser_Dis::frmUser_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmUser_Dis"), parent, QSize(10155, 7950), false) {
  // Named as the other registers are; it shows no heading of its own.
  setWindowTitle(QStringLiteral("User Display"));
  wireActions();
}

void frmUser_Dis::loadList() {
  clsAppUser users;
  QStringList rows;
  if (auto list = users.List(reportCnnStr(), 0)) {
    // Sorted by the key form of the name rather than the name as typed.
    list->setSort(QStringLiteral("User_mName"));
    for (list->MoveFirst(); !list->Eof(); list->MoveNext())
      rows << QStringList{list->Fields("User_Sno").toText(), list->Fields("User_Name").toText(),
                          list->Fields("Security_Name").toText(),
                          list->Fields("User_Status").toInt() == 2 ? QStringLiteral("InActive")
                                                                    : QStringLiteral("Active")}
                  .join(u'\t');
  } else {
    // After a failed read the grid is still filled, with no rows, and the count shows 0.
    LogError(users.ErrorText(), objectName(), QStringLiteral("LoadData"), true);
  }
  const int count = fillRegisterGrid(*msf_,
                                     {{QString(), {}},
                                      {QStringLiteral("User Name"), 3500},
                                      {QStringLiteral("Type"), 2000},
                                      {QStringLiteral("Status"), 2000}},
                                     rows, curRow_);
  lbCount_->setText(QString::number(count) + QStringLiteral("  Users"));
}

std::optional<ListedRowSource> frmUser_Dis::listedRows() const {
  return everyRowOf(QStringLiteral("GenUser_Table"), QStringLiteral("User_SNo"));
}

void frmUser_Dis::AlterUser() {
  const int number = registerRowNumber(*msf_);
  if (number < 1) return;
  curRow_ = msf_->Row();
  frmUser_Cre& entry = sharedScreen<frmUser_Cre>();
  entry.setAlterSno(number);
  showScreen(&entry);
}

void frmUser_Dis::DeleteUser() {
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (!clsUtility::ShowMessage(QStringLiteral("Are You Sure..?"), 4)) {
    msf_->setFocus();
    return;
  }
  setMousePointer(99);
  clsAppUser user;
  // The versions noted when the list was read go along, so the deletion is tied to the row as the
  // user saw it.
  user.setRowVersions(listedVersions(number));
  bool ok = false;
  user.Delete(number, gCnnStr, ok);
  setMousePointer(0);
  if (!ok) {
    clsUtility::ShowMessage(userDeleteRefusal(number, user.ErrorText()), 1);
    // The list is read again after a refusal too, since what it shows may no longer match the
    // database.
    LoadData();
    msf_->setFocus();
    return;
  }
  clsUtility::ShowMessage(QStringLiteral("Deleted Successfully.."), 1);
  curRow_ = msf_->Row();
  LoadData();
}
