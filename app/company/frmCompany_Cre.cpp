#include "frmCompany_Cre.h"

#include <QDate>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include "CmdButton.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsMainDataBase.h"
#include "clsUtility.h"
#include "screen_fonts.h"
#include "company_connection.h"
#include "company_opening.h"
#include "company_numbers.h"
#include "company_versions.h"
#include "financial_year.h"
#include "key_codes.h"
#include "key_router.h"
#include "program_folder.h"
#include "schema/clsGenSetup.h"
#include "shell/Mdi.h"
#include "shell/busy_pointer.h"
#include "shell/clsMenu.h"
#include "shell/column_lengths.h"
#include "shell/frmLogin.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/screen_activation.h"
#include "shell/screen_host.h"
#include "shell/user_entry_check.h"
#include "twips_geometry.h"

namespace {

const char* const Captions[21] = {"Comp No.", "Name", "Alias Name", "Print Name", "Financial Year", "To",
                                  "Books From", "Address", "", "", "", "", "Phone", "", "", "", "",
                                  "User Name", "Password", "Confirm Password", "Hide in Selection"};

// Per box: the character limit (0 none) and the case type (1 capital word starts, 2 capitals).
struct BoxLook {
  int maxLength;
  int caseType;
};
const BoxLook Looks[21] = {{2, 0},  {40, 0}, {40, 1}, {40, 1}, {0, 2},  {0, 0},  {0, 2},
                           {40, 1}, {40, 1}, {40, 1}, {40, 1}, {40, 1}, {40, 0}, {20, 0},
                           {50, 2}, {20, 0}, {50, 2}, {0, 0},  {CompanyPasswordLength, 2},
                           {CompanyPasswordLength, 2}, {0, 0}};

core::DayNumber tagDay(const vorn::Txt* box) { return box->Tag().toInt(); }

void setDay(vorn::Txt* box, core::DayNumber day) {
  box->setText(clsUtility::DateToText(day, 0));
  box->setTag(QString::number(day));
  box->setOldText(box->text());
}

}  // namespace

frmCompany_Cre::frmCompany_Cre(QWidget* parent) : QWidget(parent), login_(&frmLogin::LoadUser) {
  setObjectName(QStringLiteral("frmCompany_Cre"));
  buildUi();
  SetFinancialYear(core::toDayNumber(QDate::currentDate()));
  SetNextCompNo();
  pathLabel_->setText(!gDataPath.isEmpty() ? gDataPath
                                           : clsUtility::WithBackslash(basekit::programFolder()) +
                                                 clsUtility::WithBackslash(QStringLiteral("Data")));
  regionalFonts();
}

QWidget* frmCompany_Cre::saveButton() const { return save_; }

QString frmCompany_Cre::helpText() const { return lbHelp_->text(); }

void frmCompany_Cre::regionalFonts() {
  // The print name and the address lines may be printed in the second language.
  const int printed[] = {3, 7, 8, 9, 10, 11};
  if (gGenSetup->PrintLanguage() != 0) {
    for (int i : printed) {
      txt_[i]->setFont(QFont(gGenSetup->RegionalFont(), txt_[i]->font().pointSize()));
      txt_[i]->setcasetype(1);
    }
  }
  for (int i : printed)
    if (!clsUtility::IsLatinText(txt_[i]->text()))
      txt_[i]->setFont(QFont(basekit::regionalDefaultFamily(), txt_[i]->font().pointSize()));
}

// Where a box sits: the company's own details down the left, phone, tax numbers and the
// password frame down the right, so the whole screen fits a 1024 x 768 main window.
struct BoxPlace {
  int row;
  int column;  // of the caption; the box follows it
};
constexpr int BoxWidthTwips = 3000;

BoxPlace placeOf(int index) {
  if (index < 12) return {index, 0};                  // number, names, year, books from, address
  if (index == 12) return {0, 3};                     // phone
  if (index <= 16) return {1 + (index - 13) / 2, 3};  // tax caption and number
  return {index - 17, 0};                             // in the password frame
}

void frmCompany_Cre::buildUi() {
  auto* grid = new QGridLayout(this);
  title_ = new QLabel(QStringLiteral("  Company Creation"), this);
  grid->addWidget(title_, 0, 0, 1, 6);
  auto* boxes = new QGridLayout();
  boxes->setColumnMinimumWidth(2, 12);
  // Box columns wide enough to read a long name or address line.
  for (int column : {1, 4}) boxes->setColumnMinimumWidth(column, vorn::sizeFromTwips(this, BoxWidthTwips, 0).width());
  grid->addLayout(boxes, 2, 0, 1, 6);
  auto* frPass = new QGroupBox(this);
  frPass->setObjectName(QStringLiteral("frPass"));
  auto* passRows = new QGridLayout(frPass);
  boxes->addWidget(frPass, 3, 3, 6, 2, Qt::AlignTop);
  for (int i = 0; i < 21; ++i) {
    QWidget* holder = i >= 17 ? static_cast<QWidget*>(frPass) : this;
    QGridLayout* rows = i >= 17 ? passRows : boxes;
    auto* box = new vorn::Txt(holder);
    box->setIndex(i);
    txt_[i] = box;
    box->setMaxLength(Looks[i].maxLength);
    box->setcasetype(Looks[i].caseType);
    const BoxPlace place = placeOf(i);
    // The tax captions are boxes themselves, in the caption column.
    const bool taxCaption = i == 13 || i == 15;
    if (*Captions[i]) rows->addWidget(new QLabel(QString::fromLatin1(Captions[i]), holder), place.row, place.column);
    rows->addWidget(box, place.row, taxCaption ? place.column : place.column + 1);
    connect(box, &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { entryDone(index, valid); });
    connect(box, &vorn::Txt::GotFocus, this, [this](int index) { lbHelp_->setText(txt_[index]->ToolTipText()); });
    connect(box, &vorn::Txt::LostFocus, this, [this](int index) {
      lbHelp_->clear();
      followUp(index);
    });
  }
  // The register row holds what the company row holds, in columns no wider. A register not
  // made yet is not connected to: its columns are those this program makes it with.
  const std::vector<std::pair<vorn::Txt*, const char*>> registerColumns = {
      {txt_[1], "c_Name"},  {txt_[2], "c_ShortName"}, {txt_[3], "c_PrintName"}, {txt_[7], "c_Add1"},
      {txt_[8], "c_Add2"},  {txt_[9], "c_Add3"},      {txt_[10], "c_Add4"},     {txt_[11], "c_Add5"},
      {txt_[12], "c_Ph1"},  {txt_[13], "c_StPre"},    {txt_[14], "c_St"},       {txt_[15], "c_CstPre"},
      {txt_[16], "c_Cst"}};
  if (clsGenCompany().registerExists().value_or(false)) {
    fitBoxesToColumns(company::connectionString(company::RegisterDatabase), QStringLiteral("Company"), registerColumns);
  } else {
    QFile design(QStringLiteral(":/genschema/register/Company.sql"));
    design.open(QIODevice::ReadOnly);
    fitBoxesToDesign(QString::fromUtf8(design.readAll()), clsMainDataBase::LetterColumns(), registerColumns);
  }
  txt_[0]->settexttype(vorn::Txt::WholeNumber);
  for (int i : {0, 4, 5, 20}) txt_[i]->setAlignment(Qt::AlignCenter);
  for (int i : {4, 5, 6}) txt_[i]->settexttype(vorn::Txt::Date);
  txt_[4]->setToolTipText(QStringLiteral("Financial Year should be start from April 1.."));
  txt_[5]->setEnabled(false);
  txt_[13]->setText(QStringLiteral("TIN No."));
  txt_[15]->setText(QStringLiteral("CST No."));
  txt_[17]->setText(QStringLiteral("Admin"));
  txt_[17]->setLocked(true);
  txt_[17]->setEnabled(false);
  txt_[18]->setPasswordChar(QStringLiteral("*"));
  txt_[19]->setPasswordChar(QStringLiteral("*"));
  txt_[20]->settexttype(vorn::Txt::Choice);
  txt_[20]->setyesnotxt(QStringLiteral("Yes*No"));
  txt_[20]->setText(QStringLiteral("No"));
  txt_[0]->setFirstText(true);

  pathLabel_ = new QLabel(this);
  pathLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long path never widens the screen
  grid->addWidget(new QLabel(QStringLiteral("Data Path"), this), 1, 0);
  grid->addWidget(pathLabel_, 1, 1, 1, 4);
  browse_ = new QPushButton(QStringLiteral("..."), this);
  browse_->setToolTip(QStringLiteral("Browse for folder"));
  grid->addWidget(browse_, 1, 5);
  connect(browse_, &QPushButton::clicked, this, [this] { browse(); });

  waitLabel_ = new QLabel(QStringLiteral("Wait....!"), this);
  waitLabel_->setVisible(false);
  progressLabel_ = new QLabel(QStringLiteral("Proccessing"), this);
  progressLabel_->setVisible(false);
  grid->addWidget(waitLabel_, 3, 0);
  grid->addWidget(progressLabel_, 3, 1, 1, 5);
  lbHelp_ = new QLabel(this);
  lbHelp_->setStyleSheet(QStringLiteral("color: darkred; font-style: italic;"));
  grid->addWidget(lbHelp_, 5, 0, 1, 6);
  // Save acts as soon as the focus reaches it (Tab from the last box, or a click); Backspace on
  // either button steps back to the box before it.
  save_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  save_->setactOnFocus(true);
  auto* exit = new vorn::CmdButton(QStringLiteral("E&xit"), this);
  grid->addWidget(save_, 4, 4);
  grid->addWidget(exit, 4, 5);
  // Tab from the last box goes to Save, past the browse button laid out above the boxes.
  setTabOrder(txt_[20], save_);
  setTabOrder(save_, exit);
  connect(save_, &vorn::CmdButton::ButtonClick, this, [this](int) { SaveCompany(); });
  connect(exit, &vorn::CmdButton::ButtonClick, this, [this](int) { closeScreen(this); });
  clsUtility::SetupForm(this, false);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  // The screen reloads nothing on activation; it only takes the reload request down.
  onScreenActivate(this, [] { gReloadLists = false; });
}

void frmCompany_Cre::setAlterSno(int value) {
  alterSno_ = value;
  if (alterSno_ == 0) return;
  save_->setEnabled(CheckRights(QStringLiteral("mComp_Cre")));
  title_->setText(QStringLiteral("  Company Alteration"));
  browse_->setVisible(false);
  pathLabel_->setVisible(false);
  txt_[0]->setEnabled(false);
  txt_[0]->setFirstText(false);
  txt_[1]->setFirstText(true);
  for (int i : {4, 6}) {
    txt_[i]->setEnabled(false);
    txt_[i]->setTabStop(false);
  }
  FillFields();
  regionalFonts();
}

void frmCompany_Cre::FillFields() {
  clsGenCompany& company = *gCompany;
  txt_[0]->setText(QString::number(company.No()));
  txt_[0]->setOldText(txt_[0]->text());
  txt_[1]->setTag(company.mName());
  txt_[1]->setText(company.Name());
  txt_[3]->setText(company.PrintName());
  txt_[2]->setText(company.ShortName());
  setDay(txt_[4], company.CompFrom());
  setDay(txt_[5], company.CompTo());
  setDay(txt_[6], company.BookFrom());
  const QString lines[5] = {company.Add1(), company.Add2(), company.Add3(), company.Add4(), company.Add5()};
  for (int i = 0; i < 5; ++i) txt_[7 + i]->setText(lines[i]);
  txt_[12]->setText(company.Phone());
  txt_[14]->setText(company.St());
  txt_[13]->setText(company.StPre());
  txt_[16]->setText(company.cSt());
  txt_[15]->setText(company.CstPre());
  // The stored password is never shown: boxes left empty keep it.
  txt_[20]->setText(company.IsHide() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void frmCompany_Cre::SetFinancialYear(int day) {
  // The year-start box takes any date: a date inside another year moves the whole year there.
  const company::FinancialYear year = company::financialYearOf(day);
  setDay(txt_[4], year.start);
  setDay(txt_[6], year.start);
  setDay(txt_[5], year.end);
}

void frmCompany_Cre::SetNextCompNo() {
  // The lowest number nothing holds, neither the register nor a database on the server; none
  // while the server gives no answer, as no number is then known to be free.
  QString next;
  try {
    next = QString::number(company::lowestFreeNumber());
  } catch (const std::exception&) {
  }
  txt_[0]->setText(next);
  txt_[0]->setOldText(next);
}

bool frmCompany_Cre::IsCompNoFree() {
  setMousePointer(99);
  if (clsUtility::IsBlank(txt_[0]->text())) SetNextCompNo();
  clsGenCompany company;
  const bool free = !txt_[0]->text().isEmpty() && company.IsValidCompNo(txt_[0]->text().toInt());
  setMousePointer(0);
  if (!free) refusal_ = company.SQLError();
  return free;
}

bool frmCompany_Cre::CheckField(int index) {
  switch (index) {
    case 0:
      // The number of the open company is not typed in an alteration.
      if (alterSno_ != 0) return true;
      // Every number is asked of the server, the one offered too: another desk, a restore or
      // this screen's last save may have taken it since it was offered.
      if (IsCompNoFree()) {
        txt_[0]->setOldText(QString::number(txt_[0]->text().toInt()));
        return true;
      }
      clsUtility::ShowMessage(refusal_.isEmpty() ? QStringLiteral("Company No. Already Exists..") : refusal_, 1, true);
      SetNextCompNo();
      return false;
    case 1: {
      if (clsUtility::IsBlank(txt_[1]->text())) {
        clsUtility::ShowMessage(QStringLiteral("Company Name Empty.."), 1, true);
        return false;
      }
      const QString key = clsUtility::KeyText(txt_[1]->text());
      if (key == txt_[1]->Tag()) return true;
      txt_[1]->setOldText(key);
      txt_[3]->setText(txt_[1]->text());
      return true;
    }
    case 3:
      if (txt_[3]->text().isEmpty()) txt_[3]->setText(txt_[1]->text());
      return true;
    case 4: {
      const core::DayNumber typed = clsUtility::TextToDate(txt_[4]->text());
      if (typed > 0 && !company::isYearStart(typed)) SetFinancialYear(typed);
      return true;
    }
    case 6: {
      const company::FinancialYear year{tagDay(txt_[4]), tagDay(txt_[5])};
      if (company::isValidBooksFrom(clsUtility::TextToDate(txt_[6]->text()), year)) return true;
      clsUtility::ShowMessage(QStringLiteral("Invalid Books From.."), 1, true);
      txt_[6]->setText(txt_[4]->text());
      return false;
    }
    case 19:
      // A confirmation without its password would store a company without one.
      if (clsUtility::IsBlank(txt_[18]->text()) && clsUtility::IsBlank(txt_[19]->text())) return true;
      if (txt_[19]->text().isEmpty()) {
        clsUtility::ShowMessage(QStringLiteral("Enter confirm password.."), 1, true, QStringLiteral("Password Error"));
        return false;
      }
      if (clsUtility::KeyText(txt_[18]->text()) == clsUtility::KeyText(txt_[19]->text())) return true;
      clsUtility::ShowMessage(QStringLiteral("Password doesn't match.."), 1, true, QStringLiteral("Password Error"));
      return false;
    default:
      return true;
  }
}

void frmCompany_Cre::entryDone(int index, bool& valid) {
  valid = CheckField(index);
  // An empty address line ends the address: the phone box is next.
  if (valid && index >= 7 && index <= 10 && txt_[index]->text().isEmpty()) txt_[12]->setFocus();
}

void frmCompany_Cre::followUp(int index) {
  if ((index == 1 && txt_[3]->text().isEmpty()) || (index == 3 && clsUtility::IsBlank(txt_[3]->text())))
    txt_[3]->setText(txt_[1]->text());
  if ((index == 4 || index == 6) && txt_[index]->text() != txt_[index]->OldText()) {
    const core::DayNumber day = clsUtility::TextToDate(txt_[index]->text());
    txt_[index]->setTag(QString::number(day));
    txt_[index]->setOldText(txt_[index]->text());
    if (index == 4) {
      setDay(txt_[6], day);
      setDay(txt_[5], company::yearEndAfter(day));
    }
  }
}

bool frmCompany_Cre::SaveCompany() {
  for (int index : {0, 1, 6, 19}) {
    if (!CheckField(index)) {
      txt_[index]->setFocus();
      return false;
    }
  }
  setMousePointer(99);
  const std::shared_ptr<clsGenCompany> before = gCompany.shared();
  // The build of a new database points gCnnStr at it, also when the save then fails.
  const QString cnnBefore = gCnnStr;
  if (alterSno_ == 0) {
    waitLabel_->setVisible(true);
    progressLabel_->setVisible(true);
  }
  // A new record, or a copy of the open one: a refused save leaves the open company as it was.
  gCompany.reset(alterSno_ == 0 ? std::make_shared<clsGenCompany>() : std::make_shared<clsGenCompany>(*gCompany));
  clsGenCompany& company = *gCompany;
  company.setNo(alterSno_);
  company.setCompNo(txt_[0]->text().toInt());
  company.setName(txt_[1]->text());
  company.setmName(clsUtility::KeyText(txt_[1]->text()));
  company.setShortName(txt_[2]->text());
  company.setPrintName(txt_[3]->text());
  company.setCompFrom(tagDay(txt_[4]));
  company.setCompTo(tagDay(txt_[5]));
  company.setYearFrom(tagDay(txt_[4]));
  company.setYearTo(tagDay(txt_[5]));
  company.setBookFrom(tagDay(txt_[6]));
  company.setAdd1(txt_[7]->text());
  company.setAdd2(txt_[8]->text());
  company.setAdd3(txt_[9]->text());
  company.setAdd4(txt_[10]->text());
  company.setAdd5(txt_[11]->text());
  company.setPhone(txt_[12]->text());
  company.setStPre(txt_[13]->text());
  company.setSt(txt_[14]->text());
  company.setCstPre(txt_[15]->text());
  company.setcSt(txt_[16]->text());
  if (alterSno_ == 0 || !txt_[18]->text().isEmpty()) company.setPassword(clsGenCompany::StoredPassword(txt_[18]->text()));
  company.setIsHide(txt_[20]->text() == QLatin1String("Yes"));
  company.setProcessMsg(progressLabel_);
  // The record keeps its group flag: alteration does not turn a group company into a plain one.
  if (!company.Save()) {
    if (!company.ErrorShown()) clsUtility::ShowMessage(company.SQLError(), 1, true);
    // The company open before stays open; the screen keeps what was typed.
    gCompany.reset(before);
    gCnnStr = cnnBefore;
    waitLabel_->setVisible(false);
    setMousePointer(0);
    return false;
  }
  if (Mdi::exists()) {
    Mdi::instance().MDICaption(company.Name());
    Mdi::instance().MDIDate(clsUtility::DateToText(company.CompFrom(), 0) + QStringLiteral(" To ") +
                            clsUtility::DateToText(company.CompTo(), 0));
  }
  company.Load();
  closeScreen(this);
  setMousePointer(0);
  login_();
  return true;
}

void frmCompany_Cre::DeleteCompany() {
  if (!clsUtility::ShowMessage(QStringLiteral("Are you sure to Delete..?"), 4, false)) return;
  // Only a logged-in user with the right to create companies may delete one.
  if (!MayReplaceCompanyDatabase(QStringLiteral("mComp_Cre"))) {
    clsUtility::ShowMessage(QStringLiteral("Access Denied.."), 1, true);
    return;
  }
  setMousePointer(99);
  if (!gCompany->Delete()) {
    setMousePointer(0);
    clsUtility::ShowMessage(gCompany->SQLError(), 1, true);
    return;
  }
  company::closeOpenCompany();
  closeScreen(this);
  gMenu->LoadMenu(0, false);
  setMousePointer(0);
}

void frmCompany_Cre::browse() {
  const QString folder = clsUtility::BrowseFolder(this, QStringLiteral("Select Folder for Database"));
  if (!folder.isEmpty()) gDataPath = clsUtility::WithBackslash(folder);
  pathLabel_->setText(gDataPath);
  if (!gDataPath.isEmpty())
    txt_[1]->setFocus();
  else
    browse_->setFocus();
}

void frmCompany_Cre::keyDown(int& keyCode, int shift) {
  if (keyCode == 'D' && (shift & vorn::AltMask)) {
    keyCode = 0;
    DeleteCompany();
  } else if (keyCode == 'C' && (shift & vorn::CtrlMask) && gUserSno == 1) {
    keyCode = 0;
    for (int i : {4, 6}) {
      txt_[i]->setEnabled(true);
      txt_[i]->setTabStop(true);
    }
    txt_[4]->setFocus();
  } else if (keyCode == vorn::KeyCode::Esc) {
    // What was typed for a new company is not dropped without a word.
    keyCode = 0;
    basekit::closeAfterQuestion(this);
  }
}
