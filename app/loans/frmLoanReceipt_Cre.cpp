/*
 * Puts together the loan receipt screen and passes its events to the helpers that do the work. The
 * widgets and the number of the receipt under alteration sit in state_; header_ handles the boxes,
 * grid_ the lines, store_ loading and the save checks, mobile_ the imported file, and lists_ hides
 * the pick list. The constructor makes the widgets and then connects them, so they are ready when
 * Form_Load fills them. open sets the receipt number, runs Form_Load and shows the screen if that
 * returns true.
 */
#include "frmLoanReceipt_Cre.h"
#include <QFrame>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "EditGrid.h"
#include "Sel.h"
#include "Txt.h"
#include "box_hint.h"
#include "clsSettings.h"
#include "entry_screen_helpers.h"
#include "helpers.h"
#include "key_router.h"
#include "product.h"
#include "screen_host.h"

using namespace receipt;

namespace {
constexpr int FormWidthTwips = 11880;
constexpr int FormHeightTwips = 7200;
}  // namespace

frmLoanReceipt_Cre::frmLoanReceipt_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLoanReceipt_Cre"));
  // Set before buildUi, which already calls into a helper.
  state_.screen = this;
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

frmLoanReceipt_Cre::~frmLoanReceipt_Cre() = default;

// Returns null when the receipt to alter could not be loaded and the screen has closed itself, so
// callers must test the result. The number has to be set before Form_Load, which uses it to choose
// between alteration and creation.
frmLoanReceipt_Cre* frmLoanReceipt_Cre::open(int alterSno) {
  auto& entry = newScreen<frmLoanReceipt_Cre>();
  entry.setAlterSno(alterSno);
  if (!entry.Form_Load()) return nullptr;
  showScreen(&entry);
  // An alteration starts in the lines if the grid is showing. A new receipt, or one with the grid
  // hidden, starts in the first text box.
  if (alterSno != 0 && entry.grid()->isVisible())
    entry.grid()->setFocus();
  else
    vorn::focusFirstText(&entry);
  return &entry;
}

// The order of the steps matters. Boxes and labels exist before the header and footer arrange
// them, the grid's cells exist before ReceiptRows takes them, and signals are connected last, when
// their senders have been made.
void frmLoanReceipt_Cre::buildUi() {
  auto* layout = new QGridLayout(this);
  state_.lbTitle = new QLabel(this);
  QFont bold = state_.lbTitle->font();
  bold.setBold(true);
  state_.lbTitle->setFont(bold);
  layout->addWidget(state_.lbTitle, 0, 0);
  const char* const captions[BoxCount] = {"Vch No", "&Date", "&Agent", "&Fed In", "Type",
                                          "Day",    "Area",  "&Excess/Shortage", "Total Amt :", "S&ort By"};
  for (int i = 0; i < BoxCount; ++i) {
    state_.txt[i] = new vorn::Txt(this);
    // The box carries its own array position, which its signals hand to the handlers. The captions
    // must therefore follow the same numbering.
    state_.txt[i]->setIndex(i);
    state_.lb[i] = new QLabel(QString::fromLatin1(captions[i]), this);
    state_.lb[i]->setBuddy(state_.txt[i]);
  }
  buildHeader();
  buildGrid();
  buildFooter();
  auto* header = new QWidget(this);
  auto* top = new QGridLayout(header);
  top->setContentsMargins(0, 0, 0, 0);
  int column = 0;
  // Four pairs of label and box use columns 0 to 7 and leave column at 8, which becomes the span
  // of the row of frames beneath.
  for (int i : {VchNoBox, DateBox, AgentBox, FedInBox}) {
    top->addWidget(state_.lb[i], 0, column++);
    top->addWidget(state_.txt[i], 0, column++);
  }
  auto* frames = new QHBoxLayout;
  // Sort By before the Area, whose completion loads.
  frames->addWidget(state_.frSort);
  frames->addWidget(state_.frAutomatic);
  frames->addWidget(state_.frMobileData, 1);
  frames->addStretch();
  top->addLayout(frames, 1, 0, 1, column);
  layout->addWidget(header, 1, 0);
  layout->addWidget(state_.ed, 2, 0);
  layout->setRowStretch(2, 1);
  layout->addWidget(state_.frPartyDetails, 3, 0);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(state_.lb[ExcessBox]);
  bottom->addWidget(state_.txt[ExcessBox]);
  bottom->addStretch();
  bottom->addWidget(state_.lb[TotalAmtBox]);
  bottom->addWidget(state_.txt[TotalAmtBox]);
  bottom->addWidget(state_.cmdSave);
  layout->addLayout(bottom, 4, 0);

  // Spelt out because Qt would otherwise follow the order of creation, which is the array order
  // and not the order on the screen. A box added to the path needs its own link in this chain.
  setTabOrder(state_.txt[VchNoBox], state_.txt[DateBox]);
  setTabOrder(state_.txt[DateBox], state_.txt[AgentBox]);
  setTabOrder(state_.txt[AgentBox], state_.txt[FedInBox]);
  setTabOrder(state_.txt[FedInBox], state_.txt[SortByBox]);
  setTabOrder(state_.txt[SortByBox], state_.txt[TypeBox]);
  setTabOrder(state_.txt[TypeBox], state_.txt[DayBox]);
  setTabOrder(state_.txt[DayBox], state_.txt[AreaBox]);
  setTabOrder(state_.txt[AreaBox], state_.cmdBrowse);
  setTabOrder(state_.cmdBrowse, state_.ed);
  setTabOrder(state_.ed, state_.txt[ExcessBox]);
  setTabOrder(state_.txt[ExcessBox], state_.cmdSave);

  // Created after the other widgets, so Qt stacks it above them. The same list serves the boxes
  // and the grid.
  state_.sel = new vorn::Sel(this);
  state_.sel->hide();
  state_.rows = std::make_unique<ReceiptRows>(*state_.cells);
  connectEvents();
}

// Groups the boxes into frames so that a whole set can be shown, hidden or disabled at once. The
// sort and path frames start hidden, and Form_Load calls ShowFedInFrames once the other values are
// in place.
void frmLoanReceipt_Cre::buildHeader() {
  header_.setUpBoxes();

  // Gives each frame a horizontal layout without margins, so nested frames line up with loose
  // boxes. The cast for the path frame relies on this layout type.
  const auto frame = [this] {
    auto* made = new QFrame(this);
    auto* row = new QHBoxLayout(made);
    row->setContentsMargins(0, 0, 0, 0);
    return made;
  };
  state_.frAutomatic = frame();
  state_.frColnDay = frame();
  state_.frColnDay->layout()->addWidget(state_.lb[DayBox]);
  state_.frColnDay->layout()->addWidget(state_.txt[DayBox]);
  // Day has its own frame inside the automatic one, so it can be disabled while Type and Area stay
  // usable.
  state_.frColnDay->setEnabled(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{state_.lb[TypeBox], state_.txt[TypeBox], state_.frColnDay,
                                                         state_.lb[AreaBox], state_.txt[AreaBox]})
    state_.frAutomatic->layout()->addWidget(widget);
  state_.frSort = frame();
  state_.frSort->layout()->addWidget(state_.lb[SortByBox]);
  state_.frSort->layout()->addWidget(state_.txt[SortByBox]);
  state_.frMobileData = frame();
  state_.lbPath = new QLabel(this);
  state_.lbPath->setFrameShape(QFrame::StyledPanel);
  state_.lbPath->setMinimumWidth(240);
  state_.cmdBrowse = new vorn::CmdButton(QStringLiteral("---"), this);
  // Leaves room for five dashes and 16 pixels more, measured in the button's own font so that the
  // width follows the font size.
  state_.cmdBrowse->setFixedWidth(state_.cmdBrowse->fontMetrics().horizontalAdvance(QStringLiteral("-----")) + 16);
  // The box layout type is needed for the stretch argument, which QLayout's own addWidget does not
  // take. The stretch gives the spare width to the path.
  auto* mobile = static_cast<QHBoxLayout*>(state_.frMobileData->layout());
  mobile->addWidget(new QLabel(QStringLiteral("Path"), this));
  mobile->addWidget(state_.lbPath, 1);
  mobile->addWidget(state_.cmdBrowse);
  state_.frSort->hide();
  state_.frMobileData->hide();
}

void frmLoanReceipt_Cre::buildGrid() {
  state_.ed = new vorn::EditGrid(this);
  state_.ed->setallowAddRows(true);
  // Alt+C in a line's party name issues a loan to a party not in the list.
  vorn::setColumnHint(state_.ed, PartyName, vorn::makeRecordHint(QStringLiteral("Loan")));
  state_.cells = std::make_unique<GridCells>(*state_.ed);
}

// Makes the amount boxes, the dues panel and the Save button ready; buildUi places them in the
// layout afterwards.
void frmLoanReceipt_Cre::buildFooter() {
  state_.txt[ExcessBox]->settexttype(vorn::Txt::Amount);
  state_.txt[ExcessBox]->setAlignment(Qt::AlignRight);
  state_.txt[TotalAmtBox]->settexttype(vorn::Txt::Amount);
  state_.txt[TotalAmtBox]->setAlignment(Qt::AlignRight);
  // The total is worked out, not typed: a change in the grid runs CalcTotals. The box is therefore
  // locked and left out of the tab order.
  state_.txt[TotalAmtBox]->setLocked(true);
  state_.txt[TotalAmtBox]->setTabStop(false);
  QFont bold = state_.txt[TotalAmtBox]->font();
  bold.setBold(true);
  state_.txt[TotalAmtBox]->setFont(bold);

  state_.frPartyDetails = new QFrame(this);
  state_.frPartyDetails->setFrameShape(QFrame::StyledPanel);
  // Two lines, the loan's figures over its dues: one line cut the values at the screen's width
  // ("Due Starts 13/09/20").
  auto* panel = new QGridLayout(state_.frPartyDetails);
  panel->setContentsMargins(4, 2, 4, 2);
  const char* const captions[DuesCount] = {"Loan Paid", "Rcvd Amt", "Balance", "Due Starts", "Total", "Paid", "Pend", "Due"};
  constexpr int PerLine = DuesCount / 2;
  for (int i = 0; i < DuesCount; ++i) {
    panel->addWidget(new QLabel(QString::fromLatin1(captions[i]), state_.frPartyDetails), i / PerLine, 2 * (i % PerLine));
    state_.lbDues[i] = new QLabel(state_.frPartyDetails);
    QFont value = state_.lbDues[i]->font();
    value.setBold(true);
    state_.lbDues[i]->setFont(value);
    // Room for the widest figure or date the panel shows.
    state_.lbDues[i]->setMinimumWidth(QFontMetrics(value).horizontalAdvance(QStringLiteral("99,99,99,999.00")));
    panel->addWidget(state_.lbDues[i], i / PerLine, 2 * (i % PerLine) + 1);
  }
  // Column 8 lies just past the four pairs and takes the spare width, which keeps the pairs
  // together on the left.
  panel->setColumnStretch(2 * PerLine, 1);
  state_.frPartyDetails->hide();
  // Keeps its place in the layout while hidden, so the grid does not jump.
  QSizePolicy keep = state_.frPartyDetails->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  // sizePolicy returned a copy, so the change has no effect until it is set back.
  state_.frPartyDetails->setSizePolicy(keep);

  state_.cmdSave = new vorn::CmdButton(QStringLiteral("&Save"), this);
  state_.cmdSave->setactOnFocus(true);
  state_.cmdSave->setbackOnBackspace(true);
}

// Connects each control to the helper that answers for it. Arguments passed by reference, such as
// valid, cancel and the key code, carry the helper's answer back to the control, so the lambdas
// must take them by reference too.
void frmLoanReceipt_Cre::connectEvents() {
  for (vorn::Txt* box : state_.txt) {
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) { header_.onTxtClick(index); });
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int index, int& code, int shift) { header_.onTxtKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { header_.onTxtGotFocus(index); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { lists_.hide(); });
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) {
      state_.guarded(QStringLiteral("Txt_EntryDone"), [&] { header_.onEntryDone(index, valid); });
    });
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool& cancel) { header_.onValidate(index, cancel); });
  }
  connect(state_.ed, &vorn::EditGrid::CheckValid, this, [this](bool& valid) { grid_.Ed_CheckValid(valid); });
  connect(state_.ed, &vorn::EditGrid::EnterCell, this, [this] { grid_.Ed_EnterCell(); });
  connect(state_.ed, &vorn::EditGrid::LeaveCell, this,
          [this] { state_.guarded(QStringLiteral("Ed_LeaveCell"), [this] { grid_.Ed_LeaveCell(); }); });
  connect(state_.ed, &vorn::EditGrid::RowCheck, this, [this](bool& cancel) { grid_.Ed_RowCheck(cancel); });
  connect(state_.ed, &vorn::EditGrid::GridChange, this,
          [this] { state_.guarded(QStringLiteral("Ed_Change"), [this] { grid_.CalcTotals(); }); });
  connect(state_.ed, &vorn::EditGrid::GridKeyDown, this, [this](int& code, int& shift) { grid_.Msf_KeyCode(code, shift); });
  // A click opens or folds the list while it is showing; it does not bring up a hidden one.
  connect(state_.ed, &vorn::EditGrid::GridClick, this, [this] {
    if (state_.sel->isVisible()) state_.sel->setListOpen(!state_.sel->ListOpen());
  });
  // Area lies in the automatic frame and cannot take the focus while that is hidden, so Fed In is
  // used instead.
  connect(state_.ed, &vorn::EditGrid::GridExit, this, [this] {
    if (state_.frAutomatic->isVisible())
      state_.txt[AreaBox]->setFocus();
    else
      state_.txt[FedInBox]->setFocus();
  });
  connect(state_.ed, &vorn::EditGrid::GotFocus, this, [this] { grid_.onGridGotFocus(); });
  connect(state_.ed, &vorn::EditGrid::LostFocus, this, [this] { lists_.hide(); });
  connect(state_.cmdSave, &vorn::CmdButton::ButtonClick, this, [this](int) { store_.runSaveChecks(); });
  connect(state_.cmdBrowse, &vorn::CmdButton::ButtonClick, this, [this](int) { mobile_.CmdBrowse_Click(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onScreenKey(keyCode, shift); }, {}});
}

// Prepares the date and the grid first, then loads the stored receipt or the voucher series. False
// comes back in one case, when LoadData has reset alterSno to 0. An exception is logged and still
// gives true, so open goes on to show the screen.
bool frmLoanReceipt_Cre::Form_Load() {
  try {
    header_.SetReceiptDate();
    grid_.SetupGrid();
    // Set ahead of the branch, so it is in place for LoadData as well as LoadVchSeries.
    state_.vchTypeSno = 13;
    if (state_.alterSno != 0) {
      state_.lbTitle->setText(QStringLiteral("  Loan Receipt Alteration"));
      // Altering needs its own right. Without it the receipt is still loaded and shown, but Save
      // is disabled.
      state_.cmdSave->setEnabled(CheckRights(QStringLiteral("mEntry_LoanReceipt_Alt")));
      store_.LoadData();
      if (state_.alterSno == 0) return false;  // not found or not read; the screen has closed
    } else {
      state_.lbTitle->setText(QStringLiteral("  Loan Receipt Creation"));
      header_.LoadVchSeries(0);
    }
    // Index is the order used when the settings hold none.
    state_.txt[SortByBox]->setText(
        clsSettings::GetValue(product::name(), SettingsSection, QStringLiteral("SortBy"), QStringLiteral("Index")));
    header_.ShowFedInFrames();
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("Form_Load"));
  }
  return true;
}

// The early return leaves keyCode as it is, so the grid can still act on the key. Other keys, and
// F10 outside the grid's editor, go to the handling in screenKeyDown.
void frmLoanReceipt_Cre::onScreenKey(int& keyCode, int shift) {
  // F7 is the grid's, and F10 too while the grid has the focus.
  if (keyCode == F7 || (keyCode == F10 && state_.ed->Editor()->hasFocus())) return;
  screenKeyDown(this, keyCode, shift);
}

// These forwarders let callers reach the file import and the party loading through the screen
// itself. The Browse button is connected straight to mobile_, so a step added here would not run
// on a click.
void frmLoanReceipt_Cre::CmdBrowse_Click() { mobile_.CmdBrowse_Click(); }
QString frmLoanReceipt_Cre::chooseMobileFile() { return mobile_.chooseMobileFile(); }
void frmLoanReceipt_Cre::importMobileFile(const QString& chosenPath) { mobile_.importMobileFile(chosenPath); }
bool frmLoanReceipt_Cre::CheckMobileFile(const QString& path) { return mobile_.CheckMobileFile(path); }
bool frmLoanReceipt_Cre::LoadPartyAll(int areaSno) { return grid_.LoadPartyAll(areaSno); }
