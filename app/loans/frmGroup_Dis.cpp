/*
 * Fills a grid with the groups in key order and lets the user open one for alteration or delete
 * it. loadList reads over the report connection, sorts the rows itself and puts the key and the
 * main flag in two zero-width columns. deleteRecord takes the main flag from the grid row instead
 * of reading the group again, and deletes over gCnnStr. Once a delete has been confirmed and
 * tried, the list is loaded again, whatever the outcome.
 */
#include "frmGroup_Dis.h"
#include <QBoxLayout>
#include <QLabel>
#include <algorithm>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "clsGroupMaster.h"
#include "clsUtility.h"
#include "frmGroup_Cre.h"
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

frmGroup_Dis::frmGroup_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmGroup_Dis"), parent, QSize(FormWidthTwips, FormHeightTwips), false,
                     Kind::Master) {
  lbHeading_ = new QLabel(QStringLiteral("   Group Display"), this);
  // The cast is unchecked, so the base class must have set a box layout before this point. Index 0
  // places the heading first.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lbHeading_);
  menuKeyClearsLoaded_ = true;
  // Without the right a button is hidden altogether, not just disabled.
  Cmd(PrintButton).setVisible(CheckRights(QStringLiteral("mMas_Group_Dis_Prn")));
  Cmd(DeleteButton).setVisible(CheckRights(QStringLiteral("mMas_Group_Dis_Del")));
  wireActions();
}

void frmGroup_Dis::loadList() {
  try {
    setMousePointer(99);
    msf_->setVisible(false);
    clsGroupMaster groups;
    auto list = groups.Display(reportCnnStr(), 0);
    // A null list means a failed read; the throw takes its error text to the catch below.
    if (!list) throw std::runtime_error(groups.SQLError().toStdString());
    // The key is kept as a number beside the finished line because the sort needs it that way: as
    // text, 10 would come before 9.
    std::vector<std::pair<int, QString>> rows;
    for (list->MoveFirst(); !list->Eof(); list->MoveNext())
      rows.emplace_back(list->Fields("Group_Sno").toInt(),
                        QStringList{list->Fields("Group_Sno").toText(),
                                    list->Fields("Group_IsMain").toBool() ? QStringLiteral("True")
                                                                           : QStringLiteral("False"),
                                    list->Fields("Group_Name").toText(), list->Fields("Group_Contact").toText(),
                                    list->Fields("Group_Address1").toText(), list->Fields("Group_Phone").toText(),
                                    list->Fields("Group_Status").toInt() == 1 ? QStringLiteral("Active")
                                                                               : QStringLiteral("InActive")}
                            .join(u'\t'));
    // The procedure gives no order; the list shows the groups by key.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList lines;
    for (const auto& row : rows) lines << row.second;
    // The key and the main flag have no caption or width, but deleteRecord depends on the flag
    // being in column 1.
    const int count = fillGrid({{QString(), 0},
                                {QString(), 0},
                                {QStringLiteral("Group Name"), 1800, Left},
                                {QStringLiteral("Contact Person"), 2400, Left},
                                {QStringLiteral("Address"), 3000, Left},
                                {QStringLiteral("Phone"), 1500, Left},
                                {QStringLiteral("Status"), 900, Right}},
                               lines, 2);
    lbCount_->setText(QStringLiteral("Total Group(s) : ") + QString::number(count));
    markFilled();
    setMousePointer(0);
  } catch (const std::exception& error) {
    // Failures of this method are logged under the name LoadData.
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
}

void frmGroup_Dis::alterRecord() {
  try {
    alterInSharedEntry<frmGroup_Cre>();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Msf_KeyPress"), true);
  }
}

std::optional<ListedRowSource> frmGroup_Dis::listedRows() const {
  // Group_Sno is the key that loadList puts in column 0, so both speak of the same rows.
  return everyRowOf(QStringLiteral("ColGroupMaster"), QStringLiteral("Group_Sno"));
}

// Does nothing in a group company or when no group row is current (number 0). The main group is
// refused before the question is asked.
void frmGroup_Dis::deleteRecord() {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (msf_->TextMatrix(msf_->Row(), 1) == QStringLiteral("True")) {
    clsUtility::ShowMessage(QStringLiteral("Main Group \r\nCan't be Deleted.."), 1);
    msf_->setFocus();
    return;
  }
  if (clsUtility::ShowMessage(QStringLiteral("Are You Sure..?"), 4)) {
    clsGroupMaster group;
    // The new group object has no row versions of its own, so those kept for the listed row are
    // set before Delete.
    group.setRowVersions(listedVersions(number));
    if (!group.Delete(gCnnStr, number, false)) clsUtility::ShowMessage(group.SQLError(), 1);
    // Reloads after a refusal as well as a success; a No to the question skips it and keeps the
    // grid as it is.
    LoadData();
  }
  msf_->setFocus();
}
