/*
 * Fills a grid with the branches and lets the user open one for alteration or delete it. loadList
 * reads over the report connection and puts the key and the main flag in two zero-width columns
 * ahead of the visible ones. deleteRecord takes the main flag from that grid row instead of
 * reading the branch again, and deletes over gCnnStr. After a delete attempt the list is loaded
 * again, whether or not the branch went.
 */
#include "frmBranch_Dis.h"
#include <QBoxLayout>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "frmBranch_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "register_grid.h"
#include "screen_host.h"
#include "report_connection.h"

namespace {
constexpr int FormWidthTwips = 11000;
constexpr int FormHeightTwips = 6500;
constexpr int Left = 1;
constexpr int Right = 7;
}  // namespace

frmBranch_Dis::frmBranch_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmBranch_Dis"), parent, QSize(FormWidthTwips, FormHeightTwips), false,
                     Kind::Master) {
  lbHeading_ = new QLabel(QStringLiteral("   Branch Display"), this);
  // The base class must have set a box layout by now, because the cast is unchecked. Index 0 puts
  // the heading above all that the layout already holds.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lbHeading_);
  menuKeyClearsLoaded_ = true;
  // Without the right a button stays in view but is disabled.
  Cmd(PrintButton).setEnabled(CheckRights(QStringLiteral("mFea_Branch_Dis_Prn")));
  Cmd(DeleteButton).setEnabled(CheckRights(QStringLiteral("mFea_Branch_Dis_Del")));
  wireActions();
}

void frmBranch_Dis::loadList() {
  try {
    setMousePointer(99);
    msf_->setVisible(false);
    clsBranch branches;
    auto list = branches.List(reportCnnStr(), 0);
    // A null list means the read failed. Throwing carries its error text to the catch below and
    // skips the fill.
    if (!list) throw std::runtime_error(branches.ErrorText().toStdString());
    QStringList rows;
    // Each branch becomes one tab-joined line, its fields in the order of the fillGrid columns
    // below, so a field added here needs its column at the same place there. The main branch with
    // key 1 starts as 1, True and then its code. A status other than 1 reads InActive.
    for (list->MoveFirst(); !list->Eof(); list->MoveNext())
      rows << QStringList{list->Fields("Branch_Sno").toText(),
                          list->Fields("Branch_IsMain").toBool() ? QStringLiteral("True") : QStringLiteral("False"),
                          list->Fields("Branch_Code").toText(),
                          list->Fields("Branch_Name").toText(),
                          list->Fields("Branch_Address1").toText(),
                          list->Fields("Branch_LedName").toText(),
                          list->Fields("Branch_Phone").toText(),
                          list->Fields("Branch_Status").toInt() == 1 ? QStringLiteral("Active")
                                                                     : QStringLiteral("InActive")}
                  .join(u'\t');
    // The first two columns have no caption and no width but must keep their places, as
    // deleteRecord tests column 1 for True. The address is filled in too, at width 0.
    const int count = fillGrid({{QString(), 0},
                                {QString(), 0},
                                {QStringLiteral("Branch Code"), 1200, Left},
                                {QStringLiteral("Branch Name"), 3000, Left},
                                {QStringLiteral("Address"), 0, Left},
                                {QStringLiteral("Ledger Head"), 3000, Left},
                                {QStringLiteral("Phone"), 1500, Left},
                                {QStringLiteral("Status"), 900, Right}},
                               rows, 2);
    lbCount_->setText(QStringLiteral("Total : ") + QString::number(count));
    markFilled();
    setMousePointer(0);
  } catch (const std::exception& error) {
    // The log entry carries the name LoadData, not loadList.
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
}

void frmBranch_Dis::alterRecord() {
  try {
    alterInSharedEntry<frmBranch_Cre>();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Msf_KeyPress"), true);
  }
}

std::optional<ListedRowSource> frmBranch_Dis::listedRows() const {
  return everyRowOf(QStringLiteral("GenBranch"), QStringLiteral("Branch_Sno"));
}

// Leaves silently in a group company or when no branch row is current (number 0). The main branch
// is refused before the question is asked, and a No leaves the list as it is.
void frmBranch_Dis::deleteRecord() {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (msf_->TextMatrix(msf_->Row(), 1) == QStringLiteral("True")) {
    clsUtility::ShowMessage(QStringLiteral("Main Branch \r\nCan't be Deleted.."), 1);
    msf_->setFocus();
    return;
  }
  if (!clsUtility::ShowMessage(QStringLiteral("Are You Sure..?"), 4)) {
    msf_->setFocus();
    return;
  }
  clsBranch branch;
  // The branch object is new and knows nothing of the row, so the versions kept for the listed row
  // are handed over before Delete.
  branch.setRowVersions(listedVersions(number));
  if (!branch.Delete(gCnnStr, number, false)) {
    // The database's own reason: vouchers, masters that still name the branch, or a failure.
    const QString reason = branch.ErrorText().isEmpty() ? QStringLiteral("Having Transaction..") : branch.ErrorText();
    clsUtility::ShowMessage(reason + QStringLiteral("\r\nCan't Delete !"), 1);
  }
  // Also runs after a refused delete, so the grid shows what the database holds now.
  LoadData();
  msf_->setFocus();
}
