/*
 * Runs the exchange with a handheld machine through handlink::clsMain: checking the link, changing
 * settings, listing its data and the full process. StartProcess goes from connection and company
 * check through import, erase and export to shutdown, in that order, so that records are stored
 * before they are erased and the machine stays on until the last step. Work with the machine
 * happens under a Transfer, and the key and close handlers ask transferRunning() so that the
 * screen is not left in the middle. The label lb5_ is shared state as well as display: steps write
 * their status there and StartProcess reads it back for its closing texts.
 */
#include "frmLoanImpExpMachine.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include "CmdButton.h"
#include "Sel.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsMain.h"
#include "clsUtility.h"
#include "color_value.h"
#include "date_value.h"
#include "handheld_listing.h"
#include "handheld_texts.h"
#include "HandlinkError.h"
#include "key_codes.h"
#include "key_router.h"
#include "loans/entry_screen_helpers.h"
#include "import_summary.h"
#include "machine_import.h"
#include "message_service.h"
#include "shell/busy_pointer.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/screen_host.h"
#include "twips_geometry.h"

namespace {

const QString ScreenName = QStringLiteral("frmLoanImpExpMachine");
// The values hold red in the lowest byte and blue in the highest, the reverse of the usual RRGGBB
// order: 0xC00000 is a blue and 0x0000C0 a red.
constexpr quint32 Blue = 0xC00000;
constexpr quint32 Green = 0x8000;
constexpr quint32 DarkRed = 128;
constexpr quint32 Red = 0x0000C0;
constexpr quint32 Brown = 0x004080;
constexpr int CtrlAltMask = vorn::CtrlMask | vorn::AltMask;

// A function-local static is built at its first use, so it does not depend on the start-up order
// of other files. It stays empty until setMachineFactory fills it.
frmLoanImpExpMachine::MachineFactory& machineFactory() {
  static frmLoanImpExpMachine::MachineFactory factory;
  return factory;
}

// Sets both text roles, because which one a widget paints with depends on its kind: WindowText for
// labels, ButtonText for push buttons.
void setTextColour(QWidget* widget, quint32 value) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, basekit::colorFromValue(value));
  palette.setColor(QPalette::ButtonText, basekit::colorFromValue(value));
  widget->setPalette(palette);
}

// Qt treats "&" in a label as a shortcut only when the label has a buddy, which then gets the
// focus. Captions such as "&Date" therefore need one, while "Size" and "Type" do without.
QLabel* labelAt(QWidget* parent, const QString& text, int left, int top, int width, QWidget* buddy = nullptr) {
  auto* label = new QLabel(text, parent);
  vorn::setGeometryTwips(label, left, top, width, 300);
  if (buddy) label->setBuddy(buddy);
  return label;
}

}  // namespace

// While a transfer runs: the busy pointer, the buttons and frames disabled, Esc and close
// ignored. Every way out puts them back, and the focus where it was.
class frmLoanImpExpMachine::Transfer {
 public:
  // The focus is noted in the initializer list, before enable(false) can take it away. Transfers
  // nest: StartProcess raises the depth from 0 to 1, CheckConnection inside it from 1 to 2 and
  // back, and the widgets are touched only on the steps from 0 to 1 and from 1 to 0.
  explicit Transfer(frmLoanImpExpMachine& screen) : screen_(screen), focus_(QApplication::focusWidget()) {
    if (screen_.transferDepth_++ > 0) return;
    enable(false);
    setMousePointer(99);
  }
  ~Transfer() {
    if (--screen_.transferDepth_ > 0) return;
    enable(true);
    // Comes after enable(true), since a disabled widget cannot take the focus. The widget may also
    // have been destroyed, hidden or disabled during the transfer, and then the focus stays where
    // it is.
    if (focus_ && focus_->isVisible() && focus_->isEnabled()) focus_->setFocus(Qt::OtherFocusReason);
    setMousePointer(0);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

 private:
  // Disabling a frame disables its children, so the buttons and fields inside the three frames
  // need no entry. The check button, the erase box and the start button sit on the screen itself
  // and have to be listed; a new control placed there needs adding too.
  void enable(bool on) {
    for (QWidget* widget : std::initializer_list<QWidget*>{screen_.cmdChk_, screen_.frAdvance_, screen_.frImport_,
                                                           screen_.frExport_, screen_.chkEraseTrans_,
                                                           screen_.cmdStart_})
      widget->setEnabled(on);
  }
  frmLoanImpExpMachine& screen_;
  QPointer<QWidget> focus_;
};

// The constructor asks for the factory once, so setting it affects screens created afterwards and
// leaves the machine of an existing screen alone.
void frmLoanImpExpMachine::setMachineFactory(MachineFactory factory) { machineFactory() = std::move(factory); }

// The order counts: buildUi creates selection_ and the labels, which the default date and the
// machine's signals need.
frmLoanImpExpMachine::frmLoanImpExpMachine(QWidget* parent) : QWidget(parent) {
  setObjectName(ScreenName);
  setWindowFlag(Qt::FramelessWindowHint);
  buildUi();
  clsUtility::SetupForm(this, false);
  selection_->SetDefaultDate();
  // The pointer is shared, so a factory may keep its machine alive beyond this screen.
  mMain_ = machineFactory() ? machineFactory()() : std::make_shared<handlink::clsMain>();
  // The machine's progress texts land on the same label as the screen's own results, and the later
  // text replaces the earlier.
  connect(mMain_.get(), &handlink::clsMain::Raise, this, [this](QString& status) { setStatus(status); });
  connect(mMain_.get(), &handlink::clsMain::Completed, this,
          [this](float& percent) { lb8_->setText(exchange::percentText(percent)); });
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
}

// Qt would drop the connections by itself only in the base class destructor, after this class's
// members are gone. Cutting them here keeps a late signal from running a handler on a
// half-destroyed screen.
frmLoanImpExpMachine::~frmLoanImpExpMachine() {
  if (mMain_) mMain_->disconnect(this);
}

// Boxes start in blue, meaning not tried yet; the steps turn them green when done, and the
// settings and the erase turn theirs dark red on failure.
QCheckBox* frmLoanImpExpMachine::addCheck(QWidget* frame, const QString& name, const QString& caption, bool ticked,
                                          int left, int top, int width) {
  auto* box = new QCheckBox(caption, frame);
  box->setObjectName(name);
  box->setChecked(ticked);
  vorn::setGeometryTwips(box, left, top, width, 300);
  setTextColour(box, Blue);
  return box;
}

// Creates the whole layout and wires the buttons. The four selection fields, their day frame and
// sel_ have to exist before SelectionFrame is given their pointers.
void frmLoanImpExpMachine::buildUi() {
  QFont font(QStringLiteral("Arial"), 9);
  setFont(font);

  lb0_ = new QLabel(QStringLiteral("Not Connected"), this);
  lb0_->setObjectName(QStringLiteral("lb0"));
  lb0_->setAlignment(Qt::AlignCenter);
  lb0_->setFrameShape(QFrame::Box);
  QFont bold = font;
  bold.setBold(true);
  lb0_->setFont(bold);
  setTextColour(lb0_, Red);
  vorn::setGeometryTwips(lb0_, 120, 135, 4800, 375);
  cmdChk_ = new vorn::CmdButton(QStringLiteral("&Check Connection"), this);
  cmdChk_->setObjectName(QStringLiteral("cmdChk"));
  vorn::setGeometryTwips(cmdChk_, 5160, 90, 2400, 465);

  frAdvance_ = new QGroupBox(QStringLiteral("Advance &Setting"), this);
  frAdvance_->setObjectName(QStringLiteral("frAdvance"));
  vorn::setGeometryTwips(frAdvance_, 120, 660, 7440, 3180);
  chkSetDate_ = addCheck(frAdvance_, QStringLiteral("chkSetDate"), QStringLiteral("Set System Date"), false, 240, 360, 3000);
  chkEnableHeader_ =
      addCheck(frAdvance_, QStringLiteral("chkEnableHeader"), QStringLiteral("Enable Header Image"), false, 240, 780, 3000);
  cmdSetImage_ = new vorn::CmdButton(QStringLiteral("Set Image"), frAdvance_);
  cmdSetImage_->setObjectName(QStringLiteral("cmdSetImage"));
  vorn::setGeometryTwips(cmdSetImage_, 5280, 720, 1920, 420);
  chkEnableFooter_ =
      addCheck(frAdvance_, QStringLiteral("chkEnableFooter"), QStringLiteral("Enable Footer Text"), false, 240, 1200, 3000);
  auto* frFooter = new QGroupBox(frAdvance_);
  frFooter->setObjectName(QStringLiteral("frFooter"));
  vorn::setGeometryTwips(frFooter, 240, 1620, 6960, 1380);
  txt_[1] = new vorn::Txt(frFooter);
  txt_[1]->setIndex(1);
  txt_[1]->setMaxLength(32);
  vorn::setGeometryTwips(txt_[1], 840, 180, 5880, 330);
  labelAt(frFooter, QStringLiteral("&Text"), 120, 195, 700, txt_[1]);
  labelAt(frFooter, QStringLiteral("Size"), 120, 720, 700);
  optSmall_ = new QRadioButton(QStringLiteral("Small"), frFooter);
  optSmall_->setObjectName(QStringLiteral("optSmall"));
  optSmall_->setChecked(true);
  vorn::setGeometryTwips(optSmall_, 840, 705, 1200, 300);
  optBig_ = new QRadioButton(QStringLiteral("Big"), frFooter);
  optBig_->setObjectName(QStringLiteral("optBig"));
  vorn::setGeometryTwips(optBig_, 2160, 705, 1200, 300);
  cmdSetFooter_ = new vorn::CmdButton(QStringLiteral("Set Footer"), frFooter);
  cmdSetFooter_->setObjectName(QStringLiteral("cmdSetFooter"));
  vorn::setGeometryTwips(cmdSetFooter_, 4800, 660, 1920, 420);

  frImport_ = new QGroupBox(QStringLiteral("Import"), this);
  frImport_->setObjectName(QStringLiteral("frImport"));
  // The same rectangle as frAdvance_: the two frames share the place, and keyDown shows one while
  // hiding the other.
  vorn::setGeometryTwips(frImport_, 120, 660, 7440, 3180);
  chkImportPymts_ = addCheck(frImport_, QStringLiteral("chkImportPymts"), QStringLiteral("Import Payments"), true, 240, 360, 3300);
  chkImportRcpts_ = addCheck(frImport_, QStringLiteral("chkImportRcpts"), QStringLiteral("Import Receipts"), true, 240, 780, 3300);
  // The erase is a choice of every start, so it stays in sight beside the start button.
  chkEraseTrans_ = addCheck(this, QStringLiteral("chkEraseTrans"), QStringLiteral("Erase Transaction"), true, 240, 6600, 3300);
  chkImportExpns_ = addCheck(frImport_, QStringLiteral("chkImportExpns"), QStringLiteral("Import Expenses"), false, 240, 1620, 3300);
  chkImportComp_ = addCheck(frImport_, QStringLiteral("chkImportComp"), QStringLiteral("Import Compnay"), false, 3840, 360, 3300);
  chkImportUser_ = addCheck(frImport_, QStringLiteral("chkImportUser"), QStringLiteral("Import Users"), false, 3840, 780, 3300);
  chkImportArea_ = addCheck(frImport_, QStringLiteral("chkImportArea"), QStringLiteral("Import Area"), false, 3840, 1200, 3300);
  chkImportParty_ = addCheck(frImport_, QStringLiteral("chkImportParty"), QStringLiteral("Import Party"), false, 3840, 1620, 3300);
  chkImportLoan_ = addCheck(frImport_, QStringLiteral("chkImportLoan"), QStringLiteral("ImportLoans"), false, 3840, 2040, 3300);
  cmdList_ = new vorn::CmdButton(QStringLiteral("&List"), frImport_);
  cmdList_->setObjectName(QStringLiteral("cmdList"));
  vorn::setGeometryTwips(cmdList_, 240, 2580, 1920, 420);
  // Hidden at first, yet its ticks count all the same: StartProcess reads the payment and receipt
  // boxes whether or not the frame is in sight.
  frImport_->hide();

  frExport_ = new QGroupBox(QStringLiteral("&Export"), this);
  frExport_->setObjectName(QStringLiteral("frExport"));
  vorn::setGeometryTwips(frExport_, 120, 3960, 7440, 1980);
  chkExportData_ = addCheck(frExport_, QStringLiteral("chkExportData"), QStringLiteral("Export Data"), true, 240, 300, 3000);
  txt_[2] = new vorn::Txt(frExport_);
  txt_[2]->setFirstText(true);
  vorn::setGeometryTwips(txt_[2], 840, 690, 1440, 330);
  labelAt(frExport_, QStringLiteral("&Date"), 240, 705, 600, txt_[2]);
  txt_[3] = new vorn::Txt(frExport_);
  vorn::setGeometryTwips(txt_[3], 3345, 690, 1560, 330);
  labelAt(frExport_, QStringLiteral("Type"), 2640, 705, 700);
  frColnDay_ = new QWidget(frExport_);
  frColnDay_->setObjectName(QStringLiteral("frColnDay"));
  vorn::setGeometryTwips(frColnDay_, 4560, 1080, 2760, 360);
  txt_[4] = new vorn::Txt(frColnDay_);
  vorn::setGeometryTwips(txt_[4], 1110, 15, 1335, 330);
  labelAt(frColnDay_, QStringLiteral("Coln Day"), 0, 30, 1080);
  txt_[5] = new vorn::Txt(frExport_);
  vorn::setGeometryTwips(txt_[5], 3345, 1500, 3660, 330);
  labelAt(frExport_, QStringLiteral("&Area"), 2640, 1515, 700, txt_[5]);
  for (int i = 2; i <= 5; ++i) txt_[static_cast<std::size_t>(i)]->setIndex(i);

  sel_ = new vorn::Sel(this);
  sel_->hide();
  selection_ = new exchange::SelectionFrame({txt_[2], txt_[3], txt_[4], frColnDay_, txt_[5], sel_},
                                            {{3465, 4125, 1260, 3660}, {5790, 4095, 1005, 1335}}, this);

  lb5_ = new QLabel(this);
  lb5_->setObjectName(QStringLiteral("lb5"));
  lb5_->setAlignment(Qt::AlignCenter);
  QFont italic = font;
  italic.setItalic(true);
  lb5_->setFont(italic);
  setTextColour(lb5_, Green);
  vorn::setGeometryTwips(lb5_, 120, 6060, 5520, 330);
  lb8_ = new QLabel(this);
  lb8_->setObjectName(QStringLiteral("lb8"));
  lb8_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lb8_->setFont(italic);
  setTextColour(lb8_, Brown);
  vorn::setGeometryTwips(lb8_, 5760, 6060, 1800, 330);
  // "Advance &Setting" holds S: the start takes P, so Alt+S never stands for two controls.
  cmdStart_ = new vorn::CmdButton(QStringLiteral("Start &Process"), this);
  cmdStart_->setObjectName(QStringLiteral("cmdStart"));
  cmdStart_->setbackOnBackspace(true);
  vorn::setGeometryTwips(cmdStart_, 5160, 6540, 2400, 495);
  vorn::setScreenSizeTwips(this, 7680, 7200);

  // CheckConnection tells of a failure itself, so this adds a message for success alone.
  connect(cmdChk_, &vorn::CmdButton::ButtonClick, this, [this](int) {
    if (CheckConnection()) clsUtility::ShowMessage(QStringLiteral("Connected Succesfully.."), basekit::KindInformation);
  });
  // clicked comes from the user's action and not from setChecked, so setting a box in code sends
  // nothing to the machine. Unticking this one does nothing either, as a date once set has no off
  // state.
  connect(chkSetDate_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (!ticked) return;
    Transfer transfer(*this);
    bool done = false;
    try {
      done = mMain_->SetDateTime(basekit::asDateValue(QDateTime::currentDateTime()));
    } catch (const handlink::HandlinkError& e) {
      LogError(QString::fromStdString(e.what()), ScreenName, QStringLiteral("SetDateTime"), true);
      // The exception skips applySetting, so the failure colour is set here.
      setTextColour(chkSetDate_, DarkRed);
      return;
    }
    applySetting(chkSetDate_, done, QStringLiteral("Setting Date is Success"));
  });
  // Unlike the date, this setting goes to the machine on ticking and on unticking, with the new
  // state as the value.
  connect(chkEnableHeader_, &QCheckBox::clicked, this, [this](bool ticked) {
    Transfer transfer(*this);
    applySetting(chkEnableHeader_, mMain_->SetHeaderImageEnable(ticked),
                 ticked ? QStringLiteral("Enable Header Image Success") : QStringLiteral("Disable Header Image Success"));
  });
  connect(chkEnableFooter_, &QCheckBox::clicked, this, [this](bool ticked) {
    Transfer transfer(*this);
    applySetting(chkEnableFooter_, mMain_->SetFooterEnable(ticked),
                 ticked ? QStringLiteral("Enable Footer Text Success") : QStringLiteral("Disable Footer Text Success"));
  });
  connect(cmdSetImage_, &vorn::CmdButton::ButtonClick, this, [this](int) { chooseImage(); });
  connect(cmdSetFooter_, &vorn::CmdButton::ButtonClick, this, [this](int) { sendFooter(); });
  connect(cmdList_, &vorn::CmdButton::ButtonClick, this, [this](int) { ImportDataTxt(); });
  connect(cmdStart_, &vorn::CmdButton::ButtonClick, this, [this](int) { StartProcess(); });
}

// The numbers have gaps: 0 is the connection, 5 the status, 8 the percentage, and any other index
// gives null, which a caller has to expect.
QLabel* frmLoanImpExpMachine::lb(int index) const {
  switch (index) {
    case 0: return lb0_;
    case 5: return lb5_;
    case 8: return lb8_;
    default: return nullptr;
  }
}

exchange::HandheldSelection frmLoanImpExpMachine::currentSelection() const {
  return {selection_->AsOn(), selection_->LoanType(), selection_->GathDay(), selection_->AreaSno()};
}

void frmLoanImpExpMachine::setStatus(const QString& text) { lb5_->setText(text); }

// Leaves the tick as the user put it; the colour tells whether the machine took the setting.
void frmLoanImpExpMachine::applySetting(QCheckBox* box, bool done, const QString& success) {
  setStatus(done ? success : mMain_->ErrorInformation());
  setTextColour(box, done ? Green : DarkRed);
}

void frmLoanImpExpMachine::chooseImage() {
  const QString path = basekit::PromptService::current().openFile(
      {this, QStringLiteral("Browse Image for Header..at 384*50 pixels"), QString(),
       QStringLiteral("Pictures (*.bmp *.jpg *.gif *.ico)")});
  // The file is chosen before the Transfer starts, so Cancel leaves nothing to restore and the
  // busy pointer does not stand over the file dialog.
  if (path.isEmpty()) return;
  Transfer transfer(*this);
  try {
    setStatus(mMain_->SetHeaderImage(path) ? QStringLiteral("Success") : mMain_->ErrorInformation());
  } catch (const std::exception& e) {
    // Caught here because this runs from a button's signal, and Qt does not support exceptions
    // passing through its signal delivery.
    LogError(QString::fromStdString(e.what()), ScreenName, QStringLiteral("cmdSetImage"), true);
  }
}

void frmLoanImpExpMachine::sendFooter() {
  // Said where it was typed, before anything goes to the machine.
  if (const QString refusal = exchange::footerRefusal(txt_[1]->text()); !refusal.isEmpty()) {
    clsUtility::ShowMessage(refusal, 1);
    txt_[1]->setFocus();
    return;
  }
  Transfer transfer(*this);
  const bool done = mMain_->SetFooter(txt_[1]->text(), optBig_->isChecked() ? handlink::eBig : handlink::eSmall);
  setStatus(done ? QStringLiteral("Set Footer Success") : mMain_->ErrorInformation());
}

// An exception counts as not connected: it is logged, and the label and the return value come out
// as for a plain refusal. Callers can rely on the label matching the value returned.
bool frmLoanImpExpMachine::CheckConnection() {
  Transfer transfer(*this);
  bool connected = false;
  try {
    connected = mMain_->CheckConnection();
  } catch (const std::exception& e) {
    LogError(QString::fromStdString(e.what()), ScreenName, QStringLiteral("CheckConnection"), true);
  }
  // A refusal that comes without an error text shows no empty message box; the label still
  // changes.
  if (!connected && !mMain_->ErrorInformation().isEmpty())
    clsUtility::ShowMessage(mMain_->ErrorInformation(), basekit::KindInformation);
  lb0_->setText(connected ? QStringLiteral("Connected") : QStringLiteral("Not Connected"));
  setTextColour(lb0_, connected ? 0 : Red);
  return connected;
}

// False covers both a company that could not be read and one that differs, and StartProcess treats
// the two alike as a mismatch. After a true return from ImportCompany the pointer is used at once,
// so that call has to have filled it.
bool frmLoanImpExpMachine::CheckCompany() {
  std::shared_ptr<handlink::clsCompany> company;
  try {
    if (!mMain_->ImportCompany(company)) return false;
  } catch (const std::exception& e) {
    LogError(QString::fromStdString(e.what()), ScreenName, QStringLiteral("CheckCompany"), true);
    return false;
  }
  // The match is made on the database name against the open company's file; the company's display
  // name serves only for the status text.
  if (exchange::companyMatches(company->DBName(), gCompany->File())) return true;
  setStatus(QStringLiteral("Invalid Company..") + company->Name().trimmed());
  return false;
}

void frmLoanImpExpMachine::resetImportColours() {
  for (QCheckBox* box : {chkImportPymts_, chkImportRcpts_, chkEraseTrans_, chkImportExpns_, chkImportComp_,
                         chkImportUser_, chkImportArea_, chkImportParty_, chkImportLoan_})
    setTextColour(box, Blue);
}

// Some answers end the run at once, without the closing message or the shutdown: no connection, No
// to starting, an import that stored nothing, or No to going on with another company's machine.
// Later failures are collected in `problems` instead, so the run still reaches the closing message
// and the shutdown.
void frmLoanImpExpMachine::StartProcess() {
  // Asked before this run's own Transfer exists; asked later, it would see the run itself.
  if (transferRunning()) return;
  Transfer transfer(*this);
  resetImportColours();
  // Filled by ExportData, so without this a run that exports nothing would list the names of the
  // run before.
  exportedNames_.clear();
  if (!CheckConnection()) return;
  if (!clsUtility::ShowMessage(QStringLiteral("Start the Process now..?"), basekit::KindYesNo)) return;
  bool erased = false;
  QString stored;        // what the run stored
  QString closingWord;   // the import's summary
  QStringList problems;  // every step that did not happen, and why
  exchange::NotStored notStored;
  const bool sameCompany = CheckCompany();
  if (sameCompany) {
    ImportResult imported;
    if (!runImports(imported)) return;
    // All three boxes are needed: with Import Receipts unticked, for instance, the receipts were
    // not read in this run, so no erase is tried.
    const bool erasing = chkEraseTrans_->isChecked() && chkImportPymts_->isChecked() && chkImportRcpts_->isChecked();
    // A record that did not read is offered another read before anything may leave the machine:
    // what the first read stored is known by its keys and stored no more.
    QStringList earlierReads;
    // The tests run from left to right, so another read is offered only when an erase is planned
    // and the unstored records are on disk. The loop ends as soon as no further read is wanted.
    while (erasing && imported.keptOnDisk && imported.notStored.readAgainWanted()) {
      // runImports overwrites `imported`, so the summary of the read just made is kept before the
      // next one.
      earlierReads << imported.summary;
      if (!runImports(imported)) return;
    }
    // Three reads with the summaries A, B and C give "A B C", while the closing summary and the
    // list of unstored records come from the last read alone.
    stored = (earlierReads + QStringList{imported.summary}).join(QLatin1Char(' '));
    closingWord = imported.summaryText;
    notStored = imported.notStored;
    // Checked in this order: records missing from the disk are a problem, a No from the user is
    // added to `stored` as a choice and does not count as a problem for the headline, and the
    // erase is tried only when neither applies.
    if (erasing) {
      // Nothing leaves the machine while one of its records is neither stored nor kept on disk,
      // and what is only kept on disk leaves it on the user's word.
      if (!imported.keptOnDisk)
        problems << QStringLiteral("Machine not erased: what was not stored stays on it..");
      else if (!notStored.eraseConfirmed())
        stored += QStringLiteral(" Machine not erased: what was not stored stays on it..");
      else if (!(erased = EraseTransaction()))
        problems << QStringLiteral("Erase failed: ") + mMain_->ErrorInformation();
    }
  } else {
    stored = QStringLiteral("Nothing Stored..");
    clsUtility::ShowMessage(QStringLiteral("Invalid Company Data.."), basekit::KindInformation);
    // With the erase box unticked no question is asked: the run goes on with nothing imported, and
    // the masters are held back further down.
    if (chkEraseTrans_->isChecked()) {
      if (!clsUtility::ShowMessage(QStringLiteral("Do you want continue \r\nwith this company..?"), basekit::KindYesNo,
                                   false))
        return;
      // The erase runs only after a Yes. A No does not end the run; `erased` stays false, which
      // keeps the masters from being sent.
      if (clsUtility::ShowMessage(QStringLiteral("Data will be erased in the\r\nmachine.Are you sure..?"),
                                  basekit::KindYesNo, false) &&
          !(erased = EraseTransaction()))
        problems << QStringLiteral("Erase failed: ") + mMain_->ErrorInformation();
    }
  }
  // A machine still holding another company's transactions keeps its masters, so it fails this
  // company's check again next time instead of passing with them.
  if (!sameCompany && !erased)
    problems << QStringLiteral("Masters not sent: the machine holds another company's data..");
  else if (chkExportData_->isChecked() && !ExportData())
    problems << QStringLiteral("Export failed: ") + lb5_->text();
  // The message reads from the headline through what was stored and what failed to the changed
  // names, then a blank line and the import summary. Empty parts are left out.
  QStringList lines{notStored.closingHeadline(!problems.isEmpty())};
  if (!stored.isEmpty()) lines << stored;
  lines += problems;
  if (!exportedNames_.isEmpty()) lines << exportedNames_;
  if (!closingWord.isEmpty()) lines << QString() << closingWord;
  clsUtility::ShowMessage(lines.join(QStringLiteral("\r\n")), basekit::KindInformation);
  // Comes after the erase and the export, which need the machine running, and after the user has
  // closed the message.
  ShutDownMachine();
  // ShutDownMachine has just written its own text to lb5_, so it is read back and put last. A
  // mismatch without an erase ends as "Nothing Stored.. Masters not sent: the machine holds
  // another company's data.. Shutting Down..".
  setStatus((QStringList{stored} + problems + QStringList{lb5_->text()}).join(QLatin1Char(' ')).trimmed());
}

// Fills `result` only when it returns true; after false the caller has to leave it alone. The
// failing outcomes write their reason to the status line before returning.
bool frmLoanImpExpMachine::runImports(ImportResult& result) {
  exchange::MachineImport import(*mMain_, [this](const QString& text) { setStatus(text); });
  const exchange::MachineImport::Outcome outcome =
      import.run(chkImportPymts_->isChecked(), chkImportRcpts_->isChecked());
  using Outcome = exchange::MachineImport::Outcome;
  switch (outcome) {
    case Outcome::PaymentsReadFailed:
      setStatus(QStringLiteral("Nothing Stored.. Import Payments are failed.."));
      clsUtility::ShowMessage(QStringLiteral("Import Payments are failed.."), basekit::KindInformation);
      return false;
    case Outcome::ReceiptsReadFailed:
      setStatus(QStringLiteral("Nothing Stored.. Import Receipts are failed.."));
      clsUtility::ShowMessage(QStringLiteral("Import Receipts are failed.."), basekit::KindInformation);
      return false;
    // Abandoned and refused imports set the status without a message box here, unlike the two read
    // failures above.
    case Outcome::Abandoned:
      setStatus(QStringLiteral("Import Cancelled.."));
      return false;
    case Outcome::Refused:
      setStatus(QStringLiteral("Nothing Stored.. the import was refused.."));
      return false;
    case Outcome::Stored:
      break;
  }
  // An unticked kind was not asked for, so its box keeps its colour.
  if (chkImportPymts_->isChecked()) setTextColour(chkImportPymts_, Green);
  if (chkImportRcpts_->isChecked()) setTextColour(chkImportRcpts_, Green);
  // The import object ends with this method, so what StartProcess needs later is copied out of it.
  result.keptOnDisk = import.keptOnDisk();
  result.notStored = import.notStored();
  result.summary = import.summary();
  result.summaryText = exchange::importSummaryText(import.sections());
  return true;
}

// A refusal puts the machine's error text on the status line, while an exception goes to LogError.
// Both turn the box dark red and return false, so the caller never takes a failed erase for a done
// one.
bool frmLoanImpExpMachine::EraseTransaction() {
  try {
    if (mMain_->TransactionErase()) {
      setTextColour(chkEraseTrans_, Green);
      return true;
    }
    setStatus(mMain_->ErrorInformation());
  } catch (const std::exception& e) {
    LogError(QString::fromStdString(e.what()), ScreenName, QStringLiteral("EraseTransaction"), true);
  }
  setTextColour(chkEraseTrans_, DarkRed);
  return false;
}

// Returns false for an unticked box as well, which is why StartProcess looks at the box first:
// otherwise a choice not to export would be reported as a failed export.
bool frmLoanImpExpMachine::ExportData() {
  if (!chkExportData_->isChecked()) return false;
  Transfer transfer(*this);
  exchange::HandheldExport exporter(*mMain_, [this](const QString& text) { setStatus(text); });
  const bool done = exporter.ExportData(currentSelection());
  // Taken before the result is looked at, so the closing message can list these names after a
  // failed export too. Trimmed because the text gets a line of its own there.
  exportedNames_ = exporter.names().text().trimmed();
  // On failure the box keeps its colour, and StartProcess takes the reason from whatever was last
  // written to lb5_.
  if (done) setTextColour(chkExportData_, Green);
  return done;
}

// A refusal is not tried again: the user sees the machine's error text and is then told on the
// status line to switch it off by hand.
void frmLoanImpExpMachine::ShutDownMachine() {
  if (mMain_->ShutDown()) {
    setStatus(QStringLiteral("Shutting Down.."));
    return;
  }
  clsUtility::ShowMessage(mMain_->ErrorInformation(), basekit::KindInformation);
  setStatus(QStringLiteral("Shutdown Machine Manualy.."));
}

// Lists the ticked kinds without storing, erasing or exporting anything from this method. The
// table ties each kind to its box, so the callback can turn that box green when the listing
// reports the kind.
bool frmLoanImpExpMachine::ImportDataTxt() {
  Transfer transfer(*this);
  const std::pair<exchange::ListedKind, QCheckBox*> boxes[] = {
      {exchange::ListedKind::Company, chkImportComp_},   {exchange::ListedKind::Users, chkImportUser_},
      {exchange::ListedKind::Areas, chkImportArea_},     {exchange::ListedKind::Partys, chkImportParty_},
      {exchange::ListedKind::Loans, chkImportLoan_},     {exchange::ListedKind::Payments, chkImportPymts_},
      {exchange::ListedKind::Receipts, chkImportRcpts_}, {exchange::ListedKind::Expenses, chkImportExpns_},
  };
  exchange::HandheldListing listing(*mMain_, [&](exchange::ListedKind kind) {
    for (const auto& [listed, box] : boxes)
      if (listed == kind) setTextColour(box, Green);
  });
  try {
    // Eight plain flags matched by position: a swap would still compile and list the wrong kinds,
    // so the order has to follow what HandheldListing expects.
    listing.run({chkImportComp_->isChecked(), chkImportUser_->isChecked(), chkImportArea_->isChecked(),
                 chkImportParty_->isChecked(), chkImportLoan_->isChecked(), chkImportPymts_->isChecked(),
                 chkImportRcpts_->isChecked(), chkImportExpns_->isChecked()});
  } catch (const std::exception& e) {
    LogError(QString::fromStdString(e.what()), ScreenName, QStringLiteral("ImportDataTxt"), true);
    // Boxes already turned green stay so after an exception, which shows how far the listing came.
    setStatus(QStringLiteral("Import is failed.."));
    return false;
  }
  setStatus(QStringLiteral("Import Finished.."));
  return true;
}

// Esc is swallowed during a transfer before the general handler can see it. Whatever is not taken
// here goes on to screenKeyDown.
void frmLoanImpExpMachine::keyDown(int& keyCode, int shift) {
  if (transferRunning() && keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    return;
  }
  // The comparison with the full mask asks for Ctrl and Alt together; Alt+S alone fails it and
  // goes on as an ordinary shortcut. The keys swap the import and setting frames.
  if (keyCode == 'S' && (shift & CtrlAltMask) == CtrlAltMask) {
    keyCode = 0;
    const bool importShown = frImport_->isVisible();
    frImport_->setVisible(!importShown);
    frAdvance_->setVisible(importShown);
    return;
  }
  screenKeyDown(this, keyCode, shift);
}

void frmLoanImpExpMachine::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A show event can come again, for example when the window is restored; the flag keeps later
  // ones from moving the focus away from where the user left it.
  if (!shown_) vorn::focusFirstText(this);
  shown_ = true;
}

// Refused during a transfer, because the running method still uses the screen's widgets and its
// Transfer restores them at the end.
void frmLoanImpExpMachine::closeEvent(QCloseEvent* event) {
  if (transferRunning()) {
    event->ignore();
    return;
  }
  // A closed widget may go on existing, so the machine's signals are cut here already; the
  // destructor does the same for a screen destroyed without being closed.
  mMain_->disconnect(this);
  QWidget::closeEvent(event);
}
