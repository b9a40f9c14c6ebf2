/*
 * Lets the user pick the company whose loans are to be imported, checks the choice and runs the
 * import with its progress on the screen. The constructor builds the widgets and then loads the
 * company recordset, which is lent to the pick list when that opens. A finished entry in the
 * company box turns the picked row into sourceDbName_; leaving the box and pressing Start both
 * judge that name, not the text in the box. While CopyLoans runs, running_ turns away a second
 * start, Esc and the window's close.
 */
#include "frmLoanImport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Recordset.h"
#include "Sel.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "company_connection.h"
#include "exchange_helpers.h"
#include "key_codes.h"
#include "key_router.h"
#include "loan_import.h"
#include "loan_pick_lists.h"
#include "shell/MdiMen.h"
#include "shell/globals.h"
#include "shell/screen_host.h"
#include "twips_geometry.h"

namespace {

constexpr int OpeningVoucherType = 8;
constexpr int FileColumn = 4;  // C_File among the list's values

}  // namespace

frmLoanImport::frmLoanImport(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLoanImport"));
  // Room under the company box for its list.
  vorn::setScreenSizeTwips(this, 6600, 4200);
  // This has to come before formLoad, which writes the Book From date into a box created here.
  buildUi();
  formLoad();
}

// Defined here and not in the header, where db::Recordset is only forward declared: the unique_ptr
// companies_ needs the complete type to delete it.
frmLoanImport::~frmLoanImport() = default;

void frmLoanImport::buildUi() {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral(" Loan Import"), this);
  title->setObjectName(QStringLiteral("lbTitle"));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("color: darkred; background: yellow;"));
  layout->addWidget(title);
  auto* grid = new QGridLayout;
  const QString captions[2] = {QStringLiteral("Import From"), QStringLiteral("Book From")};
  // The index i is also the box's place in txt_, so the captions must keep the order of the Box
  // enum: 0 is CompanyBox, 1 is BookFromBox.
  for (int i = 0; i < 2; ++i) {
    auto* box = new vorn::Txt(this);
    box->setIndex(i);
    box->setObjectName(QStringLiteral("Txt%1").arg(i));
    txt_[i] = box;
    auto* label = new QLabel(captions[i], this);
    label->setBuddy(box);
    grid->addWidget(label, i, 0);
    grid->addWidget(box, i, 1);
  }
  txt_[CompanyBox]->settexttype(vorn::Txt::PickBox);
  txt_[CompanyBox]->setMaxLength(50);
  txt_[CompanyBox]->setColumnHoldsLetters(true);  // a company's name in any script, as its column holds it
  txt_[CompanyBox]->setFirstText(true);
  txt_[CompanyBox]->setMinimumWidth(220);
  txt_[BookFromBox]->settexttype(vorn::Txt::Date);
  txt_[BookFromBox]->setAlignment(Qt::AlignCenter);
  // Locked against typing, yet more than a display: CopyLoans reads the date back from this text.
  txt_[BookFromBox]->setLocked(true);
  layout->addLayout(grid);
  layout->addStretch(1);
  cmd_ = new vorn::CmdButton(QStringLiteral("&Start"), this);
  cmd_->setObjectName(QStringLiteral("Cmd"));
  cmd_->setbackOnBackspace(false);
  layout->addWidget(cmd_);
  lbMsg_ = new QLabel(this);
  lbMsg_->setObjectName(QStringLiteral("lbMsg"));
  lbMsg_->setAlignment(Qt::AlignCenter);
  layout->addWidget(lbMsg_);
  // Not added to the layout, and hidden until ShowCompanyList opens it. The columns shown are 0 to
  // 2, while the company's file is read from value 4 of the list.
  sel_ = new vorn::Sel(this);
  sel_->setColumnCount(3);
  sel_->setColumn(0, QStringLiteral("Company"), 2400, 1);
  sel_->setColumn(1, QStringLiteral("From"), 1200, 4);
  sel_->setColumn(2, QStringLiteral("To"), 1200, 4);
  sel_->hide();

  vorn::Txt& company = *txt_[CompanyBox];
  connect(&company, &vorn::Txt::TxtClick, this, [this](int) {
    if (sel_->isVisible()) sel_->setListOpen(!sel_->ListOpen());
  });
  connect(&company, &vorn::Txt::TxtKeyDown, this,
          [this](int index, int& keyCode, int shift) { boxKeyDown(index, keyCode, shift); });
  connect(&company, &vorn::Txt::LostFocus, this, [this](int) {
    if (sel_->isVisible()) sel_->hide();
  });
  // OldText holds the key of the last entry handled. An unchanged key returns early and keeps
  // sourceDbName_; a changed one takes the file from the list, and a blank one clears it, so that
  // an emptied box cannot start an import from the earlier company.
  connect(&company, &vorn::Txt::EntryDone, this, [this](int, bool&) {
    vorn::Txt& box = *txt_[CompanyBox];
    const QString key = clsUtility::KeyText(box.text());
    if (key == box.OldText()) return;
    sourceDbName_ = key.isEmpty() ? QString() : sel_->ColValue(FileColumn);
    box.setOldText(key);
  });
  connect(&company, &vorn::Txt::Validate, this, [this](int index, bool& cancel) { cancel = !CheckTxt(index); });
  connect(cmd_, &vorn::CmdButton::ButtonClick, this, [this](int) { CopyLoans(); });
  clsUtility::SetupForm(this, false);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
}

void frmLoanImport::formLoad() {
  // Without this database companies_ stays null and ShowCompanyList does nothing. The hidden
  // companies are only counted; the rows kept for the list are those of the second call.
  if (clsDbServer::shared().DatabaseExists(QStringLiteral("ZavCol"))) {
    bool hidden = true;
    if (auto rows = gCompany->Selection(hidden)) hiddenCompanyCount_ = rows->RecordCount();
    companies_ = gCompany->Selection(false);
  }
  txt_[BookFromBox]->setText(clsUtility::DateToText(gCompany->BookFrom(), 0));
}

void frmLoanImport::keyDown(int& keyCode, int) {
  if (keyCode != vorn::KeyCode::Esc) return;
  // Cleared before running_ is tested, so Esc is used up during an import too.
  keyCode = 0;
  if (!running_) closeScreen(this);
}

void frmLoanImport::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  gReloadLists = false;
}

void frmLoanImport::closeEvent(QCloseEvent* event) {
  // CopyLoans is still on the stack when its progress callback handles events; closing then could
  // take the screen away beneath it.
  if (running_) {
    event->ignore();
    return;
  }
  setMousePointer(0);
  companies_.reset();
  QWidget::closeEvent(event);
  MdiMen::sendToBack();
}

void frmLoanImport::boxKeyDown(int, int& keyCode, int shift) {
  // An open list gets the key first and may close on it, hence the second test. Once it is closed,
  // the key code is judged below, where 0 opens nothing.
  if (sel_->isVisible()) sel_->PassKey(keyCode);
  if (sel_->isVisible()) return;
  const bool plainKey = keyCode != vorn::KeyCode::Enter && keyCode != vorn::KeyCode::Backspace && keyCode != 0 &&
                        vorn::typesPlainly(keyCode, shift);
  // Enter opens the list only on an empty box; on a filled one it keeps its code and passes on.
  const bool enterOnBlank = keyCode == vorn::KeyCode::Enter && clsUtility::IsBlank(txt_[CompanyBox]->text());
  if (!plainKey && !enterOnBlank) return;
  ShowCompanyList();
  keyCode = 0;
}

void frmLoanImport::ShowCompanyList() {
  // With no visible company but at least one hidden, say 0 rows and 2 hidden, the list still
  // opens.
  if (!companies_ || (companies_->RecordCount() == 0 && hiddenCompanyCount_ < 1)) return;
  setMousePointer(99);
  // The recordset is lent to the list and has to be moved back: companies_ is null in between, and
  // left null it would make the check above turn away each later opening.
  LoanPickList list{QStringLiteral("Select Company.."), std::move(companies_), {}};
  showPickList(*sel_, *txt_[CompanyBox], list);
  companies_ = std::move(list.rows);
  setMousePointer(0);
}

bool frmLoanImport::CheckTxt(int) {
  const QString refusal = exchange::loanImportSourceRefusal(sourceDbName_, gCompany->File());
  // An empty box is not refused on leaving it: Start asks for a company.
  if (refusal.isEmpty() || sourceDbName_.isEmpty()) return true;
  clsUtility::ShowMessage(refusal, 1, true);
  return false;
}

void frmLoanImport::CopyLoans() {
  if (running_) return;
  // Asked again here because CheckTxt lets an empty box pass.
  const QString refusal = exchange::loanImportSourceRefusal(sourceDbName_, gCompany->File());
  if (!refusal.isEmpty()) {
    clsUtility::ShowMessage(refusal, 1, true);
    txt_[CompanyBox]->setFocus();
    return;
  }
  // Set before the import starts, since its callback runs the event loop, and closeEvent and
  // keyDown look at this flag.
  running_ = true;
  cmd_->setEnabled(false);
  txt_[CompanyBox]->setEnabled(false);
  setMousePointer(99);
  exchange::LoanImport import(exchange::NextSeriesSno(OpeningVoucherType));
  import.setAlterSno(alterSno_);
  const exchange::LoanImportOutcome outcome = import.CopyLoans(
      company::connectionString(sourceDbName_), clsUtility::TextToDate(txt_[BookFromBox]->text()),
      [this](int done, int total) {
        lbMsg_->setText(QStringLiteral("%1/%2").arg(done).arg(total));
        // Lets the label repaint during the import while clicks and keys are held back.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
  setMousePointer(0);
  running_ = false;
  cmd_->setEnabled(true);
  txt_[CompanyBox]->setEnabled(true);
  if (!outcome.committed) {
    // Nothing was committed, so a count such as "40/120" must not stay on the screen as if those
    // loans had been kept.
    lbMsg_->clear();
    clsUtility::ShowMessage(outcome.error, 8, true);
    txt_[CompanyBox]->setFocus();
    return;
  }
  lbMsg_->setText(QStringLiteral("Import Finished.."));
  if (outcome.alreadyImported > 0)
    clsUtility::ShowMessage(QStringLiteral("%1 Loans already Imported..").arg(outcome.alreadyImported), 1, true);
  txt_[BookFromBox]->setFocus();
}
