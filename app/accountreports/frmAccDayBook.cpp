/*
 * Fills a grid with the voucher lines of a period and reads them again when the period, branch,
 * grouping or remarks choice changes, after a deletion and on request. These paths meet in
 * LoadData, which empties the grid through startGrid, streams the voucher list through a
 * DayBookLayer and puts the current row back from lastRow_. Hidden grid columns carry the voucher
 * keys that opening and deleting read back. activate has to come first, since it sets the period
 * and the saved remarks choice before the first load.
 */
#include "frmAccDayBook.h"
#include <optional>
#include <QCheckBox>
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsGenCompany.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "clsVoucher.h"
#include "day_book_rows.h"
#include "globals.h"
#include "screen_host.h"
#include "helpers.h"
#include "key_codes.h"
#include "product.h"
#include "report_openers.h"
#include "load_progress.h"
#include "report_connection.h"
#include "working_period.h"
#include "latest_entry_day.h"

using namespace accountreports;

namespace {
// The indexes buttonClicked switches on; the constructor adds only the last two buttons.
enum { Refresh = 0, Print = 1, GroupedButton = 2, DeleteButton = 3 };

AccountReportFrame::Pieces pieces() {
  AccountReportFrame::Pieces p;
  p.title = QStringLiteral("   Daybook Display");
  p.periodBoxes = true;
  p.branchKey = true;
  return p;
}

const QString Section = QStringLiteral("DayBook");
const QString CountCaption = QStringLiteral("Total Vouchers: ");
const QString RemarksKey = QStringLiteral("WithRemarks");
const QString UnreadText = QStringLiteral("The Vouchers could not be read..");
}  // namespace

frmAccDayBook::frmAccDayBook(QWidget* parent) : AccountReportFrame(QStringLiteral("frmAccDayBook"), pieces(), parent) {
  releaseShared = [] { sharedScreenSlot<frmAccDayBook>().clear(); };
  lbCount_ = addCountLabel(QStringLiteral("Current Record : "), UnreadText);
  chkRem_ = new QCheckBox(QStringLiteral("With Remarks"), this);
  chkRem_->setObjectName(QStringLiteral("ChkRem"));
  addToButtonLine(chkRem_);
  addButton(GroupedButton, QStringLiteral("&Grouped"), true);
  addButton(DeleteButton, QStringLiteral("&Delete"), true)
      .setEnabled(CheckRights(QStringLiteral("mEntry_Vch_Dis_Del")));
  connect(chkRem_, &QCheckBox::clicked, this, [this] { guarded(QStringLiteral("ChkRem_Click"), [this] { onRemarksClicked(); }); });
  for (int i : {0, 1}) {
    // Backspace with the caret at the start of a date box lets the next Validate pass once, so the
    // box can be left without its text being read as a date.
    connect(&Txt(i), &vorn::Txt::TxtKeyDown, this, [this](int index, int& keyCode, int) {
      if (keyCode == vorn::KeyCode::Backspace && Txt(index).SelStart() == 0) skipCheck_ = true;
    });
    connect(&Txt(i), &vorn::Txt::Validate, this, [this](int index, bool& cancel) {
      guarded(QStringLiteral("Txt_Validate"), [&] { onValidate(index, cancel); });
    });
  }
}

// Before the first activation there is nothing to move, because activate sets the period and loads
// by itself.
void frmAccDayBook::takeNewPeriod() {
  if (!formLoaded_) return;
  // The span is worked out from the old dates before SetPeriod overwrites both with the default
  // day. Without a span that default day stands.
  const std::optional<DaySpan> span = spanInChangedPeriod({fromDt_, toDt_});
  SetPeriod();
  if (span) {
    fromDt_ = span->from;
    toDt_ = span->to;
    showPeriod(fromDt_, toDt_);
  }
  LoadData();
}

void frmAccDayBook::SetPeriod() {
  setPeriodLimits(gCompany->YearFrom(), gCompany->YearTo());
  fromDt_ = toDt_ = company::defaultReportDay();
  showPeriod(fromDt_, toDt_);
}

// The first showing sets everything up. Later ones load again only when loadFlag_ is false or
// gReloadLists asks for it; otherwise the rows stay as they were.
void frmAccDayBook::activate() {
  if (!formLoaded_) {
    formLoaded_ = true;
    SetPeriod();
    // Kept as exactly 0 or 1, because onRemarksClicked compares it with the state of the box: a
    // saved 5 becomes 1.
    showRemarks_ = clsSettings::GetValue(product::name(), Section, RemarksKey, QStringLiteral("1")).toInt() != 0 ? 1 : 0;
    // setChecked does not emit clicked, so this does not run onRemarksClicked and cause a second
    // load.
    chkRem_->setChecked(showRemarks_ == 1);
    chkRem_->setStyleSheet(showRemarks_ == 1 ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
    LoadData();
  } else if (!loadFlag_ || gReloadLists) {
    LoadData();
  }
  Msf().setVisible(true);
  focusGrid();
}

void frmAccDayBook::LoadData() {
  vorn::LoadProgress progress(*this, &Msf());
  vorn::Msf& grid = Msf();
  lbCount_->setText(CountCaption);  // no count of the last load stands beside this one's rows
  grid.setVisible(false);
  setMousePointer(99);
  startGrid();
  clsVoucher vouchers;
  // Without the cash in hand before the period every closing balance would be wrong: the book
  // is laid with both or not at all. The cash comes in the flight of the list's first piece.
  core::Money opening;
  int count = 0;
  bool read = false;
  {
    // The layer is made inside the callback because opening is filled only when the first piece
    // arrives; made here, it would start from the default amount.
    std::optional<DayBookLayer> layer;
    // The year's list is read a piece at a time, each laid and shown before the next comes.
    vorn::GrowingRows growing(grid);
    read = vouchers.ListInPieces(
        reportCnnStr(), fromDt_, toDt_, branchSno_, 0, QString(), gAccountsType, grouped_, 0,
        [&](db::Recordset& piece) {
          if (!layer) layer.emplace(opening, grouped_, showRemarks_ == 1, [&grid](const ReportRow& row) { layRow(grid, row); });
          layer->add(piece);
          growing.showSoFar();
        },
        &opening);
    // finish() is called only after a complete read, as it closes the last date. A read that
    // brought no piece has no layer and takes the other branch, which leaves an empty grid and a
    // count of 0.
    if (read && layer) {
      const DayBookRows rows = layer->finish();
      if (!rows.fault.isEmpty()) LogError(rows.fault, objectName(), QStringLiteral("LoadData"), true);
      count = rows.vouchers;
    } else if (!progress.stopped()) {
      startGrid();  // a book cut short by a failure is not shown; one its user stopped shows what came
    }
  }
  if (!vouchers.ErrorText().isEmpty()) LogError(vouchers.ErrorText(), objectName(), QStringLiteral("LoadData"), true);
  // A book that could not be read says so: a count of 0 would read as a day without business.
  if (!progress.stopped()) lbCount_->setText(read ? CountCaption + QString::number(count) : UnreadText);
  // Row 0 is the heading, so a grid without lines gets no current row. With 41 grid rows last is
  // 40: a remembered row 25 comes back, 60 becomes 40, and 0, which means none remembered, goes to
  // 40 too.
  const int last = grid.Rows() - 1;
  if (last >= 1) grid.setRow(lastRow_ == 0 || lastRow_ > last ? last : lastRow_);
  lastRow_ = 0;
  // LoadLayout takes no arguments, so the key and the name have to be set before it.
  grid.setSettingsKey(gMsfSettingsKey);
  grid.setLayoutName(objectName());
  grid.LoadLayout();
  setMousePointer(0);
  loadFlag_ = true;
  gReloadLists = false;
  grid.setVisible(true);
  if (gAccSetup->MultiBranch())
    lbTitle().setText(branchSno_ != 0 ? QStringLiteral("   Daybook - ") + branchName_ : QStringLiteral("   Daybook (All)"));
}

void frmAccDayBook::startGrid() {
  vorn::Msf& grid = Msf();
  grid.Clear();
  grid.setRows(1);
  grid.setCols(DayBookCols);
  // Width 0 hides the three key columns. gridKeyDown hands on all three and deleteVoucher reads
  // columns 1 and 2, so a column put in front of them would break both.
  grid.SetColumn(0, {}, 0, 1);
  grid.SetColumn(1, {}, 0, 1);
  grid.SetColumn(2, {}, 0, 1);
  grid.SetColumn(3, QStringLiteral("Date"), 1200, 1);
  grid.SetColumn(4, QStringLiteral("Particulars"), 4000, 1);
  grid.SetColumn(5, QStringLiteral("Vch Type"), 0, 1);
  grid.SetColumn(6, QStringLiteral("Vch No"), 1000, 1);
  grid.SetColumn(7, QStringLiteral("Credit"), 1700, 7);
  grid.SetColumn(8, QStringLiteral("Debit"), 1700, 7);
  grid.setColumnGivesWay(4, true);  // the amounts of a year stay in view
}

void frmAccDayBook::onRemarksClicked() {
  const int value = chkRem_->isChecked() ? 1 : 0;
  chkRem_->setStyleSheet(value == 1 ? QStringLiteral("color: blue;") : QStringLiteral("color: black;"));
  if (value == showRemarks_) return;
  showRemarks_ = value;
  bool ok = false;
  clsSettings::SaveValue(product::name(), Section, RemarksKey, QString::number(value), ok);
  LoadData();
}

// A new From date is only noted in loadFlag_; the load waits until the To box is left, so changing
// both dates reads the list once. With From on the 5th, a To date of the 3rd is cancelled and
// toDt_ keeps its old day.
void frmAccDayBook::onValidate(int index, bool& cancel) {
  if (skipCheck_) {
    skipCheck_ = false;
    return;
  }
  const core::DayNumber day = clsUtility::TextToDate(Txt(index).text());
  if (index == 0) {
    if (day != fromDt_) {
      fromDt_ = day;
      loadFlag_ = true;
    }
    return;
  }
  if (day < fromDt_) {
    cancel = true;
    return;
  }
  if (day != toDt_) {
    toDt_ = day;
    loadFlag_ = true;
  }
  if (loadFlag_) {
    LoadData();
    loadFlag_ = false;
  }
}

void frmAccDayBook::branchChanged() {
  LoadData();
  focusGrid();
}

void frmAccDayBook::gridKeyDown(int& keyCode, int) {
  const vorn::Msf& grid = Msf();
  if (keyCode != vorn::KeyCode::Enter || grid.Row() < 1 || grid.Row() >= grid.Rows()) return;
  // The keys can stand on another row than the current one. A serial of 0 there means no voucher,
  // and Enter does nothing.
  const int keys = voucherKeyRow(grid, grid.Row());
  const int masSno = grid.TextMatrix(keys, 1).toInt();
  if (masSno == 0) return;
  lastRow_ = grid.Row();
  openVoucherOfRow(grid.TextMatrix(keys, 0).toInt(), masSno, grid.TextMatrix(keys, 2).toInt());
}

void frmAccDayBook::deleteVoucher() {
  vorn::Msf& grid = Msf();
  lastRow_ = grid.Row();
  const int keys = voucherKeyRow(grid, grid.Row());
  const int serial = keys >= 1 ? grid.TextMatrix(keys, 1).toInt() : 0;
  if (serial == 0) return;
  if (clsUtility::ShowMessage(QStringLiteral("Are You Sure..?"), 4, true, QString()) &&
      grid.TextMatrix(keys, 2).toInt() == 0) {
    clsVoucher voucher;
    bool ok = false;
    voucher.Delete(gCnnStr, serial, 1, ok);
    if (ok)
      LoadData();
    else
      clsUtility::ShowMessage(voucher.ErrorText(), 1);
  }
  focusGrid();
}

void frmAccDayBook::buttonClicked(int index) {
  switch (index) {
    case Refresh:
      // Remembered before the load so that it comes back to this row instead of going to the last
      // one.
      lastRow_ = Msf().Row();
      LoadData();
      focusGrid();
      break;
    case Print: {
      const QString period = u'[' + Txt(0).text() + QStringLiteral(" To ") + Txt(1).text() + u']';
      printReport(Msf(), {lbTitle().text(), period}, 2,
                  {{QStringLiteral("DayBook"), 3, 2}, {period, 4, 2}}, QStringLiteral("Vorn Printing"));
      break;
    }
    case GroupedButton: {
      // The caption names the view a click leads to and so serves as the state: on Grouped a click
      // sets grouped_ and shows Normal, and the next click goes back. The texts here and in the
      // constructor have to agree, or the switch sticks.
      grouped_ = clsUtility::KeyText(Cmd(GroupedButton).text()) == QStringLiteral("GROUPED");
      Cmd(GroupedButton).setText(grouped_ ? QStringLiteral("&Normal") : QStringLiteral("&Grouped"));
      LoadData();
      focusGrid();
      break;
    }
    case DeleteButton: deleteVoucher(); break;
    default: break;
  }
}
