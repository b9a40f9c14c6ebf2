/*
 * Lists the branch's areas and groups as an indented register and lets the current row be altered
 * or deleted. loadList reads the records, makes one tab-separated line of each, hands the lines to
 * fillGrid and then colours the groups. Columns of width 0 carry the number, level and standard
 * flag; altering and deleting read that flag from the current grid row, so code that moves the
 * current row must put it back.
 */
#include "frmArea_Dis.h"
#include <QBoxLayout>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "busy_pointer.h"
#include "clsAccArea.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "frmArea_Cre.h"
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
constexpr int NameCol = 4;
constexpr quint32 GroupColour = 0xFF0000;  // blue, as the grid reads colours
const QString IndentPerLevel = QStringLiteral("     ");

QString dayName(int day) {
  clsAccArea area;
  area.setColnWDay(day);
  return area.ColnDayText();
}

// Reads the flag column of the current row. Any text but "0" counts as standard, so an empty cell
// protects its row too.
bool isStandardRow(const vorn::Msf& grid) { return grid.TextMatrix(grid.Row(), 2) != QStringLiteral("0"); }
}  // namespace

frmArea_Dis::frmArea_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmArea_Dis"), parent, QSize(FormWidthTwips, FormHeightTwips), false,
                     Kind::Master) {
  lbHeading_ = new QLabel(QStringLiteral("   Area Display"), this);
  // The cast relies on the base class having set a box layout; index 0 puts the heading above
  // everything already in it.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lbHeading_);
  Cmd(PrintButton).setEnabled(CheckRights(QStringLiteral("mMas_Area_Dis_Prn")));
  Cmd(DeleteButton).setEnabled(CheckRights(QStringLiteral("mMas_Area_Dis_Del")));
  wireActions();
}

void frmArea_Dis::loadList() {
  try {
    setMousePointer(99);
    msf_->setVisible(false);
    const bool days = gAccSetup->UseColnDay();
    const bool group = gCompany->IsGroup();
    clsAccArea areas;
    // A null list means the read failed; the throw below sends its error text to the one handler
    // at the end.
    auto list = areas.List(reportCnnStr(), 0, gBranch->BranchSno());
    if (!list) throw std::runtime_error(areas.ErrorText().toStdString());
    QStringList rows;
    // Kept in step with rows: entry i belongs to line i, which is grid row i + 1 because row 0
    // holds the headings.
    std::vector<bool> groups;
    for (list->MoveFirst(); !list->Eof(); list->MoveNext()) {
      const bool isGroup = list->Fields("IsGrp").toBool();
      groups.push_back(isGroup);
      // The eight fields must stay in the order of the headings given to fillGrid below. Each
      // level adds five spaces, so a level 2 name is indented by ten. A group shows a blank in
      // place of its serial number.
      rows << QStringList{list->Fields("Area_Sno").toText(),
                          list->Fields("Area_Level").toText(),
                          list->Fields("Std_Flag").toBool() ? QStringLiteral("1") : QStringLiteral("0"),
                          QString(),
                          IndentPerLevel.repeated(list->Fields("Area_Level").toInt()) + list->Fields("Area_Name").toText(),
                          isGroup ? QStringLiteral("Group") : QString(),
                          isGroup ? QStringLiteral(" ") : list->Fields("Area_slno").toText(),
                          dayName(list->Fields("Coln_WDay").toInt())}
                  .join(u'\t');
    }
    // The day column takes its room from the name: 7450 + 1200 equals the 8650 the name has
    // without it, so the total width does not depend on the setting.
    const int count = fillGrid({{QStringLiteral(" "), 0, Left},
                                {QStringLiteral(" "), 0, Left},
                                {QStringLiteral(" "), 0, Left},
                                {group ? QStringLiteral("Comp") : QString(), group ? 800 : 0, Left},
                                {QStringLiteral("Area Name"), days ? 7450 : 8650, Left},
                                {QStringLiteral("Type"), 0, Left},
                                {QStringLiteral("Sl No"), 1000, Right},
                                {days ? QStringLiteral("Gath Day") : QString(), days ? 1200 : 0, Left}},
                               rows, NameCol);
    // Cells are coloured by making them current, so the row fillGrid left selected is remembered
    // and restored after the loop.
    const int keepRow = msf_->Row();
    for (int i = 0; i < static_cast<int>(groups.size()); ++i) {
      if (!groups[i]) continue;
      msf_->setRow(i + 1);
      msf_->setCol(NameCol);
      msf_->setCellForeColor(GroupColour);
    }
    msf_->setRow(keepRow);
    msf_->setCol(NameCol);
    lbCount_->setText(QStringLiteral("Total Area(s) : ") + QString::number(count));
    markFilled();
    setMousePointer(0);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
}

// Names the table and key column behind the listed rows; the same Area_Sno fills the first column
// of each line.
std::optional<ListedRowSource> frmArea_Dis::listedRows() const {
  return everyRowOf(QStringLiteral("AccArea_Master"), QStringLiteral("Area_Sno"));
}

void frmArea_Dis::alterRecord() {
  const int number = registerRowNumber(*msf_);
  // A number below 1 means no record to open.
  if (number < 1 || isStandardRow(*msf_)) return;
  curRow_ = msf_->Row();
  frmArea_Cre& entry = newScreen<frmArea_Cre>();
  // This loads the record at once, so the boxes are filled before the screen is shown.
  entry.setAlterSno(number);
  entry.setDirectCreation(false);
  showScreen(&entry);
  msf_->setRow(curRow_);
}

void frmArea_Dis::deleteRecord() {
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (isStandardRow(*msf_)) {
    clsUtility::ShowMessage(QStringLiteral("Standard Area..."), 7);
    msf_->setFocus();
    return;
  }
  curRow_ = msf_->Row();
  if (!clsUtility::ShowMessage(QStringLiteral("Are you sure to Delete..?"), 4)) {
    msf_->setFocus();
    return;
  }
  clsAccArea area;
  // The versions held for the listed row go with the delete, tying it to the record as the
  // register read it.
  area.setRowVersions(listedVersions(number));
  bool ok = false;
  area.Delete(number, gCnnStr, ok);
  if (!ok) clsUtility::ShowMessage(area.ErrorText(), 7);
  // Reloaded after a failed delete as well, so the register shows what is stored now.
  LoadData();
  msf_->setFocus();
}
