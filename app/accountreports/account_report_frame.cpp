/*
 * Builds the common window of the report screens and routes its events to the virtual methods each
 * screen supplies. Button clicks, grid keys, activation and a new working period all pass through
 * guarded, which turns a std::exception into a log entry. Keys reach onKeyDown, which offers them
 * to the screen, then to the frame's own keys, then to the menu bar. The two date boxes keep the
 * last accepted period in their tags, and the check on leaving the To box compares against these
 * to decide whether anything changed.
 */
#include "account_report_frame.h"
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "color_value.h"
#include "frmBranch_Sel1.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "notice_line.h"
#include "report_rows.h"
#include "screen_activation.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "working_period.h"
#include "load_progress.h"

namespace accountreports {
namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7950;
// Counts on the function key codes being consecutive.
constexpr int F3 = vorn::KeyCode::F1 + 2;
constexpr quint32 ActiveTitle = 0x80000002;
constexpr quint32 Yellow = 0x0000FFFF;
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 Workspace = 0x8000000C;

QLabel* whiteBold(QLabel* label) {
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: white;"));
  return label;
}
}  // namespace

AccountReportFrame::AccountReportFrame(const QString& objectName, const Pieces& pieces, QWidget* parent)
    : QWidget(parent), pieces_(pieces) {
  setObjectName(objectName);
  setWindowFlag(Qt::FramelessWindowHint);
  vorn::setScreenSizeTwips(this, FormWidthTwips, FormHeightTwips);
  auto* layout = new QVBoxLayout(this);
  auto* titleLine = new QHBoxLayout;
  lbTitle_ = whiteBold(new QLabel(pieces.title, this));
  lbTitle_->setObjectName(QStringLiteral("lbTitle"));
  lbTitle_->setAutoFillBackground(true);
  QPalette titlePalette = lbTitle_->palette();
  titlePalette.setColor(QPalette::Window, basekit::colorFromValue(ActiveTitle));
  lbTitle_->setPalette(titlePalette);
  titleLine->addWidget(lbTitle_, 1);
  // Without periodBoxes both txt_ pointers stay null, so the period methods and Txt() may be used
  // only by screens that ask for the boxes.
  if (pieces.periodBoxes) {
    const QString captions[] = {QStringLiteral("&From"), QStringLiteral("&To")};
    for (int i = 0; i < 2; ++i) {
      auto* box = new vorn::Txt(this);
      box->setObjectName(QStringLiteral("Txt%1").arg(i));
      box->setIndex(i);
      box->settexttype(vorn::Txt::Date);
      box->setdatebound(true);
      box->setAlignment(Qt::AlignCenter);
      // Measured from a text one digit longer than a date with a four-digit year, plus 12 pixels,
      // so the width follows the font.
      box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
      auto* label = whiteBold(new QLabel(captions[i], this));
      label->setBuddy(box);
      titleLine->addWidget(label);
      titleLine->addWidget(box);
      txt_[i] = box;
    }
  }
  layout->addLayout(titleLine);
  if (pieces.nameLabel) {
    lbName_ = whiteBold(new QLabel(QStringLiteral("Name"), this));
    lbName_->setObjectName(QStringLiteral("lbName"));
    layout->addWidget(lbName_);
  }
  msf_ = new vorn::Msf(this);
  msf_->setObjectName(QStringLiteral("Msf"));
  msf_->setHeadingColors(0x80, ButtonFace);
  if (pieces.selectionColour) msf_->setSelectionColors(0xFFFFFF, 0x808000);
  msf_->setGridLineColor(0xE0E0E0);
  layout->addWidget(msf_, 1);
  buttonLine_ = new QHBoxLayout;
  layout->addLayout(buttonLine_);
  addButton(0, QStringLiteral("&Refresh"));
  addButton(1, QStringLiteral("&Print"));
  buttonLine_->addStretch(1);
  // Taken after the stretch: with Refresh, Print and the stretch in place it is 3. Until here it
  // is -1, which makes addToButtonLine append the first two buttons.
  rightInsert_ = buttonLine_->count();
  clsUtility::SetupForm(this, false);
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, basekit::colorFromValue(Workspace));
  setPalette(back);

  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int shift) {
    setMousePointer(99);
    // guarded returns even when the step throws a std::exception, so the pointer is still put back
    // on the next line.
    guarded(QStringLiteral("Form_KeyDown"), [&] { gridKeyDown(keyCode, shift); });
    setMousePointer(0);
  });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
  onScreenActivate(this, [this] { guarded(QStringLiteral("Form_Activate"), [this] { activate(); }); });
  followWorkingPeriod(this, [this] { guarded(QStringLiteral("NewPeriod"), [this] { takeNewPeriod(); }); });
}

vorn::CmdButton& AccountReportFrame::Cmd(int index) const { return cmds_(index); }

// Catches what derives from std::exception; anything else thrown passes through to the caller.
bool AccountReportFrame::guarded(const QString& label, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), label, true);
    return false;
  }
}

vorn::CmdButton& AccountReportFrame::addButton(int index, const QString& caption, bool atRight) {
  auto* button = cmds_.add(index, new vorn::CmdButton(caption, this));
  button->setObjectName(QStringLiteral("Cmd%1").arg(index));
  connect(button, &vorn::CmdButton::ButtonClick, this,
          [this](int i) { guarded(buttonLabel(), [this, i] { buttonClicked(i); }); });
  addToButtonLine(button, atRight);
  return *button;
}

// Widgets at the right are appended; the others go in at rightInsert_, which moves on by one each
// time. The first lands at index 3 and the next at 4, so they keep their order and stay before
// those at the right.
void AccountReportFrame::addToButtonLine(QWidget* widget, bool atRight) {
  if (atRight)
    buttonLine_->addWidget(widget);
  else
    buttonLine_->insertWidget(rightInsert_ < 0 ? buttonLine_->count() : rightInsert_++, widget);
}

QLabel* AccountReportFrame::addCountLabel(const QString& caption, const QString& unreadText) {
  auto* label = new QLabel(caption, this);
  label->setStyleSheet(QStringLiteral("color: yellow;"));
  vorn::LoadProgress::holdsFigure(*label, unreadText);
  addToButtonLine(label);
  return label;
}

QLabel& AccountReportFrame::addMessageLine(const QString& text) {
  auto* label = new QLabel(text, this);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, basekit::colorFromValue(Yellow));
  label->setPalette(palette);
  // The button line is the last item of the window's layout, so count() - 1 puts the message
  // directly above it. With title line, grid and buttons the count is 3 and the message goes in at
  // 2. Something added below the buttons would break this.
  static_cast<QBoxLayout*>(layout())->insertWidget(layout()->count() - 1, label);
  return *label;
}

QString AccountReportFrame::buttonLabel() const {
  // A negative row means there is no voucher row to name, and the label then reads "Cmd_Click
  // (No:0)". Otherwise the serial comes from grid column 1.
  const int row = voucherKeyRow(*msf_, msf_->Row());
  const QString serial = row >= 0 ? msf_->TextMatrix(row, 1) : QString();
  return QStringLiteral("Cmd_Click (No:") + (serial.isEmpty() ? QStringLiteral("0") : serial) + u')';
}

void AccountReportFrame::printWithPeriod(const QString& title, const QString& jobTitle) const {
  const QString period = txt_[0]->text() + QStringLiteral(" To ") + txt_[1]->text();
  printReport(*msf_, {title, period}, 1, {{title, 3, 0}, {period, 3, 1}}, jobTitle);
}

// Call this once, on a screen with period boxes: both pointers are used unchecked, and a second
// call would connect the handlers twice.
void AccountReportFrame::checkPeriodOnLeavingTo() {
  for (vorn::Txt* box : txt_)
    connect(box, &vorn::Txt::TxtKeyDown, this, [this, box](int, int& keyCode, int) {
      // The key is seen before the box is left, so the flag is already set when Validate comes.
      if (keyCode == vorn::KeyCode::Backspace && box->SelStart() == 0) skipCheck_ = true;
    });
  connect(txt_[1], &vorn::Txt::Validate, this, [this](int, bool& cancel) {
    guarded(QStringLiteral("Txt_Validate"), [&] { onLeavingTo(cancel); });
  });
}

void AccountReportFrame::onLeavingTo(bool& cancel) {
  if (skipCheck_) {
    // The flag is good for one check; the next time the To box is left the dates are compared
    // again.
    skipCheck_ = false;
    return;
  }
  const core::DayNumber from = clsUtility::TextToDate(txt_[0]->text());
  const core::DayNumber to = clsUtility::TextToDate(txt_[1]->text());
  // The tags hold day numbers as text, so a date retyped in another form but meaning the same day
  // counts as unchanged.
  if (QString::number(from) == txt_[0]->Tag() && QString::number(to) == txt_[1]->Tag()) return;
  // Equal dates pass, as a period of one day. A refusal leaves the tags alone, so they still hold
  // the last accepted period and the same wrong dates are refused again.
  if (to < from) {
    periodRefused();
    cancel = true;
    return;
  }
  // The tags are set before periodChanged runs. If that throws, the period already counts as
  // accepted, and leaving the box again with the same dates does not repeat the call.
  txt_[1]->setTag(QString::number(to));
  txt_[0]->setTag(QString::number(from));
  periodChanged(from, to);
}

void AccountReportFrame::setPeriodLimits(core::DayNumber minDate, core::DayNumber maxDate) {
  for (vorn::Txt* box : txt_) {
    box->setMinDate(minDate);
    box->setMaxDate(maxDate);
  }
}

// Text and tag are set together, so dates the program puts in are not taken for a change when the
// To box is next left.
void AccountReportFrame::showPeriod(core::DayNumber fromDt, core::DayNumber toDt) {
  const core::DayNumber days[] = {fromDt, toDt};
  for (int i = 0; i < 2; ++i) {
    txt_[i]->setText(clsUtility::DateToText(days[i], 0));
    txt_[i]->setTag(QString::number(days[i]));
  }
}

void AccountReportFrame::focusGrid() {
  if (msf_->isVisible()) msf_->setFocus();
}

void AccountReportFrame::closeEvent(QCloseEvent* event) {
  // The function is empty on a screen that shares no window, and calling an empty std::function
  // would throw.
  if (releaseShared) releaseShared();
  QWidget::closeEvent(event);
}

void AccountReportFrame::onKeyDown(int& keyCode, int shift) {
  // The code is copied because screenKeyDown takes it by reference and may alter it even when it
  // answers false; the tests below need the key as pressed. Setting keyCode to 0 marks the key as
  // used.
  const int key = keyCode;
  guarded(QStringLiteral("Form_KeyDown"), [&] {
    if (screenKeyDown(keyCode, shift)) {
      keyCode = 0;
    } else if (key == vorn::KeyCode::Esc) {
      keyCode = 0;
      closeScreen(this);
    } else if (pieces_.branchKey && key == F3 && shift == vorn::AltMask) {
      keyCode = 0;
      chooseBranch();
    } else if (MdiMen::forwardFunctionKey(key, shift)) {
      keyCode = 0;
    }
  });
}

void AccountReportFrame::chooseBranch() {
  // Alt+F3 that cannot choose says why on the status line, without stopping the keys.
  if (!gAccSetup->MultiBranch()) {
    basekit::showNotice(QStringLiteral(
        "Another branch is chosen once Features > Account Setup > Maintain Multiple Branches is Yes.."));
    return;
  }
  if (!gBranch->IsMain()) {
    basekit::showNotice(QStringLiteral("Another branch is chosen from the main branch: Company > Change Branch.."));
    return;
  }
  // GetBranch works on copies, so an unchanged number leaves the members as they were. Both
  // members are set before branchChanged, which can therefore read the new branch.
  int branch = branchSno_;
  QString name = branchName_;
  frmBranch_Sel1::GetBranch(branch, name);
  if (branch == branchSno_) return;
  branchSno_ = branch;
  branchName_ = name;
  branchChanged();
}

void printReport(const vorn::Msf& grid, const QStringList& block0Lines, int block1NameLine,
                 const std::vector<PrintHeading>& block1, const QString& jobTitle) {
  clsGridPrint print;
  // The line last used in block 0. The print name takes 2; with two non-empty addresses they take
  // 3 and 4, the blank heading 5, and the given lines start at 6. An empty address uses up no
  // line.
  int line = 2;
  print.AddHeading(0, gCompany->PrintName(), line, 2);
  for (const QString& address : {gCompany->Add1(), gCompany->Add2(), gCompany->Add3(), gCompany->Add4(),
                                 gCompany->Add5()})
    if (!address.isEmpty()) print.AddHeading(0, address, ++line, 2);
  print.AddHeading(0, QStringLiteral(" "), ++line, 2);
  for (const QString& text : block0Lines) print.AddHeading(0, text, ++line, 2);
  print.AddHeading(1, gCompany->PrintName(), block1NameLine, 2);
  for (const PrintHeading& heading : block1) print.AddHeading(1, heading.text, heading.line, heading.align);
  print.PrintGrid(grid, jobTitle, false);
}

}  // namespace accountreports
