/*
 * Lists the security types and opens or deletes the chosen one, on top of the shared register
 * screen. loadList reads the types, turns them into tab-separated lines and fills the grid;
 * altering and deleting then take the type's number from the grid's current row. curRow_ carries
 * the row position from these actions to the next filling of the list.
 */
#include "frmSecurityType_Dis.h"
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "clsGenCompany.h"
#include "clsSecurityType.h"
#include "clsUtility.h"
#include "color_value.h"
#include "frmSecurityType_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "register_grid.h"
#include "screen_host.h"
#include "report_connection.h"

namespace {
constexpr quint32 WorkspaceColour = 0x8000000Cu;  // the system's application workspace colour
}  // namespace

frmSecurityType_Dis::frmSecurityType_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmSecurityType_Dis"), parent, QSize(10155, 7950), true) {
  lbCount_->setStyleSheet(QStringLiteral("color: yellow"));
  // On the workspace colour, where the yellow count line reads.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, basekit::colorFromValue(WorkspaceColour));
  setPalette(colours);
  wireActions();
}

void frmSecurityType_Dis::loadList() {
  clsSecurityType types;
  QStringList rows;
  if (auto list = types.List(reportCnnStr())) {
    // Sorted before MoveFirst, so the walk follows the order of the names.
    list->setSort(QStringLiteral("Security_mName"));
    for (list->MoveFirst(); !list->Eof(); list->MoveNext())
      rows << QStringList{list->Fields("Security_Sno").toText(), list->Fields("Security_Name").toText(),
                          list->Fields("AccessLevel").toInt() == 1 ? QStringLiteral("User")
                                                                   : QStringLiteral("Administrator")}
                  .join(u'\t');
  } else {
    // After a failed read no rows have been gathered, and the grid is still refilled from that
    // empty list.
    LogError(types.ErrorText(), objectName(), QStringLiteral("LoadData"), true);
  }
  // The fields of a line meet the columns in order: the number falls under the column without a
  // caption, then the name and the level.
  const int count = fillRegisterGrid(
      *msf_, {{QString(), {}}, {QStringLiteral("SecurityType"), 4500}, {QStringLiteral("AccessLevel"), 3000}}, rows,
      curRow_);
  lbCount_->setText(QString::number(count) + QStringLiteral("  Security Type(s)"));
}

std::optional<ListedRowSource> frmSecurityType_Dis::listedRows() const {
  return everyRowOf(QStringLiteral("GenSecurity_Type"), QStringLiteral("Security_Sno"));
}

void frmSecurityType_Dis::AlterType() {
  const int number = registerRowNumber(*msf_);
  // Without a type's number in the current row there is nothing to open.
  if (number < 1) return;
  curRow_ = msf_->Row();
  frmSecurityType_Cre& entry = sharedScreen<frmSecurityType_Cre>();
  // The entry screen is shared, so the number is set each time, which loads the type before the
  // screen is shown.
  entry.setAlterSno(number);
  showScreen(&entry);
}

void frmSecurityType_Dis::DeleteType() {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (clsUtility::ShowMessage(QStringLiteral("Are you sure to Delete..?"), 4, false)) {
    clsSecurityType type;
    // The versions are those of the listed row, so the delete is asked for the type as this list
    // showed it.
    type.setRowVersions(listedVersions(number));
    bool ok = false;
    type.Delete(number, gCnnStr, ok);
    if (ok)
      curRow_ = msf_->Row();
    else
      clsUtility::ShowMessage(type.ErrorText(), 1, true);
    // The list is read again after a refused delete too.
    LoadData();
  }
  msf_->setFocus();
}
