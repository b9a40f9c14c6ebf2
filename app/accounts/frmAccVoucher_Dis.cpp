/*
 * Lists the vouchers of a period in a grid and lets the user open, preview, cancel, delete or
 * print from it. The first activation runs Form_Load; a later one reads the rows again only when
 * the list is unloaded or something has changed. LoadData fills the grid from the period in
 * fromDt_ and toDt_, the accepted keys in vchTypeSno_ and branchSno_, and the texts of the option
 * boxes. Row actions find their voucher through keyRow and hidden columns, and delete and cancel
 * also hand over the row versions taken at the last load. lastRow_ carries the cursor across a
 * reload.
 */
#include "frmAccVoucher_Dis.h"
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "report_branch.h"
#include "Sel.h"
#include "Txt.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsDialogs.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "clsVchType.h"
#include "clsVoucher.h"
#include "entry_screen_helpers.h"
#include "frmAccVoucher_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "modColFunction.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "voucher_printing.h"
#include "voucher_register_rows.h"
#include "load_progress.h"
#include "screen_fonts.h"
#include "working_period.h"
#include "report_connection.h"
#include "latest_entry_day.h"

using namespace vouchers;

namespace {
constexpr int Cols = 15;
const QString Name = QStringLiteral("frmAccVoucher_Dis");
}  // namespace

frmAccVoucher_Dis::frmAccVoucher_Dis(QWidget* parent) : QWidget(parent) {
  setObjectName(Name);
  setWindowTitle(QStringLiteral("Mentry_Vch_Dis"));
  buildUi();
  setUpScreen(this, 10155, 7950, true);
  // Nothing is read while the window is built; the first activation sets the period and loads the
  // rows.
  onScreenActivate(this, [this] { activate(); });
}

// The number, branch, type, cancel and origin boxes and the Load button are children of frOption_,
// so showing or hiding the frame does the same to all of them. The From and To boxes lie on the
// title bar and stay in view.
void frmAccVoucher_Dis::buildUi() {
  setFont(basekit::arialMetricFont(9));
  lbTitle_ = new QLabel(QStringLiteral("   Voucher Display"), this);
  lbTitle_->setStyleSheet(QStringLiteral("font-weight: bold; color: white; background: palette(highlight);"));
  vorn::setGeometryTwips(lbTitle_, 0, 0, 10140, 270);
  const auto boxAt = [this](int index, QWidget* parent, int left, int top, int width) {
    txt_[index] = new vorn::Txt(parent);
    txt_[index]->setIndex(index);
    vorn::setGeometryTwips(txt_[index], left, top, width, 255);
  };
  auto* from = new QLabel(QStringLiteral("&From"), this);
  from->setStyleSheet(QStringLiteral("font-weight: bold; color: white;"));
  vorn::setGeometryTwips(from, 6330, 15, 540, 255);
  boxAt(FromBox, this, 6900, 15, 1150);
  auto* to = new QLabel(QStringLiteral("&To"), this);
  to->setStyleSheet(QStringLiteral("font-weight: bold; color: white;"));
  vorn::setGeometryTwips(to, 8250, 15, 360, 255);
  boxAt(ToBox, this, 8640, 15, 1150);
  from->setBuddy(txt_[FromBox]);
  to->setBuddy(txt_[ToBox]);
  for (int i : {FromBox, ToBox}) {
    txt_[i]->settexttype(vorn::Txt::Date);
    txt_[i]->setdatebound(true);
  }
  msf_ = new vorn::Msf(this);
  vorn::setGeometryTwips(msf_, 120, 450, 9945, 6750);
  msf_->setHeadingColors(128, 0x8000000F);
  msf_->setSelectionColors(0xFFFFFF, 0x808000);
  msf_->setGridLineColor(0xE0E0E0);
  const char* captions[6] = {"&Refresh", "&Print", "&Delete", "&Cancel", "&Options", "&Load"};
  const int lefts[5] = {120, 1155, 6990, 8025, 9060};
  // Only the five buttons of the bottom row are made here. The Load button needs frOption_ as its
  // parent and is made with that panel.
  for (int i = 0; i < 5; ++i) {
    cmd_[i] = new vorn::CmdButton(QString::fromLatin1(captions[i]), this);
    cmd_[i]->setIndex(i);
    vorn::setGeometryTwips(cmd_[i], lefts[i], 7440, 1000, 300);
  }
  // Off until Form_Load has checked the user's right to cancel.
  cmd_[CancelButton]->setEnabled(false);
  lbCount_ = new QLabel(QStringLiteral("Total : "), this);
  vorn::LoadProgress::holdsFigure(*lbCount_);
  lbCount_->setStyleSheet(QStringLiteral("color: yellow; background: palette(highlight);"));
  vorn::setGeometryTwips(lbCount_, 4807, 7470, 2000, 255);

  frOption_ = new QFrame(this);
  frOption_->setFrameShape(QFrame::Box);
  // The panel lies over the grid and needs a filled background, or the rows would show through it.
  frOption_->setAutoFillBackground(true);
  vorn::setGeometryTwips(frOption_, 2317, 3000, 5520, 1950);
  const auto labelAt = [this](const char* text, int left, int top, int width) {
    auto* label = new QLabel(QString::fromLatin1(text), frOption_);
    vorn::setGeometryTwips(label, left, top, width, 255);
    return label;
  };
  labelAt("Vch No", 120, 240, 1500);
  boxAt(NumberBox, frOption_, 1725, 240, 1350);
  lbBranch_ = labelAt("Branch", 3240, 240, 700);
  boxAt(BranchBox, frOption_, 4005, 240, 1350);
  labelAt("Voucher Type", 120, 615, 1500);
  boxAt(TypeBox, frOption_, 1725, 615, 1350);
  labelAt("Cancel Type", 120, 990, 1500);
  boxAt(CancelTypeBox, frOption_, 1725, 990, 1350);
  txt_[CancelTypeBox]->settexttype(vorn::Txt::Choice);
  // A star parts the choices. LoadData hands the chosen text to cancelledOf, and that of the
  // origin box to originOf, so a change of wording here has to be matched there.
  txt_[CancelTypeBox]->setyesnotxt(QStringLiteral("All*Cancel*Not Cancel"));
  txt_[CancelTypeBox]->setText(QStringLiteral("Not Cancel"));
  labelAt("Direct / Posting", 120, 1365, 1500);
  boxAt(OriginBox, frOption_, 1725, 1365, 1350);
  txt_[OriginBox]->settexttype(vorn::Txt::Choice);
  txt_[OriginBox]->setyesnotxt(QStringLiteral("All*Direct*Posted"));
  txt_[OriginBox]->setText(QStringLiteral("Direct"));
  cmd_[LoadButton] = new vorn::CmdButton(QStringLiteral("&Load"), frOption_);
  cmd_[LoadButton]->setIndex(LoadButton);
  cmd_[LoadButton]->setbackOnBackspace(true);
  vorn::setGeometryTwips(cmd_[LoadButton], 4230, 1357, 855, 270);
  frOption_->hide();
  sel_ = new vorn::Sel(this);
  sel_->setTitleColors(0x00FFFF, 0x808000);
  sel_->setColumnCount(1);
  sel_->hide();

  // These loops run over the whole arrays and so come after the last button and box are made; an
  // entry still null would be left without its handlers.
  for (vorn::CmdButton* button : cmd_)
    connect(button, &vorn::CmdButton::ButtonClick, this, [this](int index) { runButton(index); });
  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int index, int& code, int shift) { onBoxKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { onBoxDone(index, valid); });
    connect(box, &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) {
      if (sel_->isVisible()) sel_->hide();
    });
  }
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int shift) {
    if (keyCode == vorn::KeyCode::Enter) openRow();
    // Alt+P is the "&Print" button's, which prints the list.
    if (keyCode == 'P' && shift == vorn::CtrlMask) {
      keyCode = 0;
      previewRow();
    }
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onScreenKey(keyCode, shift); }, {}});
  // A register loaded already lists the new period's day, as it opens.
  followWorkingPeriod(this, [this] {
    // Before the first activation there is nothing to refresh, as Form_Load will set the period
    // and load the rows itself.
    if (!formLoaded_) return;
    SetPeriod();
    LoadData();
  });
}

void frmAccVoucher_Dis::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  MdiMen::sendToBack();
}

// Decides whether coming back to the window costs a read. The rows are loaded again when no load
// has finished, when gReloadLists asks for it, or when rowsMark_ shows a change since the last
// load; otherwise the list stays as it is.
void frmAccVoucher_Dis::activate() {
  if (!formLoaded_) {
    // Set before the call, so that an activation arriving while Form_Load runs does not start it a
    // second time.
    formLoaded_ = true;
    Form_Load();
  } else if (!isLoaded_ || gReloadLists || rowsMark_.moved()) {
    LoadData();
  }
  focusGrid();
}

// Sets the period, the rights and the branch filter, then loads. LoadData stands after the guard,
// so the list is still read when one of these steps fails and is logged.
void frmAccVoucher_Dis::Form_Load() {
  try {
    SetPeriod();
    cmd_[PrintButton]->setEnabled(CheckRights(QStringLiteral("mEntry_Vch_Dis_Prn")));
    cmd_[CancelButton]->setEnabled(CheckRights(QStringLiteral("mEntry_Vch_Dis_Cnl")));
    cmd_[DeleteButton]->setEnabled(CheckRights(QStringLiteral("mEntry_Vch_Dis_Del")));
    txt_[BranchBox]->setText(gBranch->BranchName());
    txt_[BranchBox]->setOldText(gBranch->BranchMName());
    // The name onBoxDone goes back to when a branch is typed that was not chosen from the list.
    acceptedName_[BranchBox] = gBranch->BranchName();
    branchSno_ = reportBranchSno();
    // The branch can be chosen only in the main branch with the multi-branch option on. The first
    // box of the panel is then the branch, otherwise the voucher number.
    const bool branchShown = gBranch->IsMain() && gAccSetup->MultiBranch();
    lbBranch_->setVisible(branchShown);
    txt_[BranchBox]->setVisible(branchShown);
    txt_[NumberBox]->setFirstText(!branchShown);
    txt_[BranchBox]->setFirstText(branchShown);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), Name, QStringLiteral("Form_Load"), true);
  }
  LoadData();
}

// Sets both boxes and both stored days to one day. They must move together, because onToDone finds
// a new period by comparing the boxes with fromDt_ and toDt_.
void frmAccVoucher_Dis::SetPeriod() {
  const core::DayNumber day = company::defaultReportDay();
  for (int i : {FromBox, ToBox}) {
    boundByWorkingPeriod(*txt_[i]);
    txt_[i]->setText(clsUtility::DateToText(day));
  }
  fromDt_ = day;
  toDt_ = day;
}

// Reads the register afresh with the filters as they stand now and puts the cursor back. Errors
// are reported here and not passed on, so callers simply go on afterwards.
void frmAccVoucher_Dis::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  lbCount_->setText(countText(std::nullopt));  // no count stands beside rows still coming
  // Taken before the rows are read, so a change stored during the reading still counts as new and
  // the next activation loads again.
  rowsMark_.take();
  // The versions of the vouchers in the period, both end days included, kept for deleteRow and
  // cancelRow. The query goes by the dates alone, so it also covers vouchers that the other
  // filters keep out of the grid.
  listedVersions_.take(gCnnStr, {QStringLiteral("SELECT Mas_Sno, Row_Version FROM AccVoucher_Master "
                                                "WHERE Vch_Date BETWEEN $1 AND $2"),
                                 {db::Value::integer(fromDt_), db::Value::integer(toDt_)},
                                 QStringLiteral("AccVoucher_Master"),
                                 QStringLiteral("Mas_Sno"),
                                 {},
                                 {},
                                 // The cancel procedure takes a voucher already gone for done.
                                 false});
  try {
    frOption_->hide();
    msf_->setVisible(false);
    setMousePointer(99);
    // One row is the heading alone; the rows of the previous load go.
    msf_->setRows(1);
    msf_->setCols(Cols);
    struct Column {
      const char* caption;
      int width;
      int align;
    };
    // Other methods read these columns by number, so their order is fixed: 0 to 2 hold the keys
    // and 10 the cancel mark, all with width 0, while 7 and 8 are the amounts that get footers. A
    // column put in between would shift them.
    const Column columns[Cols] = {{" ", 0, 1},        {" ", 0, 1},          {" ", 0, 1},       {"Date", 1050, 1},
                                  {"Particulars", 3000, 1}, {"Vch Type", 1050, 1}, {"Vch No", 980, 1},
                                  {"Debit", 1200, 7}, {"Credit", 1200, 7},      {"Remark", 1200, 1},
                                  {"Cancel", 0, 1},   {"Cancel Remarks", 0, 1}, {"UserName", 0, 1}, {"", 0, 1},
                                  {"Status", 0, 1}};
    for (int col = 0; col < Cols; ++col)
      msf_->SetColumn(col, QString::fromLatin1(columns[col].caption), columns[col].width, columns[col].align);
    msf_->setColumnGivesWay(4, true);  // the amounts of a year stay in view
    // The period's lines are read a piece at a time, each piece's rows laid and shown before the
    // next: a year of every voucher is millions of lines.
    clsVoucher engine;
    // The layer takes in each piece, hands finished rows to the grid through the callback and
    // keeps the count and the two sums. These are read only after finish().
    RegisterLayer layer(cancelledOf(txt_[CancelTypeBox]->text()),
                        [this](const accountreports::ReportRow& row) { accountreports::layRow(*msf_, row); });
    {
      // This block ends the life of growing before the footers, the cursor and the layout are set
      // on the finished grid.
      vorn::GrowingRows growing(*msf_);
      if (!engine.ListInPieces(reportCnnStr(), fromDt_, toDt_, branchSno_, vchTypeSno_, txt_[NumberBox]->text(),
                                gAccountsType, false, originOf(txt_[OriginBox]->text()), [&](db::Recordset& piece) {
                                  layer.add(piece);
                                  growing.showSoFar();
                                }))
        throw basekit::Error(engine.ErrorText());
      layer.finish();
    }
    lbCount_->setText(countText(layer.count()));
    msf_->setFooterText(7, layer.debit().toText2());
    msf_->setFooterText(8, layer.credit().toText2());
    // An empty period still gets one blank row, so that there is a row to stand on. Its keys read
    // as 0, and the row actions then do nothing.
    if (msf_->Rows() < 2) msf_->AddItem(QString());
    // Goes back to the remembered row if it still exists, and to the last row otherwise: with
    // lastRow_ 12 and only 10 rows, heading included, the cursor goes to row 9.
    if (lastRow_ >= 1 && lastRow_ <= msf_->Rows() - 1) {
      msf_->setRow(lastRow_);
      lastRow_ = 0;
    } else {
      msf_->setRow(msf_->Rows() - 1);
    }
    // The settings key and the layout name say which saved layout is meant, so both are set before
    // LoadLayout.
    msf_->setSettingsKey(gMsfSettingsKey);
    msf_->setLayoutName(Name);
    msf_->LoadLayout();
    // The date, the first column with a width; 0 to 2 are hidden.
    msf_->setCol(3);
    msf_->setVisible(true);
    isLoaded_ = true;
    gReloadLists = false;
  } catch (const std::exception& error) {
    // A list cut short by a failure is not shown; one its user stopped shows what came.
    if (!progress.stopped()) msf_->setRows(1);
    LogError(QString::fromUtf8(error.what()), Name, QStringLiteral("LoadData"), true);
    // Said once: the activation after the box does not load again (Refresh does; so does the
    // activation after a change stored once the server answers, by the change mark).
    isLoaded_ = true;
    gReloadLists = false;
  }
  setMousePointer(0);
}

void frmAccVoucher_Dis::AddNarration(const QString& text) { accountreports::layRow(*msf_, narrationRow(text)); }

// The row holding the keys of the voucher whose line the row is (a row outside the grid's rows
// stays as it is: reading it says so).
int frmAccVoucher_Dis::keyRow(int row) const {
  const int keys = accountreports::voucherKeyRow(*msf_, row);
  return keys < 0 ? row : keys;
}

void frmAccVoucher_Dis::focusGrid() {
  // Qt gives no focus to a hidden widget, and the grid is hidden while it loads.
  if (msf_->isVisible()) msf_->setFocus();
}

// Ctrl+P on a row: its voucher in the print preview, to be printed from there.
void frmAccVoucher_Dis::previewRow() {
  try {
    const int masSno = msf_->TextMatrix(keyRow(msf_->Row()), 1).toInt();
    // A row that belongs to no voucher, such as the blank one of an empty list, gives 0.
    if (masSno != 0) previewSavedVoucher(masSno);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), Name, QStringLiteral("Msf_KeyDown"), true);
  }
}

// Opens the voucher of the current row. One with a reference in column 2 was posted from a loan
// and goes to OpenLoanVoucher with the value of column 0; any other opens in the entry screen for
// alteration.
void frmAccVoucher_Dis::openRow() {
  setMousePointer(99);
  try {
    const int row = keyRow(msf_->Row());
    const int masSno = msf_->TextMatrix(row, 1).toInt();
    if (masSno != 0) {
      // Remembers the row the user stood on, not the key row, so the cursor returns to the same
      // line.
      lastRow_ = msf_->Row();
      const int refNo = msf_->TextMatrix(row, 2).toInt();
      if (refNo != 0) {
        OpenLoanVoucher(refNo, msf_->TextMatrix(row, 0).toInt());
      } else {
        auto& entry = newScreen<frmAccVoucher_Cre>();
        entry.setAlterSno(masSno);
        // Runs once the entry window is gone. It loads again only if this list is in view and
        // something was stored, so looking at a voucher and closing it costs no read.
        reloadWhenGone(&entry, this, [this] {
          if (isVisible() && isLoaded_ && (gReloadLists || rowsMark_.moved())) LoadData();
        });
        showScreen(&entry);
      }
      msf_->setRow(lastRow_);
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), Name, QStringLiteral("Msf_KeyDown"), true);
  }
  setMousePointer(0);
}

// Deletes the voucher of the current row. A row without a voucher, a posted voucher and an empty
// answer to the question each end it before anything is changed.
void frmAccVoucher_Dis::deleteRow() {
  lastRow_ = msf_->Row();
  const int keys = keyRow(lastRow_);
  const int masSno = msf_->TextMatrix(keys, 1).toInt();
  if (masSno < 1) {
    focusGrid();
    return;
  }
  if (msf_->TextMatrix(keys, 2).toInt() != 0) {
    clsUtility::ShowMessage(QStringLiteral("Posted voucher can't delete here.."), 1);
    focusGrid();
    return;
  }
  if (clsDialogs::InputText(QStringLiteral("Delete For :"), 1, 4, 0, QString()).isEmpty()) {
    focusGrid();
    return;
  }
  clsVoucher voucher;
  // Hands over the version the voucher had when the list was loaded, so the engine can compare it
  // with the stored one.
  voucher.setRowVersions(listedVersions_.of(masSno));
  bool ok = false;
  // The 1 asks for deletion; cancelRow calls the same method with 0 and adds the remarks.
  voucher.Delete(gCnnStr, masSno, 1, ok);
  if (!ok) clsUtility::ShowMessage(voucher.ErrorText(), 1);
  // Runs after a refusal too, so the user sees the rows as they now are and the next try has fresh
  // versions.
  LoadData();
  focusGrid();
}

// Marks a voucher as cancelled and keeps the reason given. It follows deleteRow in its checks and
// its reload, and also turns away a voucher already cancelled.
void frmAccVoucher_Dis::cancelRow() {
  lastRow_ = msf_->Row();
  const int keys = keyRow(lastRow_);
  const int masSno = msf_->TextMatrix(keys, 1).toInt();
  if (masSno < 1) return;
  if (msf_->TextMatrix(keys, 2).toInt() != 0) {
    clsUtility::ShowMessage(QStringLiteral("Posted Voucher.."), 1);
    focusGrid();
    return;
  }
  const QString cancelled = msf_->TextMatrix(keys, 10);
  // The mark may come as a word or a number. "True" turns into 0 as a number and so needs the text
  // test, while "1" is caught by the number.
  if (cancelled == QStringLiteral("True") || cancelled.toInt() != 0) {
    clsUtility::ShowMessage(QStringLiteral("Already cancelled.."), 1);
    focusGrid();
    return;
  }
  const QString remarks = clsDialogs::InputText(QStringLiteral("Cancel For :"), 1, 4, 0, QString());
  if (remarks.isEmpty()) {
    focusGrid();
    return;
  }
  clsVoucher voucher;
  voucher.setRowVersions(listedVersions_.of(masSno));
  bool ok = false;
  voucher.Delete(gCnnStr, masSno, 0, ok, remarks);
  if (!ok) LogError(voucher.ErrorText(), Name, QStringLiteral("Cmd_Click - When Cancel"), true);
  LoadData();
  focusGrid();
}

// Prints the grid as it stands, without reading the rows again. The two heading sets get the same
// company name, title and period.
void frmAccVoucher_Dis::printList() {
  frOption_->hide();
  clsGridPrint print;
  for (int set : {0, 1}) {
    print.AddHeading(set, gCompany->PrintName(), 1, 2, 0);
    print.AddHeading(set, QStringLiteral("Voucher Report"), 2, 0, 0);
    print.AddHeading(set, txt_[FromBox]->text() + QStringLiteral(" To ") + txt_[ToBox]->text(), 2, 1, 0);
  }
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}

// One guard serves all the buttons, so an error in any of them is logged here. Options merely
// opens the panel; what is picked there counts from the next LoadData, whether Load, Refresh or
// something else calls it.
void frmAccVoucher_Dis::runButton(int index) {
  try {
    switch (index) {
      case RefreshButton:
        frOption_->hide();
        LoadData();
        focusGrid();
        break;
      case PrintButton: printList(); break;
      case DeleteButton: deleteRow(); break;
      case CancelButton: cancelRow(); break;
      case OptionsButton:
        frOption_->show();
        frOption_->raise();
        txt_[NumberBox]->setFocus();
        break;
      case LoadButton:
        LoadData();
        frOption_->hide();
        focusGrid();
        break;
      default: break;
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), Name, QStringLiteral("Cmd_Click"), true);
  }
}

// Esc closes one layer at a time: first the pick list, then the options panel, and only with both
// shut does it ask to close the window.
void frmAccVoucher_Dis::onScreenKey(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    if (sel_->isVisible()) {
      sel_->hide();
      return;
    }
    if (frOption_->isVisible()) {
      frOption_->hide();
      focusGrid();
      return;
    }
    basekit::closeAfterQuestion(this);
    return;
  }
  if (MdiMen::forwardFunctionKey(keyCode, shift)) keyCode = 0;
}

// Shows the rows in the one pick list shared by the type and branch boxes. sel_ gets a plain
// pointer, so listRows_ takes the rows over to keep them alive; without rows no list opens. The
// target set here is what onBoxDone checks before it trusts the chosen row.
void frmAccVoucher_Dis::showList(int index, std::unique_ptr<db::Recordset> rows, const QString& title, int left,
                                 int top, int height, int width) {
  if (!rows) return;
  listRows_ = std::move(rows);
  sel_->setTarget(txt_[index]);
  sel_->setTitle(title);
  sel_->setRowSource(listRows_.get());
  clsUtility::PlaceList(sel_, left, top, height, width);
  sel_->show();
  sel_->raise();
  sel_->Refresh();
}

void frmAccVoucher_Dis::ShowVchTypeList() {
  showList(TypeBox, clsVchType().ListForPick(gCnnStr, 0), QStringLiteral("Voucher Type.."), 5640, 3105, 1755, 2055);
}

void frmAccVoucher_Dis::ShowBranchList() {
  showList(BranchBox, clsBranch().ListForPick(gCnnStr, true, 0), QStringLiteral("Branch List.."), 6315, 3540, 1260,
           1350);
}

// An open list gets the key first. In the type and branch boxes a plain key opens the list and is
// used up by that, while Enter and Backspace keep their usual work so that the user can leave or
// clear the box.
void frmAccVoucher_Dis::onBoxKeyDown(int index, int& keyCode, int shift) {
  try {
    if (sel_->isVisible()) {
      sel_->PassKey(keyCode);
      return;
    }
    const bool plain = keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace && vorn::typesPlainly(keyCode, shift);
    if (index == TypeBox && plain) {
      ShowVchTypeList();
      keyCode = 0;
    } else if (index == BranchBox && plain && keyCode != vorn::KeyCode::Esc) {
      ShowBranchList();
      keyCode = 0;
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), Name, QStringLiteral("Txt_KeyDown"), true);
  }
}

// A list box whose text changed without its list: blank means all, anything else goes back to
// the name last accepted.
void frmAccVoucher_Dis::onBoxDone(int index, bool& valid) {
  if (index == ToBox) {
    onToDone(valid);
    return;
  }
  if (index != TypeBox && index != BranchBox) return;
  vorn::Txt* box = txt_[index];
  // A reference, so the lines below set the filter of whichever box was left.
  int& value = index == TypeBox ? vchTypeSno_ : branchSno_;
  if (clsUtility::KeyText(box->text()) == box->OldText()) return;
  if (box->text().trimmed().isEmpty()) {
    // The list may last have served the other box. Without the target test, a branch picked there
    // could be taken as the key of a voucher type.
    value = 0;
  } else if (sel_->Target() == box && sel_->currentRow() >= 0) {
    value = sel_->ColValue(1).toInt();
  } else {
    box->setText(acceptedName_[index]);
    return;
  }
  // The accepted name and OldText move together with the key: the name is what a wrong entry goes
  // back to, and OldText keeps an unchanged box from being handled again.
  acceptedName_[index] = box->text();
  box->setOldText(clsUtility::KeyText(box->text()));
}

// Takes over both ends of the period when To is finished; a change in From alone has no effect
// until then. With days 40 to 45 listed and To changed to 50, the pair differs, toDt_ becomes 50
// and the rows are read again.
void frmAccVoucher_Dis::onToDone(bool& valid) {
  const core::DayNumber from = clsUtility::TextToDate(txt_[FromBox]->text());
  const core::DayNumber to = clsUtility::TextToDate(txt_[ToBox]->text());
  // The same period needs no reading, so Enter through the box just leads to the grid.
  if (from == fromDt_ && to == toDt_) {
    focusGrid();
    return;
  }
  fromDt_ = from;
  if (from > to) {
    // A To earlier than From is refused: the box shows the last accepted day again, and valid
    // tells it that the entry is not done.
    txt_[ToBox]->setText(clsUtility::DateToText(toDt_));
    valid = false;
    return;
  }
  toDt_ = to;
  LoadData();
  focusGrid();
}
