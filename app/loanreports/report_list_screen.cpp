/*
 * Builds the window two loan reports share and steers its keys and buttons; the reports themselves
 * come from a subclass through virtual calls. The constructor makes the grid, buttons, option
 * frame and one pick list, and the subclass then adds its boxes and order options and places
 * "&Load". A click goes through buttonClicked to the subclass, which lays rows in the grid and
 * ends with finishReport. Keys pass through keyDown before the focused control sees them, and a
 * key code set to 0 counts as used. The remembered row is shared by the drill keys and the finish
 * of a load.
 */
#include "report_list_screen.h"
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <exception>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsGridPrint.h"
#include "report_branch.h"
#include "color_value.h"
#include "clsUtility.h"
#include "entry_screen_helpers.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "numeric_text.h"
#include "order_option_keys.h"
#include "report_drill.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "load_progress.h"
#include "working_period.h"

namespace loanreports {
namespace {
constexpr int FormWidth = 10155;
constexpr int FormHeight = 7950;
constexpr int BoxHeight = 270;
constexpr int F4 = 115;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F10 = 121;
constexpr int F12 = 123;
constexpr int OptionOutline = 0xC0;
constexpr quint32 AppWorkspace = 0x8000000C;

bool isFunctionKey(int keyCode) { return keyCode >= vorn::KeyCode::F1 && keyCode <= F12; }
}  // namespace

ReportListScreen::ReportListScreen(const QString& name, const QString& title, int photoCol) : photoCol_(photoCol) {
  setObjectName(name);
  setAutoFillBackground(true);
  QPalette workspace = palette();
  workspace.setColor(QPalette::Window, basekit::colorFromValue(AppWorkspace));
  setPalette(workspace);
  lbTitle_ = new QLabel(title, this);
  lbTitle_->setStyleSheet(QStringLiteral("font-weight: bold; color: white; background: palette(highlight);"));
  vorn::setGeometryTwips(lbTitle_, 0, 0, FormWidth, BoxHeight);
  lbDate_ = new QLabel(QStringLiteral("&AsOn"), this);
  lbDate_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lbDate_->setStyleSheet(QStringLiteral("font-weight: bold; color: white; background: palette(highlight);"));
  vorn::setGeometryTwips(lbDate_, 4950, 15, 4500, 240);
  msf_ = new vorn::Msf(this);
  vorn::setGeometryTwips(msf_, 135, 420, 9855, 6750);
  msf_->hide();
  const char* const captions[] = {"&Refresh", "&Print", "&Option"};
  const int lefts[] = {150, 1215, 8985};
  // The loop runs over buttons 0 to 2, which sit on the window itself. "&Load" is made further
  // down, because its parent is the option frame and that does not exist yet.
  for (int i = RefreshButton; i <= OptionButton; ++i) {
    cmd_[i] = new vorn::CmdButton(QString::fromLatin1(captions[i]), this);
    vorn::setGeometryTwips(cmd_[i], lefts[i], i == OptionButton ? 7455 : 7470, 1000, 315);
  }
  lbTotal_ = new QLabel(QStringLiteral("Total"), this);
  lbTotal_->setStyleSheet(QStringLiteral("font-weight: bold; color: yellow;"));
  vorn::LoadProgress::holdsFigure(*lbTotal_);
  vorn::setGeometryTwips(lbTotal_, 4800, 7470, 3000, 285);
  frOption_ = new QFrame(this);
  frOption_->setAutoFillBackground(true);
  frOption_->setPalette(QApplication::palette());
  frOption_->setFrameShape(QFrame::Box);
  // The rule names the frame by its object name, so the frames and labels inside it do not take
  // the border as well. 0xC0 shifted by 16 bits is written as six hex digits, giving #c00000.
  frOption_->setStyleSheet(QStringLiteral("QFrame#frOption { border: 1px solid #%1; }")
                               .arg(OptionOutline << 16, 6, 16, QLatin1Char('0')));
  frOption_->setObjectName(QStringLiteral("frOption"));
  vorn::setGeometryTwips(frOption_, 1972, 2498, 6210, 2955);
  frOption_->hide();
  cmd_[LoadButton] = new vorn::CmdButton(QStringLiteral("&Load"), frOption_);
  // Each button carries its own index, so one handler can tell the four apart.
  for (int i = RefreshButton; i <= LoadButton; ++i) {
    cmd_[i]->setIndex(i);
    cmd_[i]->setbackOnBackspace(true);
    connect(cmd_[i], &vorn::CmdButton::ButtonClick, this, [this](int index) { buttonClicked(index); });
  }
  sel_ = new vorn::Sel(frOption_);
  sel_->setFontName(QStringLiteral("Arial"));
  sel_->setFontSize(9);
  sel_->setTitleColors(0xFFFFFF, 0x808000);
  sel_->hide();
  // An exception must not pass from a handler into Qt's event loop, so a failed drill ends here as
  // a log entry. The drill gets rememberedRow_ itself, the same variable the finish of a load
  // reads and caps.
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int shift) {
    try {
      reportGridDrill(*msf_, keyCode, shift, photoCol_, drillAsOn(), objectName(), rememberedRow_);
    } catch (const std::exception& error) {
      LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Msf_KeyDown"), true);
    }
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  followWorkingPeriod(this, [this] {
    try {
      takeNewPeriod();
    } catch (const std::exception& error) {
      LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("NewPeriod"), true);
    }
  });
  setUpScreen(this, FormWidth, FormHeight, true);
}

// A box's index is its place in txt_, so box(index) follows the order of the addBox calls. The
// caption is the box's buddy, so an & key in it moves the focus to the box. The caption fills the
// room up to 30 twips before the box, but is at least 300 wide: a box at 1275 with the default
// caption place of 90 leaves 1275 - 90 - 30 = 1155.
vorn::Txt* ReportListScreen::addBox(const QString& caption, int left, int top, int width, QWidget* container,
                                    int captionLeft) {
  QWidget* parent = container ? container : frOption_;
  auto* box = new vorn::Txt(parent);
  box->setIndex(static_cast<int>(txt_.size()));
  txt_.push_back(box);
  vorn::setGeometryTwips(box, left, top, width, BoxHeight);
  auto* label = new QLabel(caption, parent);
  label->setBuddy(box);
  const int labelLeft = captionLeft >= 0 ? captionLeft : 90;
  vorn::setGeometryTwips(label, labelLeft, top + 15, std::max(300, left - labelLeft - 30), BoxHeight - 15);
  connect(box, &vorn::Txt::TxtClick, this, [this](int) {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  // One list serves all the boxes, so it is hidden when a box loses the focus and does not stay up
  // beside the next one.
  connect(box, &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
  return box;
}

// Shares the height under the heading evenly among the options: a height of 1230 with three
// captions gives a step of (1230 - 330) / 3 = 300, so they start at 300, 600 and 900. The max
// keeps an empty list from dividing by zero. `checked` must be a valid index into opt_, which
// holds the options added so far.
void ReportListScreen::addOrders(const QStringList& captions, int checked, int left, int top, int width, int height) {
  auto* frame = new QFrame(frOption_);
  frame->setFrameShape(QFrame::Box);
  vorn::setGeometryTwips(frame, left, top, width, height);
  auto* heading = new QLabel(QStringLiteral("Order By"), frame);
  vorn::setGeometryTwips(heading, 90, 30, width - 180, 240);
  const int step = (height - 330) / std::max<int>(1, static_cast<int>(captions.size()));
  for (int i = 0; i < captions.size(); ++i) {
    auto* option = new QRadioButton(captions[i], frame);
    vorn::setGeometryTwips(option, 150, 300 + i * step, width - 240, std::min(step, 270));
    opt_.push_back(option);
  }
  opt_[static_cast<std::size_t>(checked)]->setChecked(true);
}

void ReportListScreen::placeLoadButton(int left, int top) {
  vorn::setGeometryTwips(cmd_[LoadButton], left, top, 1000, 315);
  // Made before the boxes and options, the button is put after them: Enter through the frame
  // reaches "&Load", not the "&Refresh" under it.
  if (!opt_.empty()) QWidget::setTabOrder(opt_.back(), cmd_[LoadButton]);
}

void ReportListScreen::pickBoxKey(int& keyCode, int shift, std::function<void()> openList) {
  if (sel_->isVisible()) {
    sel_->PassKey(keyCode);
    return;
  }
  if (!vorn::typesPlainly(keyCode, shift) || keyCode == vorn::KeyCode::Esc || keyCode == vorn::KeyCode::Enter ||
      keyCode == vorn::KeyCode::Backspace)
    return;
  openList();
  // The key that opened the list is used up and goes no further.
  keyCode = 0;
}

// The box's old text holds the match key last taken, so leaving the box with the same key keeps
// the property as it is. A new key reads column 1 of the list's current row, so this must run
// while the list still stands on the row picked for this box.
void ReportListScreen::takePickEntry(vorn::Txt& box, int& property) {
  const QString key = clsUtility::KeyText(box.text());
  if (key == box.OldText()) return;
  property = key.isEmpty() ? 0 : sel_->ColValue(1).toInt();
  box.setOldText(key);
}

// Taking new rows destroys the former set, so the list must already have been given the new ones.
void ReportListScreen::keepRows(std::unique_ptr<db::Recordset> rows) { listRows_ = std::move(rows); }

// Call this when the rows are laid: the styles and the cursor refer to grid rows that must exist
// by then. The remembered row may come back lowered to the last row.
void ReportListScreen::finishReport(const ReportGrid& report, const QString& layoutName) {
  finishReportGrid(*msf_, report, layoutName, rememberedRow_, gGenSetup->RegionalFont());
  showCount(report.countCaption, report.countTip);
}

void ReportListScreen::showCount(const QString& caption, const QString& tip) {
  lbTotal_->setText(caption);
  lbTotal_->setToolTip(tip);
}

// The loan key is read from column 0 of the cursor row: 125 there gives "Cmd_Click (No:125)". The
// caption row, a row past the end or a grid with no columns gives 0, so that making the label for
// an error does not read a cell that is not there.
QString ReportListScreen::buttonLabel() const {
  const int row = msf_->Row();
  const int loanSno = row >= 1 && row < msf_->Rows() && msf_->Cols() > 0
                          ? static_cast<int>(basekit::numericValue(msf_->TextMatrix(row, 0)))
                          : 0;
  return QStringLiteral("Cmd_Click (No:") + QString::number(loanSno) + u')';
}

void ReportListScreen::focusGrid() {
  if (msf_->isVisible()) msf_->setFocus();
}

// Errors from the four buttons are caught here and logged. The label is made after the failure, so
// it names the row the cursor stands on at that moment.
void ReportListScreen::buttonClicked(int index) {
  try {
    switch (index) {
      case RefreshButton:
        refreshClicked();
        break;
      case LoadButton:
        loadClicked();
        break;
      case PrintButton:
        printGrid();
        break;
      case OptionButton:
        frOption_->show();
        frOption_->raise();
        firstOptionBox()->setFocus();
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), buttonLabel(), true);
  }
}

void ReportListScreen::printGrid() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2, 0);
  print.AddHeading(1, gCompany->PrintName(), 1, 2, 0);
  const QString branch = QStringLiteral("Branch : ") + reportBranchName();
  for (int side : {0, 1}) {
    print.AddHeading(side, branch, 2, 2, 0);
    print.AddHeading(side, printTitle(), 3, 0, 0);
    // The text comes from the last setLoadedFor, so a load that does not set it would print the
    // period of the one before.
    print.AddHeading(side, loadedFor_, 3, 1, 0);
  }
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}

// The order matters: the subclass may take a key first, then Esc, then the order options, and last
// the function keys. A key that none of them uses keeps its code and goes on to the focused
// control.
void ReportListScreen::keyDown(int& keyCode, int shift) {
  if (screenKey(keyCode, shift)) return;
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    if (frOption_->isVisible()) {
      sel_->hide();
      frOption_->hide();
      // With a report on show, Esc just puts the frame away and returns to the grid. With the grid
      // hidden there is nothing to go back to, so the same Esc goes on and closes the screen.
      if (msf_->isVisible()) {
        msf_->setFocus();
        return;
      }
    }
    closeScreen(this);
    return;
  }
  if (orderOptionKey(this, opt_, partyBox(), keyCode)) return;
  if (!isFunctionKey(keyCode) || keyCode == F4 || keyCode == F7 || keyCode == F8) return;
  // F10 on the list is its photo key, not the key that opens the menus; Ctrl+F10 is the menu
  // bar's. Elsewhere F10 goes to the menu bar and reaches the grid as well.
  if (keyCode == F10 && shift != vorn::CtrlMask && msf_->hasFocus()) return;
  const int code = keyCode;
  // A key the menu bar has taken is cleared, so that the focused control does not act on it a
  // second time; one it did not take goes on as typed.
  if (MdiMen::forwardFunctionKey(code, shift) && code != F10) keyCode = 0;
}

}  // namespace loanreports
