#include "frmLoanReceipt_Cre.h"
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <exception>
#include "CmdButton.h"
#include "DbError.h"
#include "EditGrid.h"
#include "Recordset.h"
#include "Sel.h"
#include "TransactionScope.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsLoanSetup.h"
#include "clsPartyMaster.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "entry_text.h"
#include "color_value.h"
#include "entry_screen_helpers.h"
#include "frmLoanPayment_Cre.h"
#include "frmPartyLoanList.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "stored_number.h"
#include "helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "later_screens.h"
#include "loan_pick_lists.h"
#include "message_service.h"
#include "import_summary.h"
#include "mobile_collection_file.h"
#include "stored_collections.h"
#include "numeric_text.h"
#include "product.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"

using namespace receipt;

namespace {
constexpr int AltC = 'C';
constexpr int F7 = 118;
constexpr int F10 = 121;
constexpr int AgentGroup = 30;
constexpr int FormWidthTwips = 11880;
constexpr int FormHeightTwips = 7200;
const QString Section = QStringLiteral("LoanReceipt");
const QString FedInWords = QStringLiteral("Manual*AutoLoad*Mobile Data");
const QString TypeWords = QStringLiteral("All*Daily*Weekly*Monthly");
const QString SortWords = QStringLiteral("Index*Party ID");
const QString Manual = QStringLiteral("Manual");
const QString AutoLoad = QStringLiteral("AutoLoad");
const QString MobileData = QStringLiteral("Mobile Data");

bool isAmountColumn(int col) { return col == Amount || col == Default || col == AddLess; }

// The whole text is one number: "1x2y.5z" is none, where reading its start would give 1.
bool readsAsNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  return number.match(text).hasMatch();
}

int loanTypeOfHeaderWord(const QString& word) {
  if (word == QStringLiteral("Daily")) return 1;
  if (word == QStringLiteral("Weekly")) return 2;
  if (word == QStringLiteral("Monthly")) return 3;
  return 0;
}

QString weekdayName(int day) {
  static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return day >= 1 && day <= 7 ? QString::fromLatin1(names[day - 1]) : QString();
}

void showBox(const QString& text, const QString& title, basekit::BoxIcon icon) {
  basekit::BoxRequest request;
  request.text = text;
  request.title = title;
  request.buttons = basekit::Buttons::Ok;
  request.icon = icon;
  basekit::PromptService::current().box(request);
}
}  // namespace

frmLoanReceipt_Cre::frmLoanReceipt_Cre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLoanReceipt_Cre"));
  buildUi();
  setUpScreen(this, FormWidthTwips, FormHeightTwips);
}

frmLoanReceipt_Cre::~frmLoanReceipt_Cre() = default;

frmLoanReceipt_Cre* frmLoanReceipt_Cre::open(int alterSno) {
  auto& entry = newScreen<frmLoanReceipt_Cre>();
  entry.setAlterSno(alterSno);
  if (!entry.Form_Load()) return nullptr;
  showScreen(&entry);
  if (alterSno != 0 && entry.ed_->isVisible())
    entry.ed_->setFocus();
  else
    vorn::focusFirstText(&entry);
  return &entry;
}

void frmLoanReceipt_Cre::buildUi() {
  auto* layout = new QGridLayout(this);
  lbTitle_ = new QLabel(this);
  QFont bold = lbTitle_->font();
  bold.setBold(true);
  lbTitle_->setFont(bold);
  layout->addWidget(lbTitle_, 0, 0);
  const char* const captions[BoxCount] = {"Vch No", "&Date", "&Agent", "&Fed In", "Type",
                                          "Day",    "Area",  "&Excess/Shortage", "Total Amt :", "&Sort By"};
  for (int i = 0; i < BoxCount; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    lb_[i] = new QLabel(QString::fromLatin1(captions[i]), this);
    lb_[i]->setBuddy(txt_[i]);
  }
  buildHeader();
  buildGrid();
  buildFooter();
  auto* header = new QWidget(this);
  auto* top = new QGridLayout(header);
  top->setContentsMargins(0, 0, 0, 0);
  int column = 0;
  for (int i : {VchNoBox, DateBox, AgentBox, FedInBox}) {
    top->addWidget(lb_[i], 0, column++);
    top->addWidget(txt_[i], 0, column++);
  }
  auto* frames = new QHBoxLayout;
  // Sort By before the Area, whose completion loads.
  frames->addWidget(frSort_);
  frames->addWidget(frAutomatic_);
  frames->addWidget(frMobileData_, 1);
  frames->addStretch();
  top->addLayout(frames, 1, 0, 1, column);
  layout->addWidget(header, 1, 0);
  layout->addWidget(ed_, 2, 0);
  layout->setRowStretch(2, 1);
  layout->addWidget(frPartyDetails_, 3, 0);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lb_[ExcessBox]);
  bottom->addWidget(txt_[ExcessBox]);
  bottom->addStretch();
  bottom->addWidget(lb_[TotalAmtBox]);
  bottom->addWidget(txt_[TotalAmtBox]);
  bottom->addWidget(cmdSave_);
  layout->addLayout(bottom, 4, 0);

  setTabOrder(txt_[VchNoBox], txt_[DateBox]);
  setTabOrder(txt_[DateBox], txt_[AgentBox]);
  setTabOrder(txt_[AgentBox], txt_[FedInBox]);
  setTabOrder(txt_[FedInBox], txt_[SortByBox]);
  setTabOrder(txt_[SortByBox], txt_[TypeBox]);
  setTabOrder(txt_[TypeBox], txt_[DayBox]);
  setTabOrder(txt_[DayBox], txt_[AreaBox]);
  setTabOrder(txt_[AreaBox], cmdBrowse_);
  setTabOrder(cmdBrowse_, ed_);
  setTabOrder(ed_, txt_[ExcessBox]);
  setTabOrder(txt_[ExcessBox], cmdSave_);

  sel_ = new vorn::Sel(this);
  sel_->hide();
  rows_ = std::make_unique<ReceiptRows>(*cells_);
  connectEvents();
}

void frmLoanReceipt_Cre::buildHeader() {
  txt_[VchNoBox]->setMaxLength(20);
  txt_[DateBox]->settexttype(vorn::Txt::Date);
  txt_[DateBox]->setdatebound(true);
  txt_[AgentBox]->setMaxLength(50);
  txt_[FedInBox]->settexttype(vorn::Txt::Choice);
  txt_[FedInBox]->setyesnotxt(FedInWords);
  txt_[FedInBox]->setText(Manual);
  txt_[TypeBox]->settexttype(vorn::Txt::Choice);
  txt_[TypeBox]->setyesnotxt(TypeWords);
  txt_[TypeBox]->setText(QStringLiteral("All"));
  txt_[AreaBox]->setMaxLength(50);
  txt_[SortByBox]->settexttype(vorn::Txt::Choice);
  txt_[SortByBox]->setyesnotxt(SortWords);
  txt_[SortByBox]->setText(QStringLiteral("Index"));

  const auto frame = [this] {
    auto* made = new QFrame(this);
    auto* row = new QHBoxLayout(made);
    row->setContentsMargins(0, 0, 0, 0);
    return made;
  };
  frAutomatic_ = frame();
  frColnDay_ = frame();
  frColnDay_->layout()->addWidget(lb_[DayBox]);
  frColnDay_->layout()->addWidget(txt_[DayBox]);
  frColnDay_->setEnabled(false);
  for (QWidget* widget : std::initializer_list<QWidget*>{lb_[TypeBox], txt_[TypeBox], frColnDay_, lb_[AreaBox], txt_[AreaBox]})
    frAutomatic_->layout()->addWidget(widget);
  frSort_ = frame();
  frSort_->layout()->addWidget(lb_[SortByBox]);
  frSort_->layout()->addWidget(txt_[SortByBox]);
  frMobileData_ = frame();
  lbPath_ = new QLabel(this);
  lbPath_->setFrameShape(QFrame::StyledPanel);
  lbPath_->setMinimumWidth(240);
  cmdBrowse_ = new vorn::CmdButton(QStringLiteral("---"), this);
  cmdBrowse_->setFixedWidth(cmdBrowse_->fontMetrics().horizontalAdvance(QStringLiteral("-----")) + 16);
  auto* mobile = static_cast<QHBoxLayout*>(frMobileData_->layout());
  mobile->addWidget(new QLabel(QStringLiteral("Path"), this));
  mobile->addWidget(lbPath_, 1);
  mobile->addWidget(cmdBrowse_);
  frSort_->hide();
  frMobileData_->hide();
}

void frmLoanReceipt_Cre::buildGrid() {
  ed_ = new vorn::EditGrid(this);
  ed_->setallowAddRows(true);
  cells_ = std::make_unique<GridCells>(*ed_);
}

void frmLoanReceipt_Cre::buildFooter() {
  txt_[ExcessBox]->settexttype(vorn::Txt::Amount);
  txt_[ExcessBox]->setAlignment(Qt::AlignRight);
  txt_[TotalAmtBox]->settexttype(vorn::Txt::Amount);
  txt_[TotalAmtBox]->setAlignment(Qt::AlignRight);
  txt_[TotalAmtBox]->setLocked(true);
  txt_[TotalAmtBox]->setTabStop(false);
  QFont bold = txt_[TotalAmtBox]->font();
  bold.setBold(true);
  txt_[TotalAmtBox]->setFont(bold);

  frPartyDetails_ = new QFrame(this);
  frPartyDetails_->setFrameShape(QFrame::StyledPanel);
  auto* panel = new QHBoxLayout(frPartyDetails_);
  panel->setContentsMargins(4, 2, 4, 2);
  const char* const captions[DuesCount] = {"Loan Paid", "Rcvd Amt", "Balance", "Due Starts", "Total", "Paid", "Pend", "Due"};
  for (int i = 0; i < DuesCount; ++i) {
    panel->addWidget(new QLabel(QString::fromLatin1(captions[i]), frPartyDetails_));
    lbDues_[i] = new QLabel(frPartyDetails_);
    QFont value = lbDues_[i]->font();
    value.setBold(true);
    lbDues_[i]->setFont(value);
    panel->addWidget(lbDues_[i]);
  }
  panel->addStretch();
  frPartyDetails_->hide();
  // Keeps its place in the layout while hidden, so the grid does not jump.
  QSizePolicy keep = frPartyDetails_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  frPartyDetails_->setSizePolicy(keep);

  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setactOnFocus(true);
  cmdSave_->setbackOnBackspace(true);
}

void frmLoanReceipt_Cre::connectEvents() {
  for (vorn::Txt* box : txt_) {
    connect(box, &vorn::Txt::TxtClick, this, [this](int index) { onTxtClick(index); });
    connect(box, &vorn::Txt::TxtKeyDown, this, [this](int index, int& code, int shift) { onTxtKeyDown(index, code, shift); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { onTxtGotFocus(index); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int) { hideList(); });
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) {
      guarded(QStringLiteral("Txt_EntryDone"), [&] { onEntryDone(index, valid); });
    });
    connect(box, &vorn::Txt::Validate, this, [this](int index, bool& cancel) { onValidate(index, cancel); });
  }
  connect(ed_, &vorn::EditGrid::CheckValid, this, [this](bool& valid) { Ed_CheckValid(valid); });
  connect(ed_, &vorn::EditGrid::EnterCell, this, [this] { Ed_EnterCell(); });
  connect(ed_, &vorn::EditGrid::LeaveCell, this, [this] { guarded(QStringLiteral("Ed_LeaveCell"), [this] { Ed_LeaveCell(); }); });
  connect(ed_, &vorn::EditGrid::RowCheck, this, [this](bool& cancel) { Ed_RowCheck(cancel); });
  connect(ed_, &vorn::EditGrid::GridChange, this, [this] { guarded(QStringLiteral("Ed_Change"), [this] { CalcTotals(); }); });
  connect(ed_, &vorn::EditGrid::GridKeyDown, this, [this](int& code, int& shift) { Msf_KeyCode(code, shift); });
  connect(ed_, &vorn::EditGrid::GridClick, this, [this] {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  connect(ed_, &vorn::EditGrid::GridExit, this, [this] {
    if (frAutomatic_->isVisible())
      txt_[AreaBox]->setFocus();
    else
      txt_[FedInBox]->setFocus();
  });
  connect(ed_, &vorn::EditGrid::GotFocus, this, [this] { onGridGotFocus(); });
  connect(ed_, &vorn::EditGrid::LostFocus, this, [this] { hideList(); });
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, [this](int) { runSaveChecks(); });
  connect(cmdBrowse_, &vorn::CmdButton::ButtonClick, this, [this](int) { CmdBrowse_Click(); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { onScreenKey(keyCode, shift); }, {}});
}

void frmLoanReceipt_Cre::logError(const std::exception& error, const QString& label) {
  setMousePointer(0);
  LogError(QString::fromUtf8(error.what()), objectName(), label, true);
}

void frmLoanReceipt_Cre::guarded(const QString& label, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    logError(error, label);
  }
}

core::DayNumber frmLoanReceipt_Cre::receiptDate() const { return clsUtility::TextToDate(txt_[DateBox]->text()); }

bool frmLoanReceipt_Cre::shown(int col) const { return ed_->ColWidth(col) != 0; }

bool frmLoanReceipt_Cre::Form_Load() {
  try {
    SetReceiptDate();
    SetupGrid();
    vchTypeSno_ = 13;
    if (alterSno_ != 0) {
      lbTitle_->setText(QStringLiteral("  Loan Receipt Alteration"));
      cmdSave_->setEnabled(CheckRights(QStringLiteral("mEntry_LoanReceipt_Alt")));
      LoadData();
      if (alterSno_ == 0) return false;  // not found or not read; the screen has closed
    } else {
      lbTitle_->setText(QStringLiteral("  Loan Receipt Creation"));
      LoadVchSeries(0);
    }
    txt_[SortByBox]->setText(clsSettings::GetValue(product::name(), Section, QStringLiteral("SortBy"), QStringLiteral("Index")));
    ShowFedInFrames();
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Form_Load"));
  }
  return true;
}

void frmLoanReceipt_Cre::SetReceiptDate() {
  vorn::Txt& date = *txt_[DateBox];
  date.setMinDate(gCompany->YearFrom());
  date.setMaxDate(gCompany->YearTo());
  core::DayNumber start = gGenSetup->LastEntryDt() ? gCompany->lDo() : core::toDayNumber(QDate::currentDate());
  start = std::max(std::min(start, gCompany->YearTo()), gCompany->YearFrom());
  date.setText(clsUtility::DateToText(start));
}

void frmLoanReceipt_Cre::SetupGrid() {
  ed_->setVisible(false);
  ed_->setRows(2);
  ed_->setCols(ColumnCount);
  struct Column {
    int col;
    const char* title;
    int width;
    int align;
  };
  const Column columns[] = {{Serial, "Serial", 800, 0},         {PartyId, "Party ID ", 900, 1},
                            {PartyName, "Party Name", 3000, 0}, {PrintName, "Print Name", 0, 0},
                            {AreaName, "Area Name", 0, 0},      {TypeLetter, "Type", 550, 0},
                            {RefNo, "Ref No", 0, 0},            {Amount, "Amount", 1000, 7},
                            {Default, "Default", 900, 7},       {AddLess, "Add/Less", 900, 7},
                            {Total, "Total", 1000, 7}};
  for (int col = 0; col < ColumnCount; ++col) ed_->SetColumn(col, QString(), 0);
  for (const Column& column : columns) {
    if (column.align == 0)
      ed_->SetColumn(column.col, QString::fromLatin1(column.title), column.width);
    else
      ed_->SetColumn(column.col, QString::fromLatin1(column.title), column.width, column.align, column.align, column.align);
  }
  for (int col : {PrintName, AreaName, TypeLetter, Total}) ed_->setLockedCol(col, true);
  ed_->setLayoutName(objectName());
  ed_->setSettingsKey(gEdSettingsKey);
  ed_->LoadLayout();
  ed_->setVisible(true);
}

void frmLoanReceipt_Cre::LoadVchSeries(int series) {
  seriesSno_ = series_.choose(Section, vchTypeSno_, series);
  ShowVchNo();
}

void frmLoanReceipt_Cre::ShowVchNo() {
  const EntrySeries::Look look = series_.show(seriesSno_, receiptDate(), loaded_);
  vorn::Txt& number = *txt_[VchNoBox];
  number.setVisible(look.visible);
  lb_[VchNoBox]->setVisible(look.visible);
  if (!look.visible) {
    number.setFirstText(false);
    txt_[DateBox]->setFirstText(true);
    return;
  }
  if (look.text) number.setText(*look.text);
  number.setForeColor(look.color);
  number.setLocked(look.locked);
  number.setTabStop(look.tabStop);
  number.setFirstText(look.serialFirst);
  txt_[DateBox]->setFirstText(!look.serialFirst);
}

bool frmLoanReceipt_Cre::CheckHeaderField(int index) {
  if (index == DateBox) return ValidateEntryDate(txt_[DateBox]->text(), false, false);
  if (index == AgentBox && clsUtility::KeyText(txt_[AgentBox]->text()).isEmpty()) {
    // Left backwards, to the date, an empty Agent box lets the user go; forwards and at the save
    // it is required.
    if (txt_[AgentBox]->LeavingBackward()) return true;
    clsUtility::ShowMessage(QStringLiteral("Empty Agent Name.."), 1);
    return false;
  }
  return true;
}

void frmLoanReceipt_Cre::ShowFedInFrames() {
  const QString word = txt_[FedInBox]->text();
  if (word == AutoLoad) {
    frAutomatic_->show();
    frSort_->show();
    frMobileData_->hide();
  } else if (word == Manual) {
    frAutomatic_->show();
    frSort_->hide();
    frMobileData_->hide();
  } else if (word == MobileData) {
    frAutomatic_->hide();
    frSort_->hide();
    frMobileData_->show();
  }
}

void frmLoanReceipt_Cre::ShowColnDayName() {
  if (loanType_ != 2) return;
  vorn::Txt& day = *txt_[DayBox];
  if (gathDay_ == 0)
    day.clear();
  else if (gathDay_ >= 1 && gathDay_ <= 7)
    day.setText(weekdayName(gathDay_));
  day.setOldText(clsUtility::KeyText(day.text()));
}

void frmLoanReceipt_Cre::hideList() {
  if (!sel_->isVisible()) return;
  sel_->hide();
  sel_->Reset();
  loanListShown_ = false;
}

void frmLoanReceipt_Cre::onTxtClick(int index) {
  if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  vorn::Txt& box = *txt_[index];
  if (box.text() == box.OldText()) return;
  if (index == FedInBox) {
    ShowFedInFrames();
    reloadPending_ = box.text() == AutoLoad;
    box.setOldText(box.text());
  } else if (index == TypeBox) {
    loanType_ = loanTypeOfHeaderWord(box.text());
    if (loanType_ == 2) {
      frColnDay_->setEnabled(true);
      ShowColnDayName();
    } else {
      frColnDay_->setEnabled(false);
      txt_[DayBox]->clear();
      txt_[DayBox]->setOldText(QString());
      txt_[DayBox]->setTag(QString());
      gathDay_ = 0;
    }
    box.setOldText(box.text());
  }
}

void frmLoanReceipt_Cre::showHeaderList(int index) {
  const LoanPick pick = index == AgentBox ? LoanPick::Agent : index == AreaBox ? LoanPick::Area : LoanPick::WeekDays;
  LoanPickList list = loanPickList(pick, index != AgentBox);
  sel_->setPickMode(index == AgentBox);
  showPickList(*sel_, *txt_[index], list);
  listRows_ = std::move(list.rows);
  loanListShown_ = false;
}

void frmLoanReceipt_Cre::ShowAgentPickList() { showHeaderList(AgentBox); }
void frmLoanReceipt_Cre::ShowAreaPickList() { showHeaderList(AreaBox); }
void frmLoanReceipt_Cre::ShowWeekDays() { showHeaderList(DayBox); }

void frmLoanReceipt_Cre::onTxtKeyDown(int index, int& keyCode, int shift) {
  try {
    if (index == AgentBox && keyCode == AltC && shift == vorn::AltMask) {
      keyCode = 0;
      hideList();
      OpenLedgerEntry(AgentGroup);
      return;
    }
    if (sel_->isVisible()) {
      sel_->PassKey(keyCode);
      return;
    }
    if ((index == AgentBox || index == DayBox || index == AreaBox) && opensPickList(keyCode, shift, txt_[index]->text())) {
      keyCode = 0;
      if (index == AgentBox)
        ShowAgentPickList();
      else if (index == AreaBox)
        ShowAreaPickList();
      else
        ShowWeekDays();
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Txt_KeyDown"));
  }
}

void frmLoanReceipt_Cre::onTxtGotFocus(int index) {
  if (index != AgentBox || gNewMasterName.isEmpty()) return;
  vorn::Txt& agent = *txt_[AgentBox];
  agent.setText(gNewMasterName);
  agent.setOldText(clsUtility::KeyText(gNewMasterName));
  agent.setTag(QString::number(gNewMasterSno));
  agentSno_ = gNewMasterSno;
  gNewMasterSno = 0;
  gNewMasterName.clear();
}

void frmLoanReceipt_Cre::onEntryDone(int index, bool& valid) {
  vorn::Txt& box = *txt_[index];
  const QString key = clsUtility::KeyText(box.text());
  const bool changed = key != box.OldText();
  switch (index) {
    case DateBox:
      if (!CheckHeaderField(DateBox)) valid = false;
      return;
    case AgentBox: {
      if (!CheckHeaderField(AgentBox)) {
        valid = false;
        return;
      }
      if (!changed || key.isEmpty()) return;
      // A text that chooses no agent of the list is not taken.
      const QString ledger = sel_->isVisible() ? sel_->ColValue(1) : QString();
      if (ledger.toInt() == 0) {
        valid = false;
        return;
      }
      agentSno_ = ledger.toInt();
      box.setTag(ledger);
      box.setOldText(key);
      return;
    }
    case AreaBox:
      if (changed) {
        areaSno_ = key.isEmpty() || !sel_->isVisible() ? 0 : sel_->ColValue(1).toInt();
        // A text that chooses no area of the list is not taken for "every area".
        if (!key.isEmpty() && areaSno_ == 0) {
          clsUtility::ShowMessage(QStringLiteral("No such Area.."), 1);
          valid = false;
          return;
        }
        box.setTag(areaSno_ == 0 ? QString() : QString::number(areaSno_));
        box.setOldText(key);
        reloadPending_ = true;
      }
      if (txt_[FedInBox]->text() == AutoLoad && reloadPending_) {
        hideList();
        LoadPartyAll(areaSno_);
        reloadPending_ = false;
      }
      return;
    case TypeBox:
    case SortByBox:
      if (!changed) return;
      box.setOldText(key);
      reloadPending_ = true;
      return;
    case DayBox:
      if (!changed) return;
      gathDay_ = key.isEmpty() || !sel_->isVisible() ? 0 : sel_->ColValue(1).toInt();
      box.setTag(QString::number(gathDay_));
      box.setOldText(key);
      reloadPending_ = true;
      return;
    case ExcessBox:
      txt_[TotalAmtBox]->setText((basekit::numericMoney(box.text()) + basekit::numericMoney(ed_->FooterText(Total))).toText2());
      return;
    default:
      return;
  }
}

void frmLoanReceipt_Cre::onValidate(int index, bool& cancel) {
  if ((index == DateBox || index == AgentBox) && !CheckHeaderField(index)) cancel = true;
}

void frmLoanReceipt_Cre::onScreenKey(int& keyCode, int shift) {
  // F7 is the grid's, and F10 too while the grid has the focus.
  if (keyCode == F7 || (keyCode == F10 && ed_->Editor()->hasFocus())) return;
  screenKeyDown(this, keyCode, shift);
}

// ----- the grid -----

void frmLoanReceipt_Cre::Ed_CheckValid(bool& valid) {
  const int row = ed_->Row();
  try {
    switch (ed_->Col()) {
      case Serial:
        checkSerial(row, valid);
        return;
      case PartyId:
        checkPartyId(row, valid);
        return;
      case PartyName:
        checkPartyName(row, valid);
        return;
      case Amount:
        checkAmount(row, valid);
        return;
      case Default:
        checkDefault(row);
        return;
      case AddLess:
        checkAddLess(row, valid);
        return;
      default:
        return;
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Ed_CheckValid"));
    const int col = ed_->Col();
    if (col == Serial || col == PartyId) valid = false;
    if (isAmountColumn(col)) {
      // An amount beyond what money holds never stays in a cell.
      ed_->setTextMatrix(row, col, QString());
      ed_->setEditText(QString());
      valid = false;
    }
  }
}

void frmLoanReceipt_Cre::checkSerial(int row, bool& valid) {
  const QString typed = ed_->TextMatrix(row, Serial);
  const QString key = clsUtility::KeyText(typed);
  if (key != ed_->TextMatrix(row, SerialKey)) {
    if (key.isEmpty()) return;
    if (!LoadPartyLoan(row, FindLoanSno(typed.trimmed(), 1))) {
      valid = false;
      return;
    }
    ed_->setCol(TypeLetter);
    CalcTotals();
    return;
  }
  if (!typed.trimmed().isEmpty()) {
    ed_->setTextMatrix(row, PartyId, ed_->TextMatrix(row, LoanPartyId));
    ed_->setTextMatrix(row, PartyName, ed_->TextMatrix(row, LoanPartyName));
    ed_->setCol(TypeLetter);
    return;
  }
  if (!shown(PartyId) && !shown(PartyName)) {
    txt_[ExcessBox]->setFocus();
    valid = false;
  }
}

void frmLoanReceipt_Cre::checkPartyId(int row, bool& valid) {
  const QString typed = ed_->TextMatrix(row, PartyId);
  const QString key = clsUtility::KeyText(typed);
  if (key != ed_->TextMatrix(row, PartyIdKey) || forcePartyLookup_) {
    forcePartyLookup_ = false;
    if (key.isEmpty()) return;
    if (!LoadPartyLoan(row, FindLoanSno(key, 0))) {
      valid = false;
      return;
    }
    ed_->setCol(TypeLetter);
    CalcTotals();
    return;
  }
  if (!typed.trimmed().isEmpty()) {
    ed_->setTextMatrix(row, Serial, ed_->TextMatrix(row, LoanSerial));
    ed_->setTextMatrix(row, PartyName, ed_->TextMatrix(row, LoanPartyName));
    ed_->setCol(TypeLetter);
    return;
  }
  if (!shown(PartyName)) {
    txt_[ExcessBox]->setFocus();
    valid = false;
  }
}

void frmLoanReceipt_Cre::checkPartyName(int row, bool& valid) {
  if (ed_->EditText().isEmpty()) {
    // An empty name ends the rows.
    if (row != 1) txt_[ExcessBox]->setFocus();
    valid = false;
    return;
  }
  const int current = sel_->currentRow();
  const bool chosen = loanListShown_ && sel_->isVisible() && listRows_ && current >= 0;
  // A name that chooses no loan of the list is never taken as one; the row's own loan stays.
  if (!chosen && (rows_->loanOf(row) == 0 || clsUtility::KeyText(ed_->EditText()) !=
                                                 clsUtility::KeyText(ed_->TextMatrix(row, LoanPartyName)))) {
    clsUtility::ShowMessage(QStringLiteral("No such Party.."), 1);
    valid = false;
    return;
  }
  if (chosen) {
    listRows_->setAbsolutePosition(current + 1);
    const LoanFigures loan = LoanFigures::fromRow(*listRows_);
    if (loan.loanSno != rows_->loanOf(row)) {
      if (IsLoanEntered(row, loan.loanSno)) {
        hideList();
        valid = false;
        return;
      }
      if (loan.loanDate > receiptDate()) {
        clsUtility::ShowMessage(QStringLiteral("Below Than Loan Date.."), 1);
        ClearLoanRow(row);
        valid = false;
        return;
      }
      const auto held = storedAmounts_.find(loan.loanSno);
      rows_->writeLoan(row, loan, held == storedAmounts_.end() ? core::Money() : held->second);
      showPrintFont(row);
      ed_->setCol(PrintName);
      CalcTotals();
      return;
    }
  }
  if (!ed_->EditText().trimmed().isEmpty()) {
    ed_->setTextMatrix(row, Serial, ed_->TextMatrix(row, LoanSerial));
    ed_->setTextMatrix(row, PartyId, ed_->TextMatrix(row, LoanPartyId));
  }
}

void frmLoanReceipt_Cre::checkAmount(int row, bool& valid) {
  // Typed or pasted alike: digit groups ("1,500") are read, anything else is refused.
  QString typed = vorn::pastedNumber(ed_->EditText());
  if (!readsAsNumber(typed)) {
    clsUtility::ShowMessage(QStringLiteral("Enter Valid Amount.."), 1);
    ed_->setEditText(QString());
    valid = false;
    return;
  }
  core::Money amount = basekit::numericMoney(typed);
  if (amount.isNegative()) {
    amount = amount.abs();
    typed = amount.toShortText();
    ed_->setEditText(typed);
    ed_->setTextMatrix(row, Amount, typed);
  }
  if (amount != rows_->value(row, LastAmount)) {
    if (rows_->value(row, Balance) < amount) {
      clsUtility::ShowMessage(QStringLiteral("Amount exceed than balance.."), 1);
      ed_->setEditText(QString());
      valid = false;
      return;
    }
    ed_->setTextMatrix(row, Amount, amount.toText2());
    ed_->setTextMatrix(row, LastAmount, amount.toShortText());
    CalcTotals();
  }
  ed_->setEditText(amount.toText2());
}

void frmLoanReceipt_Cre::checkDefault(int row) {
  const core::Money amount = rows_->value(row, Default);
  if (amount != rows_->value(row, LastDefault)) {
    ed_->setTextMatrix(row, Default, amount.toText2());
    ed_->setTextMatrix(row, LastDefault, amount.toShortText());
    CalcTotals();
  }
  ed_->setEditText(amount.toText2());
}

void frmLoanReceipt_Cre::checkAddLess(int row, bool& valid) {
  const core::Money amount = rows_->value(row, AddLess);
  if (amount != rows_->value(row, LastAddLess)) {
    if ((rows_->value(row, Amount) + rows_->value(row, Default) + amount).isNegative()) {
      clsUtility::ShowMessage(QStringLiteral("Less Amount Exceed.."), 1);
      ed_->setTextMatrix(row, AddLess, QString());
      ed_->setTextMatrix(row, LastAddLess, QString());
      ed_->setEditText(QString());
      valid = false;
      return;
    }
    ed_->setTextMatrix(row, AddLess, amount.toText2());
    ed_->setTextMatrix(row, LastAddLess, amount.toShortText());
    CalcTotals();
  }
  ed_->setEditText(amount.toText2());
}

void frmLoanReceipt_Cre::Ed_EnterCell() {
  try {
    if (ed_->Col() == Amount) {
      if (!ed_->TextMatrix(ed_->Row(), LoanSno).isEmpty()) ShowPartyDetails(ed_->Row());
    } else {
      frPartyDetails_->hide();
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Ed_EnterCell"));
  }
}

void frmLoanReceipt_Cre::Ed_LeaveCell() {
  hideList();
  const int col = ed_->Col();
  const int row = ed_->Row();
  if (!isAmountColumn(col) || row < 1 || row >= ed_->Rows()) return;
  const core::Money amount = rows_->value(row, col);
  if (amount == rows_->value(row, rememberedOf(col))) return;
  ed_->setTextMatrix(row, col, amount.toText2());
  ed_->setTextMatrix(row, rememberedOf(col), amount.toShortText());
  CalcTotals();
}

void frmLoanReceipt_Cre::Ed_RowCheck(bool& cancel) {
  if (rows_->holdsLoan(ed_->Row())) return;
  clsUtility::ShowMessage(QStringLiteral("Invalid Party Details.."), 1);
  cancel = true;
}

void frmLoanReceipt_Cre::Msf_KeyCode(int& keyCode, int& shift) {
  try {
    if (sel_->isVisible()) sel_->PassKey(keyCode);
    const int col = ed_->Col();
    if (col == PartyName) {
      if (!sel_->isVisible() && keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace && keyCode != 0 &&
          vorn::typesPlainly(keyCode, shift) && keyCode != vorn::KeyCode::Tab && (keyCode < vorn::KeyCode::PgUp || keyCode > vorn::KeyCode::Down) &&
          (keyCode < vorn::KeyCode::F1 || keyCode > vorn::KeyCode::F12))
        ShowLoanPickList();
      if (keyCode == AltC && shift == vorn::AltMask) {
        keyCode = 0;
        hideList();
        frmLoanPayment_Cre::open(0, 1);
        return;
      }
    }
    if (col == PartyId && keyCode == vorn::KeyCode::Enter && shift == vorn::CtrlMask) {
      forcePartyLookup_ = true;
      shift = 0;
    }
    if (keyCode == F7) {
      keyCode = 0;
      const int loan = rows_->loanOf(ed_->Row());
      if (loan != 0) ShowLoanSummary(loan, receiptDate());
    } else if (keyCode == F10) {
      keyCode = 0;
      frmShowPhoto::ShowPhoto(ed_->TextMatrix(ed_->Row(), PhotoFile), objectName());
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Msf_KeyCode"));
  }
}

void frmLoanReceipt_Cre::onGridGotFocus() {
  if (ed_->Col() != PartyName || gNewMasterName.isEmpty()) return;
  const QString name = gNewMasterName;
  gNewMasterName.clear();
  ed_->setTextMatrix(ed_->Row(), PartyName, name);
  ed_->setEditText(name);
  ShowLoanPickList();
}

void frmLoanReceipt_Cre::ShowLoanPickList() {
  listRows_ = clsLoanLedger().SelectionListLive(gCnnStr, 0, 0, loanType_, gathDay_, areaSno_, gBranch->BranchSno(), receiptDate(), alterSno_);
  sel_->setPickMode(false);
  sel_->setTarget(ed_->Editor());
  sel_->setTitle(QString());
  sel_->setRowSource(listRows_.get());
  sel_->setColumnCount(2);
  sel_->setColumn(0, QStringLiteral("Party Name"), 3000, 0);
  sel_->setColumn(1, QStringLiteral("Serial"), 900, 0);
  const QPoint under = ed_->Editor()->mapTo(this, QPoint(0, ed_->Editor()->height() + 1));
  sel_->setGeometry(under.x(), under.y(), 420, 180);
  sel_->show();
  sel_->raise();
  sel_->Refresh();
  loanListShown_ = true;
}

int frmLoanReceipt_Cre::FindPartySno(const QString& key) {
  return clsPartyMaster().GetPartySno(gCnnStr, key, PartyFindUsingEnum::ePartyId, gBranch->BranchSno());
}

int frmLoanReceipt_Cre::FindLoanSno(const QString& typed, int mode) {
  if (mode == 1) return clsLoanLedger().GetLoanSno(gCnnStr, typed, gBranch->BranchSno());
  if (mode != 0) return 0;
  const int party = FindPartySno(typed);
  if (party == 0) return 0;
  frmPartyLoanList picker;
  return picker.GetPartyLoanSno(party, receiptDate(), alterSno_);
}

void frmLoanReceipt_Cre::loanNotFound() {
  const int row = ed_->Row();
  if (ed_->Col() == PartyId) {
    const QString previous = ed_->TextMatrix(row, LoanPartyId);
    ed_->setTextMatrix(row, PartyId, previous);
    ed_->setEditText(previous);
    clsUtility::ShowMessage(QStringLiteral("Invalid Party ID.."), 1);
  } else if (ed_->Col() == Serial) {
    clsUtility::ShowMessage(QStringLiteral("Invalid Loan No.."), 1);
  }
}

bool frmLoanReceipt_Cre::IsLoanEntered(int row, int loanSno) {
  if (rows_->IsLoanEntered(row, loanSno) != ReceiptRows::Entered::Earlier) return false;
  ed_->setEditText(QString());
  clsUtility::ShowMessage(QStringLiteral("Loan Already Entered.."), 1);
  return true;
}

void frmLoanReceipt_Cre::ClearLoanRow(int row) {
  ed_->setEditText(QString());
  rows_->ClearLoanRow(row);
}

void frmLoanReceipt_Cre::showPrintFont(int row) {
  ed_->setRow(row);
  ed_->setCol(PrintName);
  ed_->setCellFontName(gGenSetup->RegionalFont());
}

bool frmLoanReceipt_Cre::LoadPartyLoan(int row, int loanSno) {
  if (loanSno == 0) {
    loanNotFound();
    return false;
  }
  setMousePointer(99);
  if (IsLoanEntered(row, loanSno)) {
    setMousePointer(0);
    return false;
  }
  // IsLoanEntered may have removed a later row; this row keeps its number.
  const auto found = clsLoanLedger().GetPartyLoanList1(gCnnStr, loanSno, 0, loanType_, gathDay_, areaSno_,
                                                       gBranch->BranchSno(), receiptDate(), alterSno_);
  if (!found) throw std::runtime_error(QStringLiteral("GetPartyLoanList1 gave no rows").toStdString());
  if (found->RecordCount() == 0) {
    setMousePointer(0);
    loanNotFound();
    return false;
  }
  found->MoveFirst();
  const LoanFigures loan = LoanFigures::fromRow(*found);
  if (loan.loanDate > receiptDate()) {
    clsUtility::ShowMessage(QStringLiteral("Below Than Loan Date.."), 1);
    ClearLoanRow(row);
    setMousePointer(0);
    return false;
  }
  rows_->writeLoan(row, loan);
  showPrintFont(row);
  setMousePointer(0);
  return true;
}

bool frmLoanReceipt_Cre::LoadPartyAll(int areaSno) {
  setMousePointer(99);
  ed_->setVisible(false);
  int loaded = 0;
  try {
    auto loans = clsLoanLedger().NonPaidList(gCnnStr, receiptDate(), static_cast<LoanTypeEnum>(loanType_), gathDay_, areaSno,
                                             gBranch->BranchSno(), StatusEnum::eLive);
    if (loans) {
      loans->setSort(txt_[SortByBox]->text() == QStringLiteral("Party ID") ? QStringLiteral("Party_Id")
                                                                             : QStringLiteral("Area_Slno,Party_IndexPos,Loan_Date,Loan_Serial"));
      loaded = rows_->writeAll(*loans);
      mobileLines_.clear();
      if (shown(PrintName)) {
        for (int row = 1; row <= loaded; ++row)
          if (!clsUtility::IsLatinText(ed_->TextMatrix(row, PrintName))) showPrintFont(row);
      }
    }
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("LoadPartyAll"));
  }
  CalcTotals();
  if (loaded > 0 && !clsSettings::SaveValue(product::name(), Section, QStringLiteral("SortBy"), txt_[SortByBox]->text()))
    clsUtility::ShowMessage(QStringLiteral("Can't Save Registry.."), 1);
  ed_->setRow(1);
  ed_->setVisible(true);
  setMousePointer(0);
  return loaded > 0;
}

void frmLoanReceipt_Cre::ShowPartyDetails(int row) {
  const DuesPanel panel = rows_->duesPanel(row, receiptDate());
  frPartyDetails_->show();
  const QString* const texts[DuesCount] = {&panel.loanTotal, &panel.received, &panel.balance, &panel.dueStarts,
                                           &panel.totalDues, &panel.paid,     &panel.pending, &panel.dueAmt};
  for (int i = 0; i < DuesCount; ++i) lbDues_[i]->setText(*texts[i]);
  QPalette palette = lbDues_[BalanceDue]->palette();
  palette.setColor(QPalette::WindowText, basekit::colorFromValue(panel.balanceColor));
  lbDues_[BalanceDue]->setPalette(palette);
}

void frmLoanReceipt_Cre::CalcTotals() {
  const Totals totals = rows_->CalcTotals(txt_[ExcessBox]->text());
  ed_->setFooterText(Amount, totals.amount);
  ed_->setFooterText(Default, totals.defaults);
  ed_->setFooterText(AddLess, totals.addLess);
  ed_->setFooterText(Total, totals.total);
  txt_[TotalAmtBox]->setText(totals.totalAmt);
  ShowRowCount(totals.rowCount);
}

void frmLoanReceipt_Cre::ShowRowCount(const QString& text) {
  ed_->setFooterText(PartyName, text);
  ed_->setFooterText(PrintName, text);
}

// ----- the mobile collection file -----

void frmLoanReceipt_Cre::CmdBrowse_Click() {
  try {
    const QString chosen = chooseMobileFile();
    if (chosen.isEmpty()) {
      txt_[FedInBox]->setFocus();
      return;
    }
    importMobileFile(chosen);
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("CmdBrowse"));
  }
}

QString frmLoanReceipt_Cre::chooseMobileFile() {
  basekit::FileOpenRequest request;
  request.owner = this;
  request.filters = QStringLiteral("Mobile Data (*.csv)");
  return basekit::PromptService::current().openFile(request);
}

void frmLoanReceipt_Cre::importMobileFile(const QString& chosenPath) {
  lbPath_->setText(ShortPathName(chosenPath));
  if (lbPath_->text().isEmpty()) {
    clsUtility::ShowMessage(QStringLiteral("Select valid file.."), 1);
    cmdBrowse_->setFocus();
    return;
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (CheckMobileFile(lbPath_->text())) {
    txt_[ExcessBox]->setFocus();
  } else {
    lbPath_->clear();
    cmdBrowse_->setFocus();
  }
}

bool frmLoanReceipt_Cre::CheckMobileFile(const QString& path) {
  setMousePointer(99);
  const auto refuse = [](const char* text) {
    setMousePointer(0);
    clsUtility::ShowMessage(QString::fromLatin1(text), 1);
    return false;
  };
  const QFileInfo info(path);
  if (!info.isFile()) return refuse("Invalid File path..");
  if (info.fileName() != MobileCollectionFile::FileName) return refuse("Invalid File Name..");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    setMousePointer(0);
    showBox(file.errorString(), product::name(), basekit::BoxIcon::Critical);
    return false;
  }
  MobileFileContent content = MobileCollectionFile::read(file.readAll());
  if (content.databaseName.isEmpty()) return refuse("Invalid DataBase Name..");
  if (content.databaseName.toLower() != gCompany->File().toLower()) return refuse("Company DataBase Not Match..");
  try {
    markStoredLines(content, receiptDate());
  } catch (const std::exception& error) {
    // Without knowing what is stored already nothing is loaded: a save could store it twice.
    setMousePointer(0);
    showBox(QString::fromUtf8(error.what()), QStringLiteral("Error in Load - Party From Mobile"), basekit::BoxIcon::Critical);
    return false;
  }
  LoadMobileRows(content);
  setMousePointer(0);
  return true;
}

void frmLoanReceipt_Cre::LoadMobileRows(const MobileFileContent& content) {
  ed_->setVisible(false);
  mobileLines_.clear();
  MobileImport import;
  MobileLoadHelp help;
  help.closed = [branch = gBranch->BranchSno()](int loanSno) {
    const auto found = clsLoanLedger().LookUpLoans(gCnnStr, {QString::number(loanSno)}, collection::LookUpBy::LoanKey, branch);
    return found && found->size() == 1 && found->front().found() && found->front().balance() <= core::Money();
  };
  help.storedMatches = [alterSno = alterSno_](const std::vector<exchange::CollectionLine>& lines) {
    return exchange::matchingStoredCollections(lines, alterSno);
  };
  help.skipMatches = [](const QStringList& described) {
    setMousePointer(0);
    const bool skip = exchange::skipMatchingLines(described);
    setMousePointer(99);
    return skip;
  };
  try {
    import = loadCollections(*rows_, *cells_, content, receiptDate(), listedLoan(), help);
    mobileLines_ = std::move(import.loadedLines);
  } catch (const std::exception& error) {
    import.lookUpErrors.push_back(QString::fromUtf8(error.what()));
  }
  for (const QString& error : import.lookUpErrors)
    showBox(error, QStringLiteral("Error in Load - Party From Mobile"), basekit::BoxIcon::Critical);
  CalcTotals();
  ed_->setVisible(true);
  exchange::ImportSection summary = import.section(QStringLiteral("Mobile file ") + lbPath_->text(), content.announcedTotal);
  const QString refusal = exchange::storeImportKeys(import.skippedKeys);
  if (!refusal.isEmpty()) summary.notes << QStringLiteral("The lines skipped could not be marked stored: ") + refusal;
  setMousePointer(0);
  exchange::showImportSummary({summary});
}

// ----- checks, save and load -----

void frmLoanReceipt_Cre::runSaveChecks() {
  try {
    if (!CheckHeaderField(DateBox)) {
      txt_[DateBox]->setFocus();
      return;
    }
    if (!CheckHeaderField(AgentBox)) {
      txt_[AgentBox]->setFocus();
      return;
    }
    const SaveCheck check = rows_->checkForSave(receiptDate());
    if (!check.passed) {
      clsUtility::ShowMessage(check.message, 1);
      ed_->setCol(check.col);
      ed_->setRow(check.row);
      ed_->setFocus();
      return;
    }
    if (!check.hasAmounts) {
      clsUtility::ShowMessage(QStringLiteral("No Transaction Found.."), 1);
      ed_->setFocus();
      return;
    }
    SaveData();
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("Cmd_Click (Save)"));
  }
}

void frmLoanReceipt_Cre::SaveData() {
  if (!clsUtility::ShowMessage(QString(), 6)) {
    txt_[ExcessBox]->setFocus();
    return;
  }
  try {
    setMousePointer(99);
    ReceiptHeader header;
    header.alterSno = alterSno_;
    header.vchSno = loadedVchSno_;
    header.seriesSno = seriesSno_;
    header.vchNo = txt_[VchNoBox]->text();
    header.date = receiptDate();
    header.agentName = txt_[AgentBox]->text();
    header.agentSno = agentSno_;
    header.areaName = txt_[AreaBox]->text();
    header.areaSno = areaSno_;
    header.excessText = txt_[ExcessBox]->text();
    header.totalAmtText = txt_[TotalAmtBox]->text();
    header.cashLedSno = series_.vchSeries().CashLedSno();
    header.userSno = gUserSno;
    header.defaultLedSno = gLoanSetup->DefaultLedgerSno();
    header.defaultLedName = gLoanSetup->DefaultLedgerName();
    header.addLessLedSno = gLoanSetup->AddLessLedgerSno();
    header.addLessLedName = gLoanSetup->AddLessLedgerName();
    header.excessLedSno = gLoanSetup->ExcessLedgerSno();
    header.excessLedName = gLoanSetup->ExcessLedgerName();
    const auto receipt = rows_->buildReceipt(header);
    receipt->setRowVersions(loadedVersions_);
    QString refusal;
    const int saved = saveWithMobileKeys(*receipt, refusal);
    if (saved == 0) {
      setMousePointer(0);
      clsUtility::ShowMessage(refusal, 8, true, QStringLiteral("Can't Save.."));
      reReadBalances();
      return;
    }
    if (alterSno_ != 0) {
      setMousePointer(0);
      gReloadLists = true;
      closeScreen(this);
      return;
    }
    tellStoredVchNo(saved);
    gCompany->setlEntry(receiptDate());
    ClearEditGrid(*ed_);
    // The next receipt's rows start at the first cell, not where this one's were left.
    ed_->setCol(Serial);
    ClearHeader();
    frPartyDetails_->hide();
    ShowVchNo();
    if (txt_[VchNoBox]->isVisible() && !txt_[VchNoBox]->Locked()) {
      txt_[VchNoBox]->clear();
      txt_[VchNoBox]->setFocus();
    } else {
      txt_[AgentBox]->setFocus();
    }
    setMousePointer(0);
  } catch (const std::exception& error) {
    logError(error, QStringLiteral("SaveData"));
  }
}

// The receipt takes the number its voucher received, which another desk's receipt may have
// taken from the box meanwhile. A failed read leaves the receipt stored as it is.
void frmLoanReceipt_Cre::tellStoredVchNo(int masSno) {
  if (!txt_[VchNoBox]->isVisible()) return;
  clsLoanReceipt stored;
  try {
    stored.Load(gCnnStr, masSno);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("SaveData"), false);
    return;
  }
  tellStoredNumber(QStringLiteral("Vch No"), txt_[VchNoBox]->text(), stored.VchNo());
}

int frmLoanReceipt_Cre::saveWithMobileKeys(clsLoanReceipt& built, QString& refusal) {
  QSet<int> held;
  for (int row = 1; row < ed_->Rows(); ++row) held.insert(rows_->loanOf(row));
  std::vector<exchange::ImportKey> keys;
  for (const MobileLine& line : mobileLines_) {
    if (!held.contains(line.loanSno)) continue;
    keys.push_back(line.key);
    keys.back().date = receiptDate();
  }
  db::TransactionScope scope(gCnnStr);
  const int saved = built.Save(gCnnStr, alterSno_);
  if (saved == 0) {
    refusal = built.SQLError();
    return 0;
  }
  for (exchange::ImportKey& key : keys) key.masSno = saved;
  refusal = exchange::storeImportKeys(keys);
  if (refusal.isEmpty() && !scope.commit())
    refusal = scope.firstError() ? scope.firstError()->message() : QStringLiteral("The receipt was not stored..");
  return refusal.isEmpty() ? saved : 0;
}

void frmLoanReceipt_Cre::reReadBalances() {
  rows_->refreshBalances(listedLoan());
}

std::function<std::optional<LoanFigures>(int loanSno)> frmLoanReceipt_Cre::listedLoan() const {
  return [loans = std::make_shared<clsLoanLedger>(), date = receiptDate(), branch = gBranch->BranchSno(),
          alterSno = alterSno_](int loanSno) -> std::optional<LoanFigures> {
    const auto found = loans->GetPartyLoanList(gCnnStr, loanSno, 0, 0, 0, 0, branch, date, alterSno);
    if (!found) throw db::DbError(loans->SQLError());
    if (found->RecordCount() == 0) return std::nullopt;
    found->MoveFirst();
    return LoanFigures::fromRow(*found);
  };
}

void frmLoanReceipt_Cre::ClearHeader() {
  for (int index : {AgentBox, AreaBox}) {
    txt_[index]->clear();
    txt_[index]->setOldText(QString());
    txt_[index]->setTag(QString());
  }
  agentSno_ = 0;
  areaSno_ = 0;
  txt_[ExcessBox]->clear();
  txt_[TotalAmtBox]->clear();
  lbPath_->clear();
  mobileLines_.clear();
}

void frmLoanReceipt_Cre::LoadData() {
  setMousePointer(99);
  try {
    clsLoanReceipt receipt;
    receipt.Load(gCnnStr, alterSno_);
    if (receipt.Sno() == 0) {
      setMousePointer(0);
      clsUtility::ShowMessage(QStringLiteral("No Receipt Found.."), 1);
      alterSno_ = 0;
      closeScreen(this);
      return;
    }
    loadedVchSno_ = receipt.VchSno();
    loadedVersions_ = receipt.RowVersions();
    loaded_ = {receipt.VchNo(), receipt.SeriesSno(), receipt.RcptDate()};
    seriesSno_ = receipt.SeriesSno();
    txt_[VchNoBox]->setText(receipt.VchNo());
    txt_[DateBox]->setText(clsUtility::DateToText(receipt.RcptDate()));
    txt_[AgentBox]->setText(receipt.AgentName());
    txt_[AgentBox]->setOldText(clsUtility::KeyText(receipt.AgentName()));
    agentSno_ = receipt.AgentSno();
    txt_[AgentBox]->setTag(QString::number(agentSno_));
    txt_[AreaBox]->setText(receipt.AreaName());
    txt_[AreaBox]->setOldText(clsUtility::KeyText(receipt.AreaName()));
    areaSno_ = receipt.AreaSno();
    txt_[ExcessBox]->setText(receipt.ExcessAmt().toText2());
    const auto lines = receipt.ReceiptDetails();
    ed_->setVisible(false);
    ed_->setRows(std::max(lines->Count(), 1) + 1);
    storedAmounts_.clear();
    int row = 1;
    for (const auto& line : *lines) {
      if (shown(PrintName)) showPrintFont(row);
      rows_->writeStoredLine(row++, *line);
      storedAmounts_[line->LoanLedger()->Sno()] += line->Amount();
    }
    ed_->setRow(1);
    ed_->setCol(Serial);
    ed_->setVisible(true);
    CalcTotals();
    ShowVchNo();
  } catch (const std::exception& error) {
    // A receipt that could not be read whole is not left open for alteration.
    logError(error, QStringLiteral("LoadData"));
    alterSno_ = 0;
    closeScreen(this);
  }
  setMousePointer(0);
}
