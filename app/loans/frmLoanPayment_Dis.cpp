/*
 * Lists loans in a grid and lets the user narrow them through a floating option panel. The panel's
 * entries end up as numbers in members: onWordClick converts the choice words and onBoxDone the
 * picked records. loadList hands those numbers to clsLoanLedger, turns the records it gets into
 * grid text, then shades, counts and totals them. The panel must be built before the option words
 * are shown or the Load button is connected, since both use widgets made there. curRow_ carries
 * the selected row across opened screens and reloads.
 */
#include "frmLoanPayment_Dis.h"
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsLoanLedger.h"
#include "clsUtility.h"
#include "frmLoanPayment_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "later_screens.h"
#include "loan_pick_lists.h"
#include "loan_register_rows.h"
#include "loan_type_words.h"
#include "order_option_keys.h"
#include "register_grid.h"
#include "load_progress.h"
#include "report_connection.h"

using namespace loanregister;

namespace {
constexpr int F4 = 115;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr quint32 Grey = 0x808080;
constexpr int FormWidthTwips = 11880;
constexpr int FormHeightTwips = 7200;

// The position in these three lists is the code passed to the ledger, so their order must not
// change. It differs from the order offered in the boxes: Entry Type offers Cre, Opn, All, yet Opn
// is stored as 2 and All as 0.
const QStringList EntryWords = {QStringLiteral("All"), QStringLiteral("Cre"), QStringLiteral("Opn")};
const QStringList LedWords = {QStringLiteral("All"), QStringLiteral("New"), QStringLiteral("Old")};
const QStringList StatusWords = {QStringLiteral("All"), QStringLiteral("Closed"), QStringLiteral("Live")};
// With All in front, the position after splitting must equal the loan type number. ShowOptionWords
// relies on this for the values 0 to 4.
const QString LoanTypeWords = QStringLiteral("All*") + LoanTypeWordList;

// These boxes take a record from the pick list instead of a fixed word. A new list box must be
// added here and also in showList and onBoxDone, where a box that is not named falls through to
// Agent.
bool isListBox(int index) {
  using B = frmLoanPayment_Dis::SelectionBox;
  return index == B::ColnDayBox || index == B::AreaBox || index == B::PartyBox || index == B::GroupBox ||
         index == B::AgentBox;
}
}  // namespace

// Adds to the window and button row made by the base class. A failure in the rights, dates or
// headings is logged and construction goes on, so the signals below are still connected.
frmLoanPayment_Dis::frmLoanPayment_Dis(QWidget* parent)
    : PeriodRegisterScreen(QStringLiteral("frmLoanPayment_Dis"), QStringLiteral("    Loan Payment Display"), parent,
                           QSize(FormWidthTwips, FormHeightTwips)) {
  extra_[0] = new vorn::CmdButton(QStringLiteral("&Option"), this);
  extra_[0]->setIndex(OptionButton);
  // Relies on the base class having put its button row last in the layout. The cast is unchecked,
  // so another item added at the end would break this line.
  auto* buttonRow = static_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout());
  buttonRow->addWidget(extra_[0]);
  for (int index = RefreshButton; index <= DeleteButton; ++index) Cmd(index).setbackOnBackspace(true);
  extra_[0]->setbackOnBackspace(true);
  buildOptionPanel();
  try {
    Cmd(PrintButton).setVisible(CheckRights(QStringLiteral("mEntry_LoanPayment_Dis_Prn")));
    Cmd(DeleteButton).setVisible(CheckRights(QStringLiteral("mEntry_LoanPayment_Dis_Del")));
    SetDates();
    SetGridHeading();
    ShowOptionWords();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Form_Load"), true);
  }
  connect(extra_[0], &vorn::CmdButton::ButtonClick, this, [this](int) {
    frOption_->show();
    // The panel floats outside the layout and has to be raised above the widgets it overlaps.
    frOption_->raise();
    txt_[EntryTypeBox]->setFocus();
  });
  connect(extra_[1], &vorn::CmdButton::ButtonClick, this, [this](int) {
    LoadData();
    frOption_->hide();
    focusGrid();
  });
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int) { onGridKeyDown(keyCode); });
  wireActions();
}

// Makes the boxes in SelectionBox order, one grid row each, with the captions and words counted
// from EntryTypeBox. StatusBox is 6, for instance, so it takes entry 4 of both arrays and row 4.
// The pick list is created last; the handlers read sel_ when they run, so they can be connected
// before it exists.
void frmLoanPayment_Dis::buildOptionPanel() {
  frOption_ = new QFrame(this);
  frOption_->setFrameShape(QFrame::Box);
  frOption_->setAutoFillBackground(true);
  auto* grid = new QGridLayout(frOption_);
  const char* const captions[] = {"&Entry Type", "Le&d Type", "Loan &Type", "&Coln Day", "&Status",
                                  "&Area",       "&Party",    "&Group",     "Age&nt"};
  // Coln Day gets its value from the pick list, so its empty entry just keeps the positions in
  // step with the captions.
  const QString words[] = {QStringLiteral("Cre*Opn*All"), QStringLiteral("New*Old*All"), LoanTypeWords, QString(),
                           QStringLiteral("All*Live*Closed")};
  frColnDay_ = new QFrame(frOption_);
  auto* colnDayLine = new QHBoxLayout(frColnDay_);
  colnDayLine->setContentsMargins(0, 0, 0, 0);
  for (int index = EntryTypeBox; index <= AgentBox; ++index) {
    // The Coln Day box and its label share a frame of their own, so both appear or vanish together
    // when the loan type changes.
    auto* box = new vorn::Txt(index == ColnDayBox ? static_cast<QWidget*>(frColnDay_) : frOption_);
    box->setIndex(index);
    txt_[index] = box;
    auto* label = new QLabel(QString::fromLatin1(captions[index - EntryTypeBox]), box->parentWidget());
    label->setBuddy(box);
    if (index <= StatusBox && index != ColnDayBox) {
      box->settexttype(vorn::Txt::Choice);
      box->setyesnotxt(words[index - EntryTypeBox]);
      box->setText(QStringLiteral("All"));
    } else {
      box->setMaxLength(50);
    }
    const int row = index - EntryTypeBox;
    if (index == ColnDayBox) {
      colnDayLine->addWidget(label);
      colnDayLine->addWidget(box);
      grid->addWidget(frColnDay_, row, 0, 1, 2);
    } else {
      grid->addWidget(label, row, 0);
      grid->addWidget(box, row, 1);
    }
    connect(box, &vorn::Txt::TxtClick, this, [this](int i) {
      if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
      onWordClick(i);
    });
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int i, int& code, int shift) { onBoxKeyDown(i, code, shift); });
    connect(box, &vorn::Txt::EntryDone, this, [this](int i, bool& valid) { onBoxDone(i, valid); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { sel_->hide(); });
  }
  frColnDay_->hide();
  auto* orderBy = new QFrame(frOption_);
  auto* orderLine = new QHBoxLayout(orderBy);
  orderLine->addWidget(new QLabel(QStringLiteral("Order By"), orderBy));
  const char* const orders[] = {"Default", "Areawise", "Namewise"};
  for (int i = 0; i < 3; ++i) {
    opt_[i] = new QRadioButton(QString::fromLatin1(orders[i]), orderBy);
    orderLine->addWidget(opt_[i]);
  }
  opt_[DefaultOrder]->setChecked(true);
  // The boxes fill rows 0 to 8, as AgentBox is 10 and EntryTypeBox 2. The order buttons therefore
  // take row 9 and Load row 10.
  grid->addWidget(orderBy, AgentBox - EntryTypeBox + 1, 0, 1, 2);
  extra_[1] = new vorn::CmdButton(QStringLiteral("&Load"), frOption_);
  extra_[1]->setIndex(LoadButton);
  extra_[1]->setbackOnBackspace(true);
  grid->addWidget(extra_[1], AgentBox - EntryTypeBox + 2, 1, Qt::AlignRight);
  // No layout manages the panel, so it is sized and placed by hand. onWordClick repeats the sizing
  // when the Coln Day frame comes or goes.
  frOption_->adjustSize();
  frOption_->move(40, 40);
  frOption_->hide();
  sel_ = new vorn::Sel(this);
  sel_->hide();
}

void frmLoanPayment_Dis::setLedType(int value) {
  ledType_ = value;
  ShowOptionWords();
}

void frmLoanPayment_Dis::setLoanType(int value) {
  loanType_ = value;
  ShowOptionWords();
}

// A value outside the word lists leaves its box as it was, which keeps the lookups in range.
void frmLoanPayment_Dis::ShowOptionWords() {
  if (ledType_ >= 0 && ledType_ <= 2) txt_[LedTypeBox]->setText(LedWords[ledType_]);
  if (loanType_ >= 0 && loanType_ <= 4) txt_[LoanTypeBox]->setText(LoanTypeWords.split(u'*')[loanType_]);
}

// Leaves just the heading as row 0, so loans start at row 1, as loadList expects. The grid is
// hidden on return.
void frmLoanPayment_Dis::SetGridHeading() {
  msf_->setVisible(false);
  msf_->setRows(1);
  msf_->setCols(ColumnCount);
  const auto& table = columns();
  for (int col = 0; col < ColumnCount; ++col)
    msf_->SetColumn(col, table[col].caption, table[col].widthTwips, table[col].align, table[col].align,
                    table[col].align);
}

// Converts the word now in the box to its code. A word that is not in the list leaves the earlier
// code in force.
void frmLoanPayment_Dis::onWordClick(int index) {
  const QString word = txt_[index]->text().trimmed();
  switch (index) {
    case EntryTypeBox:
      if (EntryWords.contains(word)) entryType_ = static_cast<int>(EntryWords.indexOf(word));
      break;
    case LedTypeBox:
      if (LedWords.contains(word)) ledType_ = static_cast<int>(LedWords.indexOf(word));
      break;
    case StatusBox:
      if (StatusWords.contains(word)) status_ = static_cast<int>(StatusWords.indexOf(word));
      break;
    case LoanTypeBox: {
      const int type = word == QStringLiteral("All") ? 0 : loanTypeOfWord(word);
      // Zero is the code for All and also the result for an unknown word, so the word itself has
      // to tell the two apart.
      if (type == 0 && word != QStringLiteral("All")) return;
      loanType_ = type;
      frColnDay_->setVisible(hasCollectionDay(type));
      frOption_->adjustSize();
      // A type with a collection day keeps the day already chosen. For the others it is reset, or
      // a day the user can no longer see would go on limiting the list.
      if (hasCollectionDay(type)) return;
      if (type != 0) txt_[ColnDayBox]->clear();
      gathDay_ = 0;
      break;
    }
    default:
      break;
  }
}

// A visible pick list gets the key first. Otherwise a plainly typed key in a list box brings up
// the list, and keyCode is zeroed to mark the key as used. Enter, Backspace and Esc are passed on
// unchanged.
void frmLoanPayment_Dis::onBoxKeyDown(int index, int& keyCode, int shift) {
  if (sel_->isVisible()) {
    sel_->PassKey(keyCode);
    return;
  }
  if (!isListBox(index) || !vorn::typesPlainly(keyCode, shift)) return;
  if (keyCode == vorn::KeyCode::Enter || keyCode == vorn::KeyCode::Backspace || keyCode == vorn::KeyCode::Esc) return;
  showList(index);
  keyCode = 0;
}

void frmLoanPayment_Dis::showList(int index) {
  const LoanPick pick = index == ColnDayBox ? LoanPick::WeekDays
                        : index == AreaBox  ? LoanPick::Area
                        : index == PartyBox ? LoanPick::Party
                        : index == GroupBox ? LoanPick::Group
                                            : LoanPick::Agent;
  showPickList(*sel_, *txt_[index], pick, true, listRows_);
}

// Stores the number behind the text once a list box is finished. An emptied box gives 0, which
// lifts that restriction; otherwise column 1 of the list supplies the number.
void frmLoanPayment_Dis::onBoxDone(int index, bool&) {
  if (!isListBox(index)) return;
  vorn::Txt& box = *txt_[index];
  const QString key = clsUtility::KeyText(box.text());
  int* property = index == ColnDayBox ? &gathDay_
                  : index == AreaBox  ? &areaSno_
                  : index == PartyBox ? &partySno_
                  : index == GroupBox ? &groupSno_
                                      : &agentSno_;
  // Unchanged text must not be looked up again: the boxes share one list, which may by now hold
  // the rows of another box.
  if (key == box.OldText()) return;
  *property = key.isEmpty() ? 0 : sel_->ColValue(1).toInt();
  box.setOldText(key);
}

bool frmLoanPayment_Dis::screenKey(int& keyCode, int) {
  return orderOptionKey(this, opt_, txt_[PartyBox], keyCode);
}

// Must name the same keys as the first test in onGridKeyDown, which acts on them.
bool frmLoanPayment_Dis::gridOwnsKey(int keyCode) const {
  return keyCode == F4 || keyCode == F7 || keyCode == F8;
}

// Esc backs out one step at a time. With the panel open it closes the panel without loading;
// choices already made stay in the members and apply to the next load.
void frmLoanPayment_Dis::escapePressed() {
  if (frOption_->isVisible()) {
    sel_->hide();
    frOption_->hide();
    focusGrid();
    return;
  }
  PeriodRegisterScreen::escapePressed();
}

void frmLoanPayment_Dis::onGridKeyDown(int& keyCode) {
  if (keyCode != F4 && keyCode != F7 && keyCode != F8) return;
  const int key = keyCode;
  // Cleared before any work, so the key counts as used even when a group company or a row without
  // a loan number ends the handling early. The copy still tells which action to run.
  keyCode = 0;
  try {
    if (gCompany->IsGroup()) return;
    const int number = registerRowNumber(*msf_);
    if (number < 1) return;
    // Remembered before another screen opens and restored afterwards, so the user comes back to
    // the same row. loadList selects it again after a reload.
    curRow_ = msf_->Row();
    if (key == F7)
      ShowLoanSummary(number, gCompany->lDo());
    else if (key == F4)
      openRecord(number);
    else
      ShowPartyHistory(msf_->TextMatrix(curRow_, PartyCol).toInt(), gCompany->lDo());
    msf_->setRow(curRow_);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Msf_KeyDown"), true);
  }
}

void frmLoanPayment_Dis::openRecord(int number) { frmLoanPayment_Cre::open(number, 1); }

// The SQL limits the loans by date alone and not by the panel's selection, so it can cover more
// loans than the grid shows.
std::optional<ListedRowSource> frmLoanPayment_Dis::listedRows() const {
  return periodRows(QStringLiteral("SELECT Loan_Sno, Row_Version FROM ColLoanPayment WHERE Loan_Date BETWEEN $1 AND $2"),
                    QStringLiteral("ColLoanPayment"), QStringLiteral("Loan_Sno"));
}

// The row versions are given to the ledger before Delete, which itself takes just the connection
// and the number. On failure the ledger's error text goes back in refusal.
bool frmLoanPayment_Dis::deleteNumbered(int number, db::RowVersions versions, QString& refusal) {
  clsLoanLedger loan;
  loan.setRowVersions(std::move(versions));
  if (loan.Delete(gCnnStr, number)) return true;
  refusal = loan.SQLError();
  return false;
}

// Works in two stages: the loans are read into memory and totalled, then the grid is filled and
// styled. Each stage logs its own error, so the second still runs after a failed first one, with
// the rows read so far, and the mouse pointer is reset at the end.
void frmLoanPayment_Dis::loadList() {
  vorn::LoadProgress progress(*this, msf_);
  setMousePointer(99);
  frOption_->hide();
  sel_->hide();
  QStringList rows;
  std::vector<bool> openingRows;
  core::Money totals[3];
  try {
    clsLoanLedger ledger;
    auto loans = ledger.Display(reportCnnStr(), FromDt(), ToDt(), static_cast<LedgerTypeEnum>(ledType_),
                                static_cast<EntryTypeEnum>(entryType_), static_cast<LoanTypeEnum>(loanType_), gathDay_,
                                static_cast<StatusEnum>(status_), areaSno_, partySno_, groupSno_, agentSno_,
                                gBranch->BranchSno());
    // A null result means Display failed. Throwing gets its message logged and leaves the second
    // stage with no rows and zero totals.
    if (!loans) throw std::runtime_error(ledger.SQLError().toStdString());
    const int order = opt_[AreaOrder]->isChecked() ? AreaOrder : opt_[NameOrder]->isChecked() ? NameOrder : DefaultOrder;
    // Sorting has to come before the loop, because the row texts and the opening flags are
    // gathered in record order.
    if (order != DefaultOrder) loans->setSort(sortOf(order));
    for (loans->MoveFirst(); !loans->Eof(); loans->MoveNext()) {
      rows << rowText(*loans);
      // One flag for each row text, in the same order, so grid row 5 is described by
      // openingRows[4].
      openingRows.push_back(loans->Fields(QStringLiteral("Loan_EntryType")).toInt() == 2);
      totals[0] += loans->Fields(QStringLiteral("Loan_Amount")).toMoney();
      totals[1] += loans->Fields(QStringLiteral("Loan_Interest")).toMoney();
      totals[2] += loans->Fields(QStringLiteral("Loan_DocChg")).toMoney();
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
  try {
    const int count = fillGrid(columns(), rows, SerialCol);
    int opening = 0;
    for (int row = 1; row <= count; ++row) {
      if (openingRows[static_cast<std::size_t>(row - 1)]) {
        ++opening;
        for (int col : {SerialCol, DateCol}) msf_->SetCellStyle(row, col, {}, {}, {}, {}, Grey);
      }
      // The font goes to the current cell, so the row and column are selected first. That moves
      // the selection, which is put back after the footers.
      if (!clsUtility::IsLatinText(msf_->TextMatrix(row, PrintNameCol))) {
        msf_->setRow(row);
        msf_->setCol(PrintNameCol);
        msf_->setCellFontName(gGenSetup->RegionalFont());
      }
    }
    lbCount_->setText(countCaption(count, opening));
    // Keep this in the order in which totals was summed: amount, interest, then Loan_DocChg.
    const int footers[] = {LoanAmtCol, InterestCol, DocChgCol};
    for (int i = 0; i < 3; ++i) msf_->setFooterText(footers[i], totals[i].toText2());
    msf_->setRow(curRow_);
    msf_->setCol(SerialCol);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
  markFilled();
  setMousePointer(0);
}
