/*
 * Builds the window the enquiry screens derive from and decides when their own code runs. The
 * constructor lays out the band, grid and buttons; wireActions then ties buttons, keys, activation
 * and period changes to the virtual methods. The first activation runs formLoad once, later ones
 * run activated, and a period change runs takeNewPeriod. A derived screen puts its load between
 * beginLoad and endLoad, then calls placeOnRememberedRow. Exceptions from the buttons, the first
 * load and a new period end in reportFailure.
 */
#include "enquiry_screen.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <exception>
#include "CmdButton.h"
#include "MdiMen.h"
#include "Msf.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsUtility.h"
#include "color_value.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "load_progress.h"
#include "screen_activation.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "twips_geometry.h"
#include "working_period.h"

namespace {
// A twip is 1/1440 inch, so at 96 dots per inch this size is 677 by 530 pixels.
constexpr int WidthTwips = 10155;
constexpr int HeightTwips = 7950;
constexpr int TitleHeightTwips = 300;
constexpr quint32 ActiveTitleColour = 0x80000002;
constexpr quint32 WorkspaceColour = 0x8000000C;
// Plain colours are 0x00BBGGRR, which makes this one dark red; values from 0x80000000 up pick a
// system colour by index.
constexpr quint32 HeadingText = 0x000080;
constexpr quint32 SelectionBack = 0x808000;
constexpr quint32 GridLines = 0xE0E0E0;
}  // namespace

EnquiryScreen::EnquiryScreen(const QString& objectName, const QString& title, const QStringList& buttonCaptions,
                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(objectName);
  setWindowFlag(Qt::FramelessWindowHint, true);
  vorn::setScreenSizeTwips(this, WidthTwips, HeightTwips);
  QPalette back = palette();
  back.setColor(QPalette::Window, basekit::colorFromValue(WorkspaceColour));
  setPalette(back);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* band = new QWidget(this);
  band->setAutoFillBackground(true);
  QPalette bandColours = band->palette();
  bandColours.setColor(QPalette::Window, basekit::colorFromValue(ActiveTitleColour));
  bandColours.setColor(QPalette::WindowText, Qt::white);
  band->setPalette(bandColours);
  band->setMinimumHeight(vorn::sizeFromTwips(this, 0, TitleHeightTwips).height());
  titleLine_ = new QHBoxLayout(band);
  titleLine_->setContentsMargins(0, 1, 6, 1);
  lbTitle_ = new QLabel(title, band);
  lbTitle_->setObjectName(QStringLiteral("lbTitle"));
  QFont bold = lbTitle_->font();
  bold.setBold(true);
  lbTitle_->setFont(bold);
  titleLine_->addWidget(lbTitle_, 1);
  layout->addWidget(band);

  body_ = new QVBoxLayout;
  body_->setContentsMargins(10, 6, 10, 6);
  msf_ = new vorn::Msf(this);
  msf_->setHeadingColors(HeadingText, 0x8000000F);
  msf_->setSelectionColors(0xFFFFFF, SelectionBack);
  msf_->setGridLineColor(GridLines);
  // Hidden until endLoad shows it, so no empty grid appears before the first load.
  msf_->setVisible(false);
  body_->addWidget(msf_, 1);
  buttonLine_ = new QHBoxLayout;
  // A button's index is its place in the caption list, so reordering the captions changes what
  // buttonClicked must test for.
  for (int index = 0; index < buttonCaptions.size(); ++index) {
    auto* button = cmds_.add(index, new vorn::CmdButton(buttonCaptions[index], this));
    button->setObjectName(QStringLiteral("Cmd%1").arg(index));
    button->setbackOnBackspace(true);
    buttonLine_->addWidget(button);
  }
  buttonLine_->addStretch(1);
  body_->addLayout(buttonLine_);
  layout->addLayout(body_, 1);
  clsUtility::SetupForm(this, false);
  // The grids' widths in twips are made for Arial 9 (a metric twin stands in where it is missing).
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(9);
  msf_->setFont(arial);
  msf_->horizontalHeader()->setFont(arial);
}

vorn::CmdButton& EnquiryScreen::button(int index) const { return cmds_(index); }

// The virtual methods are called from lambdas that run later, not from here, so they reach the
// derived screen's overrides.
void EnquiryScreen::wireActions() {
  for (int index = cmds_.lowerBound(); index <= cmds_.upperBound(); ++index) {
    connect(&cmds_(index), &vorn::CmdButton::ButtonClick, this, [this](int i) {
      try {
        buttonClicked(i);
      } catch (const std::exception& error) {
        reportFailure(QString::fromUtf8(error.what()), QStringLiteral("Cmd_Click (No:%1)").arg(rowNumberForLabel()));
      }
    });
  }
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onKeyDown(keyCode, shift); }, {}});
  onScreenActivate(this, [this] { activate(); });
  followWorkingPeriod(this, [this] {
    // A screen not yet activated has nothing to renew: its first formLoad comes later and works
    // with the new period.
    if (!formLoaded_) return;
    try {
      takeNewPeriod();
    } catch (const std::exception& error) {
      reportFailure(QString::fromUtf8(error.what()), QStringLiteral("NewPeriod"));
    }
  });
}

void EnquiryScreen::activate() {
  if (formLoaded_) {
    activated();
    return;
  }
  // Set before the load, so a formLoad that throws is not tried again at the next activation, and
  // an activation during the load goes to activated.
  formLoaded_ = true;
  try {
    formLoad();
  } catch (const std::exception& error) {
    reportFailure(QString::fromUtf8(error.what()), QStringLiteral("Form_Load"));
  }
}

// The title label takes the spare width, so each caption and box pair lands at the right of the
// band, in the order of the calls. The box is measured for one digit more than a ten-character
// date, plus 12 pixels.
vorn::Txt* EnquiryScreen::addDateBox(const QString& caption, int index) {
  QWidget* band = lbTitle_->parentWidget();
  auto* box = new vorn::Txt(band);
  box->setIndex(index);
  box->settexttype(vorn::Txt::Date);
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
  auto* label = new QLabel(caption, band);
  label->setBuddy(box);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  titleLine_->addWidget(label);
  titleLine_->addWidget(box);
  return box;
}

// Inserted at the top, so of two widgets added the later one stands above the earlier.
void EnquiryScreen::addAboveGrid(QWidget* widget) { body_->insertWidget(0, widget); }

void EnquiryScreen::escapePressed() {
  basekit::closeAfterQuestion(this);
}

// Esc is tested first, so keepsKey cannot hold it back. A key the screen keeps is not offered to
// the menu bar at all, and a key neither side takes leaves with its code unchanged; a used one is
// set to 0.
void EnquiryScreen::onKeyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    escapePressed();
  } else if (!keepsKey(keyCode, shift) && MdiMen::forwardFunctionKey(keyCode, shift)) {
    keyCode = 0;
  }
}

// Every way out of a load has to reach endLoad, failures included, or the busy pointer stays and
// the grid remains hidden.
void EnquiryScreen::beginLoad() {
  setMousePointer(99);
  msf_->setVisible(false);
}

void EnquiryScreen::endLoad(bool showGrid) {
  setMousePointer(0);
  if (showGrid) msf_->setVisible(true);
}

// Changes the family alone; the label's size and weight stay. gGenSetup must be set by then.
void EnquiryScreen::takeRegionalFont(QLabel* label) {
  QFont font = label->font();
  font.setFamily(gGenSetup->RegionalFont());
  label->setFont(font);
}

// loaded_ is true from the derived screen's call on, whereas formLoaded_ is already true when the
// first load starts.
void EnquiryScreen::markLoaded() {
  loaded_ = true;
  gReloadLists = false;
}

void EnquiryScreen::reportFailure(const QString& text, const QString& label) {
  LogError(text, objectName(), label, true);
}

// The key and name tell which stored layout to apply, so both are set before LoadLayout.
void EnquiryScreen::applyLayout(const QString& layoutName) {
  msf_->setSettingsKey(gMsfSettingsKey);
  msf_->setLayoutName(layoutName);
  msf_->LoadLayout();
}

// Two rows at least make row 1 a valid place. The cap is kept: a remembered row 12 in a grid of 8
// rows becomes 7, and stays 7 when a later load is longer.
void EnquiryScreen::placeOnRememberedRow(int col) {
  if (msf_->Rows() < 2) msf_->setRows(2);
  rememberedRow_ = std::min(rememberedRow_, msf_->Rows() - 1);
  msf_->setRow(rememberedRow_);
  msf_->setCol(col);
}

void EnquiryScreen::focusGrid() {
  if (msf_->isVisible()) msf_->setFocus();
}

// Unchanged days load nothing and just pass the focus to the grid. A refused To returns before the
// load and the focus change. `valid` is cleared on refusal but not set to true here, so the caller
// gives it its starting value.
void EnquiryScreen::takePeriod(const vorn::Txt& fromBox, vorn::Txt& toBox, core::DayNumber& fromDt,
                               core::DayNumber& toDt, bool& valid, const std::function<void()>& load) {
  const core::DayNumber from = clsUtility::TextToDate(fromBox.text());
  const core::DayNumber to = clsUtility::TextToDate(toBox.text());
  if (from != fromDt || to != toDt) {
    fromDt = from;
    if (to < fromDt) {
      toBox.setText(clsUtility::DateToText(toDt));
      valid = false;
      return;
    }
    toDt = to;
    load();
  }
  focusGrid();
}

void EnquiryScreen::takeAsOn(const vorn::Txt& asOnBox, core::DayNumber& asOn, const std::function<void()>& load) {
  const core::DayNumber day = clsUtility::TextToDate(asOnBox.text());
  if (day == asOn) return;
  // Stored before the load, so a load that reads the caller's day through this reference finds the
  // new one.
  asOn = day;
  load();
}

// Runs while an error is being reported, so it checks the current cell first; no current row, or
// text that is not a number, gives 0.
int EnquiryScreen::rowNumberForLabel() const {
  if (msf_->Row() < 0 || msf_->Row() >= msf_->Rows() || msf_->Cols() < 1) return 0;
  return msf_->TextMatrix(msf_->Row(), 0).toInt();
}

QLabel* EnquiryScreen::addCountLabel(const QString& caption) {
  auto* label = new QLabel(caption, this);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  QPalette yellow = label->palette();
  yellow.setColor(QPalette::WindowText, basekit::colorFromValue(0x00FFFF));
  label->setPalette(yellow);
  vorn::LoadProgress::holdsFigure(*label);
  // Position 2 is just after the second button; the label shares the spare width with the stretch
  // at the line's end.
  buttonLine_->insertWidget(2, label, 1, Qt::AlignCenter);
  return label;
}
