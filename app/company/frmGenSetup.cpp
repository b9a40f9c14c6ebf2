/*
 * Edits the general settings held in the shared gGenSetup object, together with a printer choice
 * that is kept apart through clsSettings. The boxes are built from one table whose positions serve
 * as box numbers throughout. The first show reloads the stored settings and fills the boxes; after
 * that the screen holds what is typed until Save checks it, copies it into gGenSetup and stores
 * it. A refused store puts gGenSetup back as it was, and the printer choice is written only once
 * the settings are stored.
 */
#include "frmGenSetup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPrinterInfo>
#include "print_paper.h"
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "function_keys.h"
#include "gen_setup_words.h"
#include "key_codes.h"
#include "key_router.h"
#include "message_service.h"
#include "product.h"
#include "schema/clsGenSetup.h"
#include "shell/column_lengths.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/screen_host.h"

namespace {

const QString PrinterSection = QStringLiteral("Printer");

// words is a pointer because the table needs only the address of each list; the list itself is
// read later, when buildUi runs. It is null for a box with no fixed choices.
struct BoxSpec {
  const char* caption;
  int type;
  int maxLength;
  const char* initial;
  const QStringList* words;
};

// The position of a row is its box number, and the code below uses those numbers as literals: 6 is
// the days box, 7 the lock date, 9 the language, 10 the font. Inserting or moving a row means
// renumbering fillFromSettings, checkBox, languageClicked and Save.
const BoxSpec Boxes[frmGenSetup::BoxCount] = {
    {"Currency Symbol", vorn::Txt::PlainText, 5, "Rs.", nullptr},
    {"Formal Name of Currency", vorn::Txt::PlainText, 10, "Rupees", nullptr},
    {"Date Format", vorn::Txt::Choice, 20, "dd-mm-yyyy", &gensetup::DateFormatWords},
    {"Date Separator", vorn::Txt::Choice, 1, "/", &gensetup::DateSeparatorWords},
    {"Number Format Style", vorn::Txt::Choice, 15, "99,99,99,999", &gensetup::NumberFormatWords},
    {"Date Setting", vorn::Txt::Choice, 20, "System Date", &gensetup::DateSettingWords},
    {"Days Allowed for Back Dated Entry", vorn::Txt::PlainText, 20, "", nullptr},
    {"Date Locked upto", vorn::Txt::Date, 20, "", nullptr},
    {"Print Bill in Graphic mode", vorn::Txt::Choice, 0, "No", &gensetup::YesNoWords},
    {"Print Name Language", vorn::Txt::Choice, 0, "English", &gensetup::LanguageWords},
    {"FontName", vorn::Txt::PlainText, 20, "", nullptr},
};

}  // namespace

// Only builds the screen; no setting is read until the first showEvent. SetupForm runs after
// buildUi, when the boxes it is to work on exist.
frmGenSetup::frmGenSetup(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmGenSetup"));
  setWindowTitle(QStringLiteral("    General Setup Creation"));
  buildUi();
  clsUtility::SetupForm(this, false);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
}

void frmGenSetup::buildUi() {
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("General Setup"), this);
  auto* form = new QFormLayout(frame);
  for (int i = 0; i < BoxCount; ++i) {
    txt_[i] = new vorn::Txt(frame);
    // The box hands this index back with its signals, so one EntryDone handler serves the whole
    // table and checkBox knows which rule applies.
    txt_[i]->setIndex(i);
    txt_[i]->settexttype(Boxes[i].type);
    txt_[i]->setMaxLength(Boxes[i].maxLength);
    // The choices go to the box as one string with '*' between them, so a word that contained '*'
    // would be split in two.
    if (Boxes[i].words) txt_[i]->setyesnotxt(Boxes[i].words->join(QLatin1Char('*')));
    txt_[i]->setText(QString::fromLatin1(Boxes[i].initial));
    txt_[i]->setFirstText(i == 0);
    form->addRow(QString::fromLatin1(Boxes[i].caption), txt_[i]);
    connect(txt_[i], &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { valid = checkBox(index); });
  }
  fitBoxesToColumns(gCnnStr, QStringLiteral("GenSetup"),
                    {{txt_[0], "CurrencySymbol"}, {txt_[1], "FormalName"}, {txt_[10], "FontName"}});
  // This tests only whether the text has the form of a number of days; the range is tested
  // separately by checkBox when the entry is done.
  connect(txt_[6], &vorn::Txt::Validate, this,
          [this](int, bool& cancel) { cancel = !gensetup::isDaysText(txt_[6]->text()); });
  connect(txt_[9], &vorn::Txt::TxtClick, this, [this] { languageClicked(); });

  cmbPrinter_ = new QComboBox(frame);
  cmbPrinter_->setObjectName(QStringLiteral("CmbPrinter"));
  cmbPrinter_->setEditable(false);
  form->addRow(QStringLiteral("Printer "), cmbPrinter_);
  imgLogo_ = new QLabel(frame);
  imgLogo_->setObjectName(QStringLiteral("ImgLogo"));
  imgLogo_->setFixedSize(160, 80);
  imgLogo_->setScaledContents(true);
  imgLogo_->setFrameShape(QFrame::Box);
  imgLogo_->setToolTip(QStringLiteral("Right Click here to Add image.."));
  imgLogo_->setContextMenuPolicy(Qt::CustomContextMenu);
  form->addRow(QStringLiteral("Company Logo"), imgLogo_);
  lbMsg_ = new QLabel(QStringLiteral("To Type in Tamil : Scroll Lock On (or) Ctrl + F12"), frame);
  lbMsg_->setObjectName(QStringLiteral("lbMsg"));
  lbMsg_->hide();
  form->addRow(lbMsg_);
  layout->addWidget(frame);
  cmdSave_ = new vorn::CmdButton(QStringLiteral("&Save"), this);
  cmdSave_->setObjectName(QStringLiteral("CmdSave"));
  cmdSave_->setactOnFocus(true);
  layout->addWidget(cmdSave_, 0, Qt::AlignRight);

  popLogoMenu_ = new QMenu(this);
  QAction* browse = popLogoMenu_->addAction(QStringLiteral("Browse"));
  QAction* remove = popLogoMenu_->addAction(QStringLiteral("Delete"));
  connect(imgLogo_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popLogoMenu_->popup(imgLogo_->mapToGlobal(at)); });
  connect(browse, &QAction::triggered, this, [this] {
    const QString file = basekit::PromptService::current().openFile(
        {this, QString(), QString(), QStringLiteral("Pictures (*.bmp *.jpg *.gif *.ico)")});
    // A cancelled dialog returns an empty name and is passed over silently; only a chosen file
    // that cannot be read as a picture gets the message.
    if (!file.isEmpty() && !setLogo(file))
      basekit::PromptService::current().box({QStringLiteral("Invalid picture: %1").arg(file), QString()});
  });
  connect(remove, &QAction::triggered, this, &frmGenSetup::clearLogo);
  connect(cmdSave_, &vorn::CmdButton::ButtonClick, this, &frmGenSetup::Save);
}

void frmGenSetup::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  // Show events come again whenever a hidden screen is shown, and a second fill would overwrite
  // what the user has typed.
  shown_ = true;
  fillFromSettings();
}

void frmGenSetup::fillFromSettings() {
  // What is stored now, and its version, which the save compares: another desk may have saved
  // the settings since this one read them.
  try {
    gGenSetup->Load(gCnnStr);
  } catch (const std::exception&) {
    // A failed load is reported and the fill goes on with whatever gGenSetup holds.
    LogError(gGenSetup->SQLError(), objectName(), QStringLiteral("Form_Load"), true);
  }
  const clsGenSetup& setup = *gGenSetup;
  // When wordOf gives no word for the code, the box keeps its present text, which on the first
  // show is the initial one from Boxes.
  const auto setWord = [this](int box, const QStringList& words, int code) {
    const QString word = gensetup::wordOf(words, code);
    if (!word.isEmpty()) txt_[box]->setText(word);
  };
  txt_[0]->setText(setup.CurrencySymbol());
  txt_[1]->setText(setup.FormalName());
  setWord(2, gensetup::DateFormatWords, setup.DateFormat());
  txt_[3]->setText(setup.DateSeparator());
  // A stored 1 selects word 1; any other value, say 3, is shown as code 0, and Save then writes 0.
  setWord(4, gensetup::NumberFormatWords, setup.NumberFormat() == 1 ? 1 : 0);
  setWord(5, gensetup::DateSettingWords, setup.LastEntryDt() ? 1 : 0);
  txt_[6]->setText(QString::number(setup.DaysForBackDt()));
  txt_[7]->setText(setup.LockedUpto() < 1 ? QString() : clsUtility::DateToText(setup.LockedUpto(), 0));
  // The order is reversed here: true is word 0 and false word 1. Save relies on the same order
  // when it compares with word 0.
  setWord(8, gensetup::YesNoWords, setup.PrintGraphic() ? 0 : 1);
  setWord(9, gensetup::LanguageWords, setup.PrintLanguage());
  // Save takes the language code from the tag, not from the word shown, and languageClicked sets
  // the tag only on a click. Without this line an untouched box would be saved as 0.
  txt_[9]->setTag(QString::number(setup.PrintLanguage()));
  txt_[10]->setText(setup.FontName());
  if (clsUtility::FileExists(setup.CompanyLogo())) setLogo(setup.CompanyLogo());

  cmbPrinter_->clear();
  cmbPrinter_->addItems(QPrinterInfo::availablePrinterNames());
  const QString stored = clsSettings::GetValue(product::name(), PrinterSection, QStringLiteral("PrinterName"), QString());
  // findText gives -1 when the stored printer is not installed here, which leaves nothing
  // selected; storePrinterChoice treats that as no choice.
  cmbPrinter_->setCurrentIndex(cmbPrinter_->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// The picture is loaded before anything is changed, so an unreadable file leaves the earlier logo
// and its path in place. Save passes on the path, not the image.
bool frmGenSetup::setLogo(const QString& path) {
  const QPixmap picture(path);
  if (picture.isNull()) return false;
  imgLogo_->setPixmap(picture);
  logoPath_ = path;
  return true;
}

void frmGenSetup::clearLogo() {
  imgLogo_->clear();
  logoPath_.clear();
}

void frmGenSetup::keyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    basekit::closeAfterQuestion(this);
  } else if (keyCode >= vorn::KeyCode::F1 && keyCode <= vorn::KeyCode::F12) {
    // Copied because keyCode is set to 0 before the handler is called, and the handler needs the
    // real key.
    const int key = keyCode;
    keyCode = 0;
    basekit::handleFunctionKey(key, shift);
  } else if (cmbPrinter_->hasFocus() && (keyCode == vorn::KeyCode::Backspace || keyCode == vorn::KeyCode::Enter)) {
    const bool back = keyCode == vorn::KeyCode::Backspace;
    keyCode = 0;
    back ? vorn::sendBackTab(this) : vorn::sendTab(this);
  }
}

// Runs both when a box is left and again from Save. It returns true for boxes without a rule, and
// a refusal shows its reason before returning false.
bool frmGenSetup::checkBox(int index) {
  static const QMap<int, QString> emptyRefusals = {{0, QStringLiteral("Empty Currency Symbol..")},
                                                   {1, QStringLiteral("Empty Currency Formal Name..")},
                                                   {3, QStringLiteral("Empty Date Separator..")}};
  if (emptyRefusals.contains(index)) {
    // Trimming makes a text of spaces count as empty.
    if (!txt_[index]->text().trimmed().isEmpty()) return true;
    clsUtility::ShowMessage(emptyRefusals.value(index), basekit::KindInformation);
    return false;
  }
  if (index == 6) {
    // An allowance below 0 would refuse every entry dated before the last one.
    if (gensetup::daysOf(txt_[6]->text()) >= 0) return true;
    clsUtility::ShowMessage(QStringLiteral("Invalid Back Dated Days.."), basekit::KindInformation);
    return false;
  }
  if (index != 7) return true;
  const gensetup::LockDateCheck check = gensetup::checkLockDate(
      txt_[7]->text(), gCompany->BookFrom(), gCompany->YearFrom(), gCompany->YearTo(), gCompany->lDo());
  // The checker's text is written back before the refusal is looked at, so the box shows it in
  // either case.
  txt_[7]->setText(check.text);
  if (check.refusal.isEmpty()) return true;
  clsUtility::ShowMessage(check.refusal, basekit::KindInformation);
  return false;
}

void frmGenSetup::languageClicked() {
  const bool tamil = txt_[9]->text() == gensetup::LanguageWords.at(1);
  // Choosing a language always replaces the font name, also one typed by hand.
  txt_[10]->setText(tamil ? gensetup::TamilFont : QString());
  txt_[9]->setTag(tamil ? QStringLiteral("1") : QStringLiteral("0"));
  lbMsg_->setVisible(tamil);
}

void frmGenSetup::Save() {
  // Repeated here because EntryDone checks a box only when its entry is finished, so a box never
  // visited would otherwise go unchecked. The first failure stops the save and takes the focus.
  for (int box : {0, 1, 3, 6}) {
    if (!checkBox(box)) {
      txt_[box]->setFocus();
      return;
    }
  }
  if (!clsUtility::ShowMessage(QString(), basekit::KindSaveQuestion)) {
    txt_[0]->setFocus();
    return;
  }
  // A reference to the shared object: the setters below change the live settings before anything
  // is stored, which is why a copy has to be taken first.
  clsGenSetup& setup = *gGenSetup;
  // A refused save keeps the screen as typed and the settings as they were.
  const clsGenSetup before = setup;
  setup.setCurrencySymbol(txt_[0]->text());
  setup.setFormalName(txt_[1]->text());
  setup.setDateFormat(gensetup::codeOf(gensetup::DateFormatWords, txt_[2]->text()));
  setup.setDateSeparator(txt_[3]->text());
  setup.setNumberFormat(txt_[4]->text() == gensetup::NumberFormatWords.at(1) ? 1 : 0);
  setup.setLastEntryDt(txt_[5]->text() == gensetup::DateSettingWords.at(1));
  setup.setDaysForBackDt(gensetup::daysOf(txt_[6]->text()));
  setup.setLockedUpto(clsUtility::TextToDate(txt_[7]->text()));
  setup.setPrintGraphic(txt_[8]->text() == gensetup::YesNoWords.at(0));
  setup.setPrintLanguage(txt_[9]->Tag().toInt());
  setup.setFontName(txt_[10]->text());
  setup.setCompanyLogo(logoPath_);
  if (setup.Save(gCnnStr, 1) == 0) {
    clsUtility::ShowMessage(setup.SQLError(), basekit::KindInformation);
    // Restored only after the message, since copying the old state back could also replace the
    // error text.
    setup = before;
    txt_[0]->setFocus();
    return;
  }
  try {
    // Reads back what was stored, including the version a later save compares. A failure here is
    // only reported: the save stands and the screen still closes.
    setup.Load(gCnnStr);
  } catch (const std::exception&) {
    LogError(setup.SQLError(), objectName(), QStringLiteral("SaveData"), true);
  }
  storePrinterChoice();
  closeScreen(this);
}

void frmGenSetup::storePrinterChoice() {
  const QString chosen = cmbPrinter_->currentIndex() < 0 ? QString() : cmbPrinter_->currentText();
  // With no printer selected, only PrinterPath is written, as LPT1. The stored PrinterName stays,
  // so a printer missing today is selected again once it is back in the list.
  QString path = QStringLiteral("LPT1");
  if (!chosen.isEmpty()) {
    // This platform names no port: the match key of the matching printer's name stands for it.
    path.clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
      if (name.startsWith(chosen)) {
        path = clsUtility::KeyText(name);
        break;
      }
  }
  clsSettings::SaveValue(product::name(), PrinterSection, QStringLiteral("PrinterPath"), path);
  if (!chosen.isEmpty()) {
    clsSettings::SaveValue(product::name(), PrinterSection, QStringLiteral("PrinterName"), chosen);
    basekit::setChosenPrinter(chosen);
  }
}
