/*
 * Lets the user pick an area and give each of its parties a new index position in a grid. The area
 * must come from the pick list; onAreaDone turns the picked row into areaSno_, and LoadGrid fills
 * the grid for it. Each new index is checked as it is entered, and finishing the last row starts
 * the save by itself. SaveData gathers the rows, sends them in one call and closes the window when
 * they are stored.
 */
#include "frmLoanAreaIndex.h"
#include <QGridLayout>
#include <QLabel>
#include "CmdButton.h"
#include "EditGrid.h"
#include "outside_waits.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_router.h"
#include "party_order_rules.h"
#include "screen_host.h"

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7200;
constexpr int Right = 7;
constexpr int Cols = 9;
}  // namespace

frmLoanAreaIndex::frmLoanAreaIndex(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLoanAreaIndex"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

void frmLoanAreaIndex::buildUi() {
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("    Set Party Index"), this), 0, 0, 1, 3);
  auto* label = new QLabel(QStringLiteral("&Area"), this);
  txtArea_ = new vorn::Txt(this);
  txtArea_->setIndex(0);
  txtArea_->setFirstText(true);
  label->setBuddy(txtArea_);
  layout->addWidget(label, 1, 0);
  layout->addWidget(txtArea_, 1, 1);
  grid_ = new vorn::EditGrid(this);
  layout->addWidget(grid_, 2, 0, 1, 3);
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  layout->addWidget(cmdSave_, 3, 2, Qt::AlignRight);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(2, 1);
  sel_ = new vorn::Sel(this);
  // Whether the list is visible also serves as state: onAreaDone accepts a pick only while it is
  // showing.
  sel_->hide();
  setUpGrid();

  connect(txtArea_, &vorn::Txt::TxtKeyDown, this, [this](int, int& code, int shift) { onAreaKeyDown(code, shift); });
  connect(txtArea_, &vorn::Txt::EntryDone, this, [this](int, bool& valid) { onAreaDone(valid); });
  // Once this has hidden the list, onAreaDone no longer finds a pick in it.
  connect(txtArea_, &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
  connect(txtArea_, &vorn::Txt::TxtClick, this, [this](int) {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  connect(grid_, &vorn::EditGrid::CheckValid, this, [this](bool& valid) { onCheckValid(valid); });
  // Leaving the grid leads back to the area box, so another area can be chosen.
  connect(grid_, &vorn::EditGrid::GridExit, this, [this] { txtArea_->setFocus(); });
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveData(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { screenKeyDown(this, keyCode, shift); }, {}});
}

void frmLoanAreaIndex::setUpGrid() {
  grid_->setVisible(false);
  grid_->setRows(2);
  grid_->setCols(Cols);
  // The place in this array is the column number, and LoadGrid joins its nine values in the same
  // order. Column 0 holds the party key and column 8 the position as a plain number, neither with
  // a caption.
  const struct {
    const char* caption;
    std::optional<int> width;
    int align;
  } columns[Cols] = {{"", std::nullopt, 1},  {"S.No", 700, Right},       {"Party ID", 1000, 1},
                     {"Party Name", 3000, 1}, {"Print Name", 0, 1},       {"Address", 2100, 1},
                     {"Old Index", 1100, Right}, {"New Index", 1100, Right}, {"", 0, Right}};
  for (int col = 0; col < Cols; ++col) {
    grid_->SetColumn(col, QString::fromLatin1(columns[col].caption), columns[col].width, columns[col].align);
    // Only the new index can be edited.
    grid_->setLockedCol(col, col != NewIndexCol);
  }
  grid_->setColWidth(0, 0);
  grid_->setSettingsKey(gEdSettingsKey);
  // Group and ordinary companies keep separate layouts, named frmLoanAreaIndexTrue and
  // frmLoanAreaIndexFalse. The columns, settings key and name are all set before LoadLayout, which
  // needs to know what to load.
  grid_->setLayoutName(objectName() + (gCompany->IsGroup() ? QStringLiteral("True") : QStringLiteral("False")));
  grid_->LoadLayout();
  grid_->setVisible(true);
}

void frmLoanAreaIndex::showList() {
  sel_->setTarget(txtArea_);
  sel_->setTitle(QStringLiteral("Area List"));
  auto rows = clsAccArea().ListForPick(false, 0, gCnnStr, false, gBranch->BranchSno());
  // rows keeps the ownership and the list gets a plain pointer; Refresh below runs before rows
  // goes out of scope.
  sel_->setRowSource(rows.get());
  clsUtility::PlaceList(sel_, 1200, 945, 1515, 3630);
  sel_->show();
  sel_->raise();
  sel_->Refresh();
}

void frmLoanAreaIndex::onAreaKeyDown(int& keyCode, int shift) {
  if (pickListKey(*sel_, keyCode, shift, txtArea_->text())) {
    showList();
    // Setting the code to 0 marks the key as used up by opening the list.
    keyCode = 0;
  }
}

// Accepts the area when the user leaves the box. An empty name is refused without touching the
// grid, while a name without a pick also clears the grid and forgets the former area.
void frmLoanAreaIndex::onAreaDone(bool& valid) {
  const QString key = clsUtility::KeyText(txtArea_->text());
  if (key.isEmpty()) {
    clsUtility::ShowMessage(QStringLiteral("Empty Area Name.."), 1);
    valid = false;
    return;
  }
  // An unchanged area returns here without a reload, which would wipe out new indexes typed but
  // not yet saved.
  if (key == txtArea_->OldText()) return;
  // The area number comes from column 1 of the picked row. With the list hidden it is 0, so a
  // typed name alone is refused below.
  const int area = sel_->isVisible() ? sel_->ColValue(1).toInt() : 0;
  if (area == 0) {
    // Area 0 would list every party of every area and branch, and the save would rewrite them all.
    clsUtility::ShowMessage(QStringLiteral("Invalid Area.."), 1);
    areaSno_ = 0;
    txtArea_->setOldText(QString());
    ClearEditGrid(*grid_);
    grid_->setVisible(true);
    valid = false;
    return;
  }
  // The number is set before LoadGrid, which reads it. The key is kept as the old text for the
  // comparison above.
  areaSno_ = area;
  txtArea_->setOldText(key);
  sel_->hide();
  LoadGrid();
}

void frmLoanAreaIndex::LoadGrid() {
  auto rows = clsPartyMaster().Display(gCnnStr, 0, areaSno_, 0);
  grid_->setVisible(false);
  // Drops the former area's rows and leaves just the heading row for AddItem to build on.
  grid_->setRows(1);
  if (rows) {
    rows->setSort(QStringLiteral("Area_Name,Party_IndexPos"));
    int number = 0;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      const int position = rows->Fields("Party_IndexPos").toInt();
      // Position 0 is shown as blank. A party at 12 gets 12 as both old and new index, so a row
      // the user leaves alone is saved with the position it had.
      const QString shown = position == 0 ? QString() : QString::number(position);
      grid_->AddItem(QStringList{rows->Fields("Party_Sno").toText(), QString::number(++number),
                                 rows->Fields("Party_ID").toText(), rows->Fields("Led_Name").toText(),
                                 rows->Fields("Led_PrintName").toText(),
                                 rows->Fields("Led_Add1").toText() + u' ' + rows->Fields("Led_Add2").toText(),
                                 shown, shown, QString::number(position)}
                         .join(u'\t'));
      // Print name and address get the regional font when their text is not Latin. A column of
      // width 0 is skipped, as the print name is unless a loaded layout has widened it.
      for (int col : {4, 5}) {
        const QString text = grid_->TextMatrix(grid_->Rows() - 1, col);
        if (grid_->ColWidth(col) != 0 && !clsUtility::IsLatinText(text)) {
          grid_->setRow(grid_->Rows() - 1);
          grid_->setCol(col);
          grid_->setCellFontName(gGenSetup->RegionalFont());
        }
      }
    }
  }
  // With no parties a blank row is added, so that row 1 exists for the next line. SaveData passes
  // over it because its column 0 is empty.
  if (grid_->Rows() < 2) grid_->setRows(2);
  grid_->setRow(1);
  grid_->setCol(NewIndexCol);
  grid_->setVisible(true);
}

void frmLoanAreaIndex::onCheckValid(bool& valid) {
  if (grid_->Col() != NewIndexCol) return;
  const std::optional<QString> text = newIndexText(grid_->EditText());
  // No value means the text was refused; the editor and the cell are then both emptied so that it
  // stays in neither.
  if (!text) {
    grid_->setEditText(QString());
    grid_->setTextMatrix(grid_->Row(), NewIndexCol, QString());
    valid = false;
    return;
  }
  // Puts back the text as newIndexText returned it, which may differ from what was typed.
  grid_->setEditText(*text);
  if (grid_->Row() == grid_->Rows() - 1)
    vorn::postOutsideWaits(this, [this] { SaveData(); });
}

bool frmLoanAreaIndex::SaveData() {
  if (!clsUtility::ShowMessage(QString(), 6)) {
    grid_->setFocus();
    return false;
  }
  std::vector<PartyPosition> positions;
  // Starts at 1 to pass over the heading row. A party whose new index is blank is still sent, with
  // an empty position.
  for (int row = 1; row < grid_->Rows(); ++row) {
    const QString party = grid_->TextMatrix(row, 0);
    if (!party.isEmpty()) positions.push_back({party, grid_->TextMatrix(row, NewIndexCol)});
  }
  clsPartyMaster parties;
  // All positions travel as one text in one call. On failure the window stays open with the typed
  // indexes still in the grid.
  if (!parties.SaveIndexPos(gCnnStr, partyDataText(positions))) {
    LogError(parties.SQLError(), objectName(), QStringLiteral("SaveData"), true);
    return false;
  }
  gReloadLists = true;
  closeScreen(this);
  return true;
}
