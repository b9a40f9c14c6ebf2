/*
 * Lists parties with their live and closed loan counts and lets an option panel, laid over the
 * screen, narrow and order them. The panel is built once and kept hidden; its Load button hides it
 * again and runs LoadData. Area, party and branch go into the query itself, while the count
 * conditions and the order are set on the returned records as filter and sort. Area and party are
 * picked from one shared list, and only the serial numbers taken from it when a box is finished
 * reach the query. The heading must be set up before the first load, which adds its rows below it.
 */
#include "frmPartyAnalysis.h"
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "report_branch.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAccArea.h"
#include "clsBranch.h"
#include "clsColReport.h"
#include "clsGenCompany.h"
#include "clsGridPrint.h"
#include "clsUtility.h"
#include "color_value.h"
#include "enquiry_windows.h"
#include "enquiry_words.h"
#include "entry_screen_helpers.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "key_codes.h"
#include "key_router.h"
#include "loan_pick_lists.h"
#include "party_analysis_terms.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "load_progress.h"
#include "report_connection.h"

using namespace enquiry;

namespace {
// The count label before a load has counted.
const QString NoCount = QStringLiteral("Total");
constexpr int F8 = 119;
constexpr int F10 = 121;
constexpr int CtrlOnly = 2;
// Rows 0 to 2 are headings, so the first party stands in row 3.
constexpr int HeadingRows = 3;
// The last of the eleven columns; F10 reads the photo's file name from it.
constexpr int ImgFileCol = 10;
// Six comparison operators, separated by asterisks, for the two choice boxes.
const QString Operators = QStringLiteral("=*<*>*<=*>=*<>");

struct Column {
  const char* heading;
  int width;
  int align;  // -1: no codes
  bool counts = false;  // shown whole
};
// A negative width passes the heading alone to SetColumn, a negative align passes the width but no
// alignment. Column 0 is zero wide and carries the party's serial number for the key handler.
const Column Columns[11] = {{"", 0, -1},          {"PartyID", 1200, 1},   {"Party Name", 4000, 1}, {"Print Name", 0, 1},
                            {"Address1", 0, 1},    {"Address2", 0, 1},     {"Address3", 0, 1},      {"Area Name", 2100, 1},
                            {"Live", 1100, 0, true}, {"Closed", 1100, 0, true}, {"", -1, -1}};
// Indexed by grid column like Columns; SetGridHeader uses entries 1 to 9.
const char* const SubHeadings[11] = {"", "ID", "Name", "Print Name", "Address1", "Address2", "Address3", "Area",
                                     "Live", "Closed", ""};

// The options in the order they are tested: the first chosen decides.
constexpr PartyOrder OrderTest[] = {AreaOrder, DefaultOrder, NameOrder, LiveOrder, ClosedOrder};
}  // namespace

frmPartyAnalysis::frmPartyAnalysis(QWidget* parent)
    : EnquiryScreen(QStringLiteral("frmPartyAnalysis"), QStringLiteral("    Party Analysis"),
                    {QStringLiteral("&Refresh"), QStringLiteral("&Print")}, parent) {
  lbTotal_ = addCountLabel(NoCount);
  buildOptionFrame();
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int shift) { onGridKeyDown(keyCode, shift); });
  wireActions();
}

// Defined here because the header only declares db::Recordset, and destroying listRows_ needs the
// complete type.
frmPartyAnalysis::~frmPartyAnalysis() = default;

// Builds the panel outside any layout of the screen, so it can float over the grid. The boxes are
// made in the order of the Box enum, whose values index txt_ and tell the shared handlers which
// box is calling.
void frmPartyAnalysis::buildOptionFrame() {
  auto* option = new vorn::CmdButton(QStringLiteral("&Option"), this);
  option->setObjectName(QStringLiteral("Cmd2"));
  option->setIndex(OptionButton);
  option->setbackOnBackspace(true);
  buttonLine()->addWidget(option);
  connect(option, &vorn::CmdButton::ButtonClick, this, [this](int i) { buttonClicked(i); });

  frOption_ = new QFrame(this);
  frOption_->setFrameShape(QFrame::Box);
  frOption_->setAutoFillBackground(true);
  QPalette border = frOption_->palette();
  border.setColor(QPalette::WindowText, basekit::colorFromValue(0x0000C0));
  frOption_->setPalette(border);
  auto* grid = new QGridLayout(frOption_);
  // A null caption marks a count box, which shares the label of the operator box on its row.
  const char* const captions[] = {"Live", nullptr, "Closed", nullptr, "Area", "Party"};
  for (int index = LiveOperatorBox; index <= PartyBox; ++index) {
    auto* box = new vorn::Txt(frOption_);
    box->setIndex(index);
    txt_[index] = box;
    const bool isOperator = index == LiveOperatorBox || index == ClosedOperatorBox;
    const bool isCount = index == LiveCountBox || index == ClosedCountBox;
    if (isOperator) {
      box->settexttype(vorn::Txt::Choice);
      box->setyesnotxt(Operators);
      box->setText(QStringLiteral("="));
      box->setMaxLength(4);
      box->setcasetype(1);
    } else if (isCount) {
      // Two characters allow counts up to 99.
      box->setMaxLength(2);
      box->setcasetype(2);
    } else {
      box->settexttype(vorn::Txt::PickBox);
      box->setcasetype(1);
      box->setMaxLength(50);
      box->setColumnHoldsLetters(true);  // a name in any script, as its column holds it
    }
    if (isOperator || isCount) box->setAlignment(Qt::AlignCenter);
    // Live takes row 0 and Closed row 1, each with the operator in column 1 and the count in
    // column 2; Area and Party take rows 2 and 3 and span both columns.
    const int row = index == LiveOperatorBox || index == LiveCountBox       ? 0
                    : index == ClosedOperatorBox || index == ClosedCountBox ? 1
                    : index == AreaBox                                      ? 2
                                                                            : 3;
    if (captions[index]) {
      auto* label = new QLabel(QString::fromLatin1(captions[index]), frOption_);
      QPalette navy = label->palette();
      navy.setColor(QPalette::WindowText, basekit::colorFromValue(0x800000));
      label->setPalette(navy);
      label->setBuddy(box);
      grid->addWidget(label, row, 0);
    }
    if (index == AreaBox || index == PartyBox)
      grid->addWidget(box, row, 1, 1, 2);
    else
      grid->addWidget(box, row, isCount ? 2 : 1);
    // A click opens or closes the list only while it is on screen; bringing it up is left to
    // onBoxKeyDown.
    connect(box, &vorn::Txt::TxtClick, this, [this](int) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
    });
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int i, int& code, int shift) { onBoxKeyDown(i, code, shift); });
    connect(box, &vorn::Txt::TxtKeyPress, this, [this](int i, int& ascii) { onBoxKeyPress(i, ascii); });
    connect(box, &vorn::Txt::EntryDone, this, [this](int i, bool& valid) { onBoxDone(i, valid); });
    // The list serves both pick boxes, so it must not stay up when its box is left.
    connect(box, &vorn::Txt::LostFocus, this, [this](int) {
      if (sel_->isVisible()) sel_->hide();
    });
  }
  auto* orderBy = new QFrame(frOption_);
  orderBy->setFrameShape(QFrame::Box);
  QPalette blue = orderBy->palette();
  blue.setColor(QPalette::WindowText, basekit::colorFromValue(0xFF0000));
  orderBy->setPalette(blue);
  auto* orderLine = new QVBoxLayout(orderBy);
  orderLine->addWidget(new QLabel(QStringLiteral("Order By"), orderBy));
  const char* const orders[] = {"Default", "Areawise", "Namewise", "Livewise", "Closedwise"};
  for (int i = 0; i < 5; ++i) {
    opt_[i] = new QRadioButton(QString::fromLatin1(orders[i]), orderBy);
    // Lets eventFilter see Enter and Backspace before the radio button does.
    opt_[i]->installEventFilter(this);
    orderLine->addWidget(opt_[i]);
  }
  opt_[DefaultOrder]->setChecked(true);
  grid->addWidget(orderBy, 0, 3, 4, 1);
  auto* load = new vorn::CmdButton(QStringLiteral("&Load"), frOption_);
  load->setObjectName(QStringLiteral("Cmd3"));
  load->setIndex(LoadButton);
  load->setbackOnBackspace(true);
  grid->addWidget(load, 4, 1, 1, 2);
  connect(load, &vorn::CmdButton::ButtonClick, this, [this](int i) {
    // LoadData reports errors of its own query and rows; this catches what is thrown outside that
    // part, since an exception must not pass out of a slot into Qt's event loop.
    try {
      buttonClicked(i);
    } catch (const std::exception& error) {
      reportFailure(QString::fromUtf8(error.what()), QStringLiteral("Cmd_Click (No:%1)").arg(rowNumberForLabel()));
    }
  });
  // No layout sizes the frame, so it takes its size here; buttonClicked needs that size to centre
  // it.
  frOption_->adjustSize();
  frOption_->hide();
  sel_ = new vorn::Sel(this);
  sel_->hide();
}

// Starts on the first party row. The heading comes first because it clears the grid.
void frmPartyAnalysis::formLoad() {
  rememberedRow_ = HeadingRows;
  SetGridHeader();
  LoadData();
}

// Returning to a loaded screen keeps its rows and cursor, unless gReloadLists asks for a fresh
// load.
void frmPartyAnalysis::activated() {
  if (loaded() && !gReloadLists) return;
  LoadData();
  focusGrid();
}

// Row 0 receives the headings from SetColumn but is given no height, so the user sees rows 1 and
// 2. Row 1 repeats "Party" over columns 1 to 7 and "Loan in" over 8 and 9, so that equal
// neighbours merge into one wide heading.
void frmPartyAnalysis::SetGridHeader() {
  msf_->setRows(HeadingRows);
  msf_->setCols(11);
  msf_->setfixedRows(HeadingRows);
  msf_->setRow(0);
  msf_->setCol(0);
  msf_->Clear();
  for (int col = 0; col < 11; ++col) {
    const Column& c = Columns[col];
    const QString heading = QString::fromLatin1(c.heading);
    if (c.width < 0)
      msf_->SetColumn(col, heading);
    else if (c.align < 0)
      msf_->SetColumn(col, heading, c.width);
    else
      msf_->SetColumn(col, heading, c.width, c.align, c.align, 0);
    msf_->setColumnFitsText(col, c.counts);
  }
  msf_->setRowHeight(0, 0);
  msf_->setMergeCells(2);
  msf_->setMergeRow(1, true);
  for (int col = 1; col <= 9; ++col) {
    msf_->setTextMatrix(1, col, col <= 7 ? QStringLiteral("Party") : QStringLiteral("Loan in"));
    msf_->setTextMatrix(2, col, QString::fromLatin1(SubHeadings[col]));
  }
}

// Reads the boxes as they stand at the call. A count that countBoxNumber cannot read is passed on
// as empty text.
QString frmPartyAnalysis::conditionText() const {
  return partyCondition(txt_[LiveOperatorBox]->text(), countBoxNumber(txt_[LiveCountBox]->text()).value_or(QString()),
                        txt_[ClosedOperatorBox]->text(),
                        countBoxNumber(txt_[ClosedCountBox]->text()).value_or(QString()));
}

// The radio buttons share a parent and so exclude one another; with none checked the sort is
// empty.
QString frmPartyAnalysis::sortText() const {
  for (PartyOrder order : OrderTest)
    if (opt_[order]->isChecked()) return partySort(order);
  return {};
}

// Replaces the rows and the total with the parties that match the options, then puts the cursor
// back as near as it can to where it was.
void frmPartyAnalysis::LoadData() {
  vorn::LoadProgress progress(*this, msf_);
  lbTotal_->setText(NoCount);  // the last load's count goes with its rows
  beginLoad();
  // Cutting the grid to its heading rows drops the previous parties.
  msf_->setRows(HeadingRows);
  int total = 0;
  try {
    clsColReport report;
    std::unique_ptr<db::Recordset> parties =
        report.GetPartyAnalysisRs(reportCnnStr(), areaSno_, partySno_, reportBranchSno());
    if (!parties) throw std::runtime_error(report.SQLError().toStdString());
    // The filter is set before RecordCount is read, so that the total matches the rows listed
    // below.
    parties->setFilter(conditionText());
    parties->setSort(sortText());
    total = parties->RecordCount();
    for (const PartyAnalysisRow& row : partyAnalysisRows(*parties)) {
      msf_->AddItemCells(row.cells);
      const int gridRow = msf_->Rows() - 1;
      for (int col : row.regionalCols) {
        // The font goes to the current cell, so row and column must be selected first.
        msf_->setRow(gridRow);
        msf_->setCol(col);
        msf_->setCellFontName(gGenSetup->RegionalFont());
      }
    }
  } catch (const std::exception& error) {
    // There is no return after a failure: rows already added stay, the total shows what was
    // counted so far, and the screen still counts as loaded, so activated does not try again by
    // itself.
    reportFailure(QString::fromUtf8(error.what()));
  }
  lbTotal_->setText(QStringLiteral("Total : %1").arg(total));
  // The new list may be shorter. With row 12 remembered and two parties found, the grid has five
  // rows and the cursor goes to row 4.
  rememberedRow_ = std::min(rememberedRow_, msf_->Rows() - 1);
  applyLayout(objectName() + groupWord(gCompany->IsGroup()));
  msf_->setRow(rememberedRow_);
  msf_->setCol(1);
  markLoaded();
  endLoad();
}

// The list is reset before the assignment to listRows_ releases the records of the previous one.
// The member then owns the new records beyond this call.
void frmPartyAnalysis::ShowAreaList() {
  sel_->Reset();
  LoanPickList list{QStringLiteral("Area List"), clsAccArea().ListForPick(false, 0, gCnnStr, false, 0), {}};
  showPickList(*sel_, *txt_[AreaBox], list);
  listRows_ = std::move(list.rows);
}

void frmPartyAnalysis::ShowPartyList() {
  sel_->Reset();
  showPickList(*sel_, *txt_[PartyBox], LoanPick::Party, false, listRows_);
}

// An open list gets the key first. Otherwise a plainly typed key in the area or party box brings
// up the list and is used up by setting keyCode to 0; Esc, Enter and Backspace keep their usual
// work.
void frmPartyAnalysis::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (sel_->isVisible()) {
    sel_->PassKey(keyCode);
    return;
  }
  if ((index != AreaBox && index != PartyBox) || !vorn::typesPlainly(keyCode, shift)) return;
  if (keyCode == vorn::KeyCode::Esc || keyCode == vorn::KeyCode::Enter || keyCode == vorn::KeyCode::Backspace ||
      keyCode == 0)
    return;
  if (index == AreaBox)
    ShowAreaList();
  else
    ShowPartyList();
  keyCode = 0;
}

// Drops letters and blanks typed into a count box. Other characters pass and are judged by
// countBoxNumber when the box is finished.
void frmPartyAnalysis::onBoxKeyPress(int index, int& keyAscii) {
  if (index != LiveCountBox && index != ClosedCountBox) return;
  const QChar typed = QChar(keyAscii).toUpper();
  if ((typed >= u'A' && typed <= u'Z') || typed == u' ') keyAscii = 0;
}

// Checks a finished box. An unreadable count is cleared and refused through valid; a readable one
// is written back in the form countBoxNumber gives. A changed area or party takes its serial
// number from column 1 of the list, and an emptied box goes back to 0, the starting value.
void frmPartyAnalysis::onBoxDone(int index, bool& valid) {
  vorn::Txt& box = *txt_[index];
  if (index == LiveCountBox || index == ClosedCountBox) {
    const std::optional<QString> number = countBoxNumber(box.text());
    if (!number) {
      box.clear();
      valid = false;
      return;
    }
    box.setText(*number);
    return;
  }
  if (index != AreaBox && index != PartyBox) return;
  const QString key = clsUtility::KeyText(box.text());
  // Unchanged text keeps its serial number. Reading the list again here could pick up a row of the
  // other box's list, since both share sel_.
  if (key == box.OldText()) return;
  (index == AreaBox ? areaSno_ : partySno_) = key.isEmpty() ? 0 : sel_->ColValue(1).toInt();
  box.setOldText(key);
}

bool frmPartyAnalysis::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt names the main key Return and the one on the number pad Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      vorn::sendTab(this);
      return true;
    }
    if (key == Qt::Key_Backspace) {
      txt_[PartyBox]->setFocus();
      return true;
    }
  }
  return EnquiryScreen::eventFilter(watched, event);
}

// Has to agree with the keys handled in onGridKeyDown. The comparison is exact: only a shift state
// equal to CtrlOnly excludes F10.
bool frmPartyAnalysis::keepsKey(int keyCode, int shift) const {
  return keyCode == F8 || (keyCode == F10 && shift != CtrlOnly);
}

// Acts on party rows only: heading rows and rows without a serial number are passed over, and a
// group company opens nothing. The row is noted before another window opens and selected again
// afterwards.
void frmPartyAnalysis::onGridKeyDown(int keyCode, int shift) {
  if (gCompany->IsGroup()) return;
  try {
    const int row = msf_->Row();
    if (row < HeadingRows || msf_->TextMatrix(row, 0).toInt() < 1) return;
    rememberedRow_ = row;
    if (keyCode == F8 || keyCode == vorn::KeyCode::Enter) {
      ShowPartyHistory(msf_->TextMatrix(row, 0).toInt(), gCompany->lDo());
    } else if (keyCode == F10 && shift != CtrlOnly) {
      msf_->setCellMark(true);
      frmShowPhoto::ShowPhoto(msf_->TextMatrix(row, ImgFileCol).trimmed(), objectName());
      msf_->setCellMark(false);
    }
    msf_->setRow(rememberedRow_);
  } catch (const std::exception& error) {
    reportFailure(QString::fromUtf8(error.what()), QStringLiteral("Msf_KeyDown"));
  }
}

void frmPartyAnalysis::buttonClicked(int index) {
  switch (index) {
    case RefreshButton:
      LoadData();
      focusGrid();
      break;
    case PrintButton:
      printAnalysis();
      break;
    case OptionButton:
      // Centred anew at each opening, as the screen may have been resized: a frame 400 wide on a
      // screen 1000 wide starts at 300. It is raised because it overlaps its sibling widgets.
      frOption_->move((width() - frOption_->width()) / 2, (height() - frOption_->height()) / 2);
      frOption_->show();
      frOption_->raise();
      txt_[LiveOperatorBox]->setFocus();
      break;
    case LoadButton:
      // The panel goes first, so it does not cover the grid while that loads and takes the focus.
      frOption_->hide();
      LoadData();
      focusGrid();
      break;
    default:
      break;
  }
}

// The first Esc only closes the panel and leaves the choices in its boxes; the next one closes the
// screen. If the grid is not visible to take the focus, the screen closes at once.
void frmPartyAnalysis::escapePressed() {
  if (frOption_->isVisible()) {
    sel_->hide();
    frOption_->hide();
    if (msf_->isVisible()) {
      msf_->setFocus();
      return;
    }
  }
  closeScreen(this);
}

// Prints the grid as last loaded; the conditions and the order chosen are not part of the
// headings.
void frmPartyAnalysis::printAnalysis() {
  clsGridPrint print;
  print.AddHeading(0, gCompany->PrintName(), 1, 2);
  print.AddHeading(1, gCompany->PrintName(), 1, 2);
  print.AddHeading(0, QStringLiteral("Party Analysis"), 3, 0);
  print.AddHeading(1, QStringLiteral("Party Analysis"), 3, 0);
  print.PrintGrid(*msf_, QStringLiteral("Vorn Printing"), false);
}
