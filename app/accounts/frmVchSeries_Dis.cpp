/*
 * Lists the voucher series of the current branch in a grid and lets the user open one for
 * alteration or delete it. loadList turns each stored row into a tab-separated line and passes the
 * lines to fillGrid; the first two columns have no width and carry the series number and the
 * standard flag. Deletion works from the selected grid row, so it depends on the column order
 * loadList sets up. After an attempted delete the list is loaded again, whether or not it
 * succeeded.
 */
#include "frmVchSeries_Dis.h"
#include <QBoxLayout>
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "clsVchSeries.h"
#include "frmVchSeries_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "register_grid.h"
#include "screen_host.h"
#include "vch_series_rules.h"
#include "report_connection.h"

namespace {
constexpr int FormWidthTwips = 11000;
constexpr int FormHeightTwips = 6500;
constexpr int TypeCol = 2;
}  // namespace

frmVchSeries_Dis::frmVchSeries_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmVchSeries_Dis"), parent, QSize(FormWidthTwips, FormHeightTwips), false,
                     Kind::Master) {
  setWindowTitle(QStringLiteral("Mmas_VchSeries_Dis"));
  lbHeading_ = new QLabel(QStringLiteral("   Voucher Series Display"), this);
  // The cast is unchecked: it relies on the base screen having a box layout, in which the heading
  // goes above everything else.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lbHeading_);
  Cmd(PrintButton).setEnabled(CheckRights(QStringLiteral("mFea_Series_Dis_Prn")));
  Cmd(DeleteButton).setEnabled(CheckRights(QStringLiteral("mFea_Series_Dis_Del")));
  wireActions();
}

void frmVchSeries_Dis::loadList() {
  QStringList lines;
  try {
    setMousePointer(99);
    clsVchSeries series;
    auto rows = series.LoadForAlter(reportCnnStr(), 0, gBranch->BranchSno());
    if (!rows) throw basekit::Error(series.ErrorText());
    // Account type 1 lists only ordinary series and 2 only suspense series; with another value no
    // filter is set and both appear.
    if (gAccountsType == 1) rows->setFilter(QStringLiteral("Suspense=0"));
    if (gAccountsType == 2) rows->setFilter(QStringLiteral("Suspense=1"));
    QString previousType;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      const auto text = [&rows](const char* field) { return rows->Fields(QString::fromLatin1(field)).toText(); };
      const auto flag = [&rows](const char* field) { return rows->Fields(QString::fromLatin1(field)).toBool(); };
      const QString type = text("VchType_Name");
      const QString method = numberingWord(rows->Fields(QStringLiteral("NumMethod")).toInt());
      // Only the Semi method shows the running number; the others show the starting one. With
      // StartNo 1 and CurrentNo 57, a Semi series is listed with 57 and an Automatic one with 1.
      const int number = rows->Fields(method == QStringLiteral("Semi") ? QStringLiteral("CurrentNo")
                                                                      : QStringLiteral("StartNo"))
                             .toInt();
      // The fields must stay in the order of the columns given to fillGrid below. The type name is
      // blank when it equals the row before, so two Sales rows and a Purchase row read Sales,
      // blank, Purchase.
      lines << QStringList{text("Series_Sno"),
                           flag("Standard") ? QStringLiteral("True") : QStringLiteral("False"),
                           type == previousType ? QString() : type,
                           text("Series_Name"),
                           method,
                           seriesNumberText(text("PreFix"), number, rows->Fields(QStringLiteral("Width")).toInt(),
                                            text("Suffix")),
                           flag("PrintVoucher") ? QStringLiteral("Yes") : QStringLiteral("No"),
                           text("PrintStyle"),
                           flag("Suspense") ? QStringLiteral("Yes") : QStringLiteral("No")}
                   .join(u'\t');
      previousType = type;
    }
  } catch (const std::exception& error) {
    // The load ends with the one empty row.
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
    // Rows gathered before the failure are dropped, so a partial list is not taken for the full
    // one. Control then goes on to the grid and the pointer reset, which therefore happen after an
    // error too.
    lines.clear();
  }
  const int count = fillGrid({{QString(), 0},
                              {QString(), 0},
                              {QStringLiteral("Voucher Type"), 2500, 1},
                              {QStringLiteral("Series Name"), 1500, 1},
                              {QStringLiteral("NumMethod"), 1200, 1},
                              {QStringLiteral("Current No"), 1000, 0},
                              {QStringLiteral("Print Voucher"), 1000, 0},
                              {QStringLiteral("Print Style"), 1300, 1},
                              {QStringLiteral("Suspense"), 1000, 0}},
                             lines, TypeCol);
  lbCount_->setText(QStringLiteral("Total Series's : ") + QString::number(count));
  setMousePointer(0);
}

void frmVchSeries_Dis::alterRecord() {
  alterInSharedEntry<frmVchSeries_Cre>();
}

std::optional<ListedRowSource> frmVchSeries_Dis::listedRows() const {
  return everyRowOf(QStringLiteral("AccVchSeries_Table"), QStringLiteral("Series_Sno"));
}

// Deletes the selected series after confirmation. Nothing happens for a group company, and a
// standard series is refused before the question is asked.
void frmVchSeries_Dis::deleteRecord() {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  // The empty row of an empty list deletes nothing.
  if (number == 0) return;
  // Column 1 holds the flag as the text loadList wrote, so both places must use the same word.
  if (msf_->TextMatrix(msf_->Row(), 1) == QStringLiteral("True")) {
    clsUtility::ShowMessage(QStringLiteral("Standard Series \r\nCan't be Delete.."), 1);
    msf_->setFocus();
    return;
  }
  if (!clsUtility::ShowMessage(QStringLiteral("Are You Sure..?"), 4)) return;
  clsVchSeries series;
  // The versions belong to the row as it was listed, and must be set before Delete is called.
  series.setRowVersions(listedVersions(number));
  bool ok = false;
  series.Delete(number, gCnnStr, ok);
  if (!ok) {
    clsUtility::ShowMessage(series.ErrorText(), 1);
    // The reload after a refusal brings the grid back in line with what is stored now.
    LoadData();
    msf_->setFocus();
    return;
  }
  clsUtility::ShowMessage(QStringLiteral("Deleted Successfully.."), 1);
  LoadData();
}

void frmVchSeries_Dis::escapePressed() { closeScreen(this); }
