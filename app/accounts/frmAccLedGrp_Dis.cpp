/*
 * Shows the ledger groups as an indented tree and opens or deletes the one on the current row.
 * loadList turns each record into one tab-separated line, and fillGrid puts the lines under the
 * given columns. Serial, level, parent and standard mark travel in columns of zero width, so
 * deleteRecord can test the mark without another query; the order of the fields in loadList must
 * therefore stay as it is.
 */
#include "frmAccLedGrp_Dis.h"
#include <QBoxLayout>
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "clsLedGroup.h"
#include "clsUtility.h"
#include "frmAccLedGrp_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "register_grid.h"
#include "screen_host.h"
#include "report_connection.h"

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7200;
constexpr int NameCol = 5;
constexpr int SpacesPerLevel = 5;
}  // namespace

frmAccLedGrp_Dis::frmAccLedGrp_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmAccLedGrp_Dis"), parent, QSize(FormWidthTwips, FormHeightTwips), false,
                     Kind::Master) {
  setWindowTitle(QStringLiteral("Mmas_Ledgrp_Dis"));
  lbHeading_ = new QLabel(QStringLiteral("   Ledger Group Display"), this);
  // The cast relies on the base class having given the screen a box layout; place 0 puts the
  // heading above everything in it.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lbHeading_);
  lbCount_->setText(QStringLiteral("Total : "));
  Cmd(PrintButton).setEnabled(CheckRights(QStringLiteral("mMas_LedgerGrp_Dis_Prn")));
  Cmd(DeleteButton).setEnabled(CheckRights(QStringLiteral("mMas_LedgerGrp_Dis_Del")));
  wireActions();
}

void frmAccLedGrp_Dis::loadList() {
  QStringList lines;
  try {
    setMousePointer(99);
    clsLedGroup groups;
    auto rows = groups.List(reportCnnStr(), 0);
    if (!rows) throw basekit::Error(groups.ErrorText());
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      // The tree is drawn with spaces alone: at five a level, a group of level 2 is indented by
      // ten.
      const int level = rows->Fields(QStringLiteral("Led_GrpLevel")).toInt();
      lines << QStringList{rows->Fields(QStringLiteral("Led_Grpsno")).toText(), QString::number(level),
                           rows->Fields(QStringLiteral("Led_GrpUnder")).toText(),
                           rows->Fields(QStringLiteral("Std_Flag")).toBool() ? QStringLiteral("1") : QStringLiteral("0"),
                           QString(),
                           QString(SpacesPerLevel * level, u' ') + rows->Fields(QStringLiteral("Led_GrpName")).toText()}
                   .join(u'\t');
    }
  } catch (const std::exception& error) {
    // Lines gathered before the error are dropped, so part of a tree is not shown as the whole.
    // The method still runs on to empty the grid and restore the pointer.
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
    lines.clear();
  }
  const bool group = gCompany->IsGroup();
  const int count = fillGrid({{QStringLiteral(" "), 0},
                              {QStringLiteral(" "), 0},
                              {QString(), 0},
                              {QString(), 0},
                              {group ? QStringLiteral("Comp") : QString(), group ? 800 : 0},
                              {QStringLiteral("Ledger Group Name"), 8700}},
                             lines, NameCol);
  lbCount_->setText(QStringLiteral("Total Ledger Group(s) : ") + QString::number(count));
  markFilled();
  setMousePointer(0);
}

void frmAccLedGrp_Dis::alterRecord() {
  curRow_ = msf_->Row();
  const int number = registerRowNumber(*msf_);
  // Serial 0 would open the entry as a creation, and serial 1 is the parent that the entry screen
  // treats apart.
  if (number < 2) return;
  frmAccLedGrp_Cre& entry = sharedScreen<frmAccLedGrp_Cre>();
  // The entry screen is shared and may still be set to direct creation, in which it stays open
  // after a save.
  entry.setDirectCreation(false);
  entry.setAlterSno(number);
  showScreen(&entry);
}

std::optional<ListedRowSource> frmAccLedGrp_Dis::listedRows() const {
  return everyRowOf(QStringLiteral("AccLedGrp_Master"), QStringLiteral("Led_GrpSno"));
}

void frmAccLedGrp_Dis::deleteRecord() {
  int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (msf_->TextMatrix(msf_->Row(), 3) == QStringLiteral("1")) {
    clsUtility::ShowMessage(QStringLiteral("Standard Group..."), 7);
    msf_->setFocus();
    return;
  }
  curRow_ = msf_->Row();
  if (clsUtility::ShowMessage(QStringLiteral("Are you sure to Delete..?"), 4)) {
    clsLedGroup group;
    group.setRowVersions(listedVersions(number));
    bool ok = false;
    group.Delete(gCnnStr, number, ok);
    if (!ok) clsUtility::ShowMessage(group.ErrorText(), 8);
    // Reloads after a refused delete too, so the list shows the groups as they now stand.
    LoadData();
  }
  msf_->setFocus();
}
