/*
 * Restores companies from a folder of backup sets, either over their own databases or, one at a
 * time, as a new company. ListBackupSets fills the visible list and entries_ together, and Restore
 * reads the ticked rows through the same indexes, so a listing has to come before a restore.
 * Restore takes the ticked companies in turn: it checks for a refusal, asks before overwriting,
 * closes the open company if it is the target, then hands the work to companyrestore. The name of
 * a company closed this way waits in closedCompany_ until closeEvent tells the user and reloads
 * the menus.
 */
#include "frmRestore.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>
#include "CmdButton.h"
#include "Txt.h"
#include "backup_progress.h"
#include "folder_row.h"
#include "failure_text.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "company_opening.h"
#include "company_numbers.h"
#include "company_restore.h"
#include "function_keys.h"
#include "key_codes.h"
#include "key_router.h"
#include "twips_geometry.h"
#include "message_service.h"
#include "shell/Mdi.h"
#include "shell/MdiMen.h"
#include "shell/busy_pointer.h"
#include "shell/clsMenu.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/screen_host.h"

namespace {

const QString ScreenName = QStringLiteral("frmRestore");
const QString NoBackup = QStringLiteral("Backup does not exist...");
// These two texts are both the choices offered and the values compared: asNewCompany tests the box
// for exactly NewCompany, so the wording must stay in these constants.
const QString OwnCompany = QStringLiteral("Its Own Company");
const QString NewCompany = QStringLiteral("A New Company");

// "Restoring..5" over a database that exists, "Restoring..005" for one made by the restore.
QString restoringText(const companyrestore::Target& target, bool exists) {
  return QStringLiteral("Restoring..") +
         (exists ? QString::number(target.number) : QStringLiteral("%1").arg(target.number, 3, 10, QLatin1Char('0')));
}

// A caption with its access key and the box it leads to, side by side.
QHBoxLayout* captionedRow(QWidget* screen, const QString& caption, vorn::Txt* box) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(caption, screen);
  label->setBuddy(box);
  row->addWidget(label);
  row->addWidget(box, 1);
  return row;
}

}  // namespace

frmRestore::frmRestore(QWidget* parent) : QWidget(parent) {
  setObjectName(ScreenName);
  setWindowTitle(QStringLiteral(" Company Restore"));
  buildUi();
  clsUtility::SetupForm(this, false);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
}

void frmRestore::buildUi() {
  auto* layout = new QVBoxLayout(this);
  const FolderRow folder = makeFolderRow(this, QStringLiteral("Restore &From"));
  txt_ = folder.txt;
  cmdBrowse_ = folder.browse;
  cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse"));
  lstComp_ = new QListWidget(this);
  lstComp_->setObjectName(QStringLiteral("lstComp"));
  restoreAs_ = new vorn::Txt(this);
  restoreAs_->setObjectName(QStringLiteral("RestoreAs"));
  restoreAs_->settexttype(vorn::Txt::Choice);
  // The choices are handed over as one text with '*' between them, so neither wording may contain
  // a '*'.
  restoreAs_->setyesnotxt(OwnCompany + QLatin1Char('*') + NewCompany);
  restoreAs_->setText(OwnCompany);
  newNo_ = new vorn::Txt(this);
  newNo_->setObjectName(QStringLiteral("NewNo"));
  newNo_->settexttype(vorn::Txt::WholeNumber);
  newNo_->setMaxLength(3);
  newName_ = new vorn::Txt(this);
  newName_->setObjectName(QStringLiteral("NewName"));
  newName_->setMaxLength(80);
  cmdRestore_ = new vorn::CmdButton(QStringLiteral("&Restore"), this);
  cmdRestore_->setObjectName(QStringLiteral("cmdRestore"));
  cmdRestore_->setEnabled(false);
  lbMsg_ = new QLabel(this);
  lbMsg_->setObjectName(QStringLiteral("lbMsg"));
  layout->addLayout(folder.layout);
  layout->addWidget(lstComp_, 1);
  layout->addLayout(captionedRow(this, QStringLiteral("Restore &As"), restoreAs_));
  layout->addLayout(captionedRow(this, QStringLiteral("New Company &No."), newNo_));
  layout->addLayout(captionedRow(this, QStringLiteral("New Company Na&me"), newName_));
  layout->addWidget(lbMsg_);
  layout->addWidget(cmdRestore_, 0, Qt::AlignRight);
  vorn::setScreenSizeTwips(this, 7800, 6300);

  connect(cmdBrowse_, &QPushButton::clicked, this, [this] {
    txt_->setText(clsUtility::BrowseFolder(this, QStringLiteral("Select Folder for Restore...")));
    if (!txt_->text().isEmpty()) ListBackupSets(txt_->text());
  });
  connect(txt_, &vorn::Txt::EntryDone, this, [this](int, bool& valid) {
    // QDir takes an empty path as the current directory, which exists, so blank text needs a test
    // of its own.
    if (!QDir(txt_->text()).exists() || txt_->text().trimmed().isEmpty()) {
      clsUtility::ShowMessage(QStringLiteral("Invalid File Path.."), basekit::KindInformation);
      // The verdict goes back through the reference, which works because a direct connection runs
      // this lambda before the emit returns.
      valid = false;
      return;
    }
    ListBackupSets(txt_->text());
  });
  // Only the text of the box decides here; whether the folder holds a set and a company is ticked
  // is tested in Restore.
  const auto enableByBox = [this] { cmdRestore_->setEnabled(!txt_->text().isEmpty()); };
  connect(txt_, &vorn::Txt::TxtClick, this, enableByBox);
  connect(lstComp_, &QListWidget::itemClicked, this, enableByBox);
  connect(cmdRestore_, &vorn::CmdButton::ButtonClick, this, [this] { Restore(); });
  connect(restoreAs_, &QLineEdit::textChanged, this, [this] { followRestoreAs(); });
  // The box got its first text before the connection above was made, so the two new-company boxes
  // are set to match it by hand.
  followRestoreAs();
}

bool frmRestore::asNewCompany() const { return restoreAs_->text() == NewCompany; }

void frmRestore::followRestoreAs() {
  const bool asNew = asNewCompany();
  for (vorn::Txt* box : {newNo_, newName_}) {
    box->setEnabled(asNew);
    box->setTabStop(asNew);
  }
  // The number stays in the box when the choice goes back to the company's own place, so switching
  // to and fro neither replaces a typed number nor asks the server again.
  if (!asNew || !newNo_->text().trimmed().isEmpty()) return;
  try {
    newNo_->setText(QString::number(company::lowestFreeNumber()));
  } catch (const std::exception&) {
    // No number is offered while the server gives no answer; the one typed is checked at Restore.
  }
}

// Esc and F1 to F12 are handled here and their code is set to 0; other keys keep theirs. The
// function key is copied first, because the shared handler would otherwise be given the 0.
void frmRestore::keyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    basekit::closeAfterQuestion(this);
  } else if (keyCode >= vorn::KeyCode::F1 && keyCode <= vorn::KeyCode::F12) {
    const int key = keyCode;
    keyCode = 0;
    basekit::handleFunctionKey(key, shift);
  }
}

void frmRestore::ListBackupSets(const QString& text) {
  setMousePointer(99);
  const companyrestore::Listing listing = companyrestore::listBackupSets(clsUtility::WithBackslash(text));
  // An unpacking error is shown but does not end the listing; listing.found alone decides whether
  // there is something to list.
  if (!listing.unpackError.isEmpty()) basekit::PromptService::current().box({listing.unpackError, QString()});
  setMousePointer(0);
  cmdRestore_->setEnabled(true);
  if (!listing.found) {
    clsUtility::ShowMessage(NoBackup, basekit::KindInformation);
    return;
  }
  // The rows and entries_ are replaced together and in the same order, so row 2 is entries_.at(2).
  // Sorting or filtering the rows alone would make Restore take the wrong entry.
  lstComp_->clear();
  entries_ = listing.index.entries;
  // An item built with the list as its parent adds itself and is owned by it. Setting a check
  // state is what makes the tick box appear.
  for (const backupset::Entry& entry : std::as_const(entries_))
    (new QListWidgetItem(entry.companyText, lstComp_))->setCheckState(Qt::Unchecked);
  if (!listing.index.unreadable.isEmpty())
    clsUtility::ShowMessage(QStringLiteral("These index files name no company database: ") +
                                listing.index.unreadable.join(QStringLiteral(", ")) + QStringLiteral(".."),
                            basekit::KindInformation);
}

void frmRestore::closeOtherScreens() {
  if (!Mdi::exists()) return;
  // subWindowList returns a list of its own, so closing screens does not disturb the loop. This
  // screen and the menu screen are left open.
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
    if (sub->widget() && sub->widget() != this && sub->widget() != &MdiMen::instance()) closeScreen(sub->widget());
}

void frmRestore::Restore() {
  closeOtherScreens();
  // None of the early returns below bring the menus back; that happens in closeEvent, through
  // ReloadMenus.
  gMenu->LoadMenu(0, false);
  const QString folder = clsUtility::WithBackslash(txt_->text());
  txt_->setText(folder);
  // The index files are looked for again here, since the folder on disk may have changed after it
  // was listed.
  if (folder.isEmpty() || !backupset::hasIndexFiles(folder)) {
    clsUtility::ShowMessage(NoBackup, basekit::KindInformation);
    setMousePointer(0);
    return;
  }
  QList<int> ticked;
  for (int i = 0; i < lstComp_->count(); ++i)
    if (lstComp_->item(i)->checkState() == Qt::Checked) ticked << i;
  if (ticked.isEmpty()) {
    clsUtility::ShowMessage(QStringLiteral("Select Company.."), basekit::KindInformation);
    return;
  }
  const bool asNew = asNewCompany();
  // The screen has one number and one name to give, so two ticked companies cannot both become new
  // ones.
  if (asNew && ticked.size() != 1) {
    clsUtility::ShowMessage(QStringLiteral("Tick the one company to restore as a new company.."), basekit::KindInformation);
    return;
  }
  setMousePointer(99);
  bool restored = false;
  try {
    // A false answer ends the run before any company is touched; an exception goes to the handler
    // below.
    if (!companyrestore::ensureRegister()) {
      setMousePointer(0);
      return;
    }
    for (int i : std::as_const(ticked)) {
      const backupset::Entry& entry = entries_.at(i);
      companyrestore::Target target;
      if (asNew) {
        // Text that is no number reaches the check as 0. A refusal ends the run, as only one
        // company is ticked, and the focus goes to the name box when the refusal mentions "Name",
        // otherwise to the number box.
        const QString refusal = companyrestore::refusalAsNew(newNo_->text().toInt(), newName_->text());
        if (!refusal.isEmpty()) {
          setMousePointer(0);
          clsUtility::ShowMessage(refusal, basekit::KindInformation);
          (refusal.contains(QLatin1String("Name")) ? newName_ : newNo_)->setFocus();
          return;
        }
        target = companyrestore::newCompany(entry, newNo_->text().toInt(), newName_->text());
      } else {
        // A set whose files or number name another book is never restored over a company.
        if (const QString refusal = companyrestore::refusalOverOwn(entry); !refusal.isEmpty()) {
          // A refusal here skips this company only; the other ticked ones still get their turn.
          clsUtility::ShowMessage(refusal, basekit::KindInformation);
          continue;
        }
        target = companyrestore::ownCompany(entry);
      }
      // The answer decides three things: whether the right is tested, whether the overwrite
      // question is asked, and how the number is written in the progress text.
      const bool exists = companyrestore::databaseExists(target.databaseName);
      if (exists) {
        // Replacing a company's data needs a logged-in user with the right; restoring one
        // the server does not hold stays open to everyone (recovery on an empty server).
        if (!MayReplaceCompanyDatabase(QStringLiteral("mComp_Restore"))) {
          clsUtility::ShowMessage(QStringLiteral("Access Denied.."), basekit::KindInformation);
          continue;
        }
        if (!clsUtility::ShowMessage(QStringLiteral("Company No.") + QString::number(target.number) +
                                         QStringLiteral(" Already Exists!\r\nOverwrite it?"),
                                     basekit::KindYesNo, false))
          continue;
      }
      // This comes after every refusal and question, so a company the user declines to overwrite
      // is not closed for nothing.
      closeOpenCompanyFor(target);
      const auto progress = backupset::progressOnLabel(lbMsg_, restoringText(target, exists));
      // Lets waiting paint events through before the restore call takes over this thread.
      QCoreApplication::processEvents();
      companyrestore::restoreCompany(folder, entry, target, progress);
      restored = true;
      // Not reached when restoreCompany throws, so a company closed for a first restore that fails
      // is reported by closeEvent as not finished.
      if (!closedCompany_.isEmpty()) closedCompanyRestored_ = true;
    }
  } catch (const std::exception& e) {
    // An error ends the whole run: if the second of three companies fails, the third is not tried
    // and the first is not undone here. The screen stays open.
    LogError(backupset::failureText(e), ScreenName, QStringLiteral("Restore"), true);
    setMousePointer(0);
    return;
  }
  // When every ticked company was skipped, nothing is announced and the screen stays open for
  // another choice.
  if (restored) {
    clsUtility::ShowMessage(QStringLiteral("Restore is completed.."), basekit::KindInformation);
    closeScreen(this);
  }
  setMousePointer(0);
}

void frmRestore::closeOpenCompanyFor(const companyrestore::Target& target) {
  if (gCnnStr.isEmpty()) return;
  // Either match is enough. With company 5 open, a target numbered 5 closes it whatever its
  // database, and so does a target numbered 8 whose database name equals the open one in any
  // letter case.
  if (target.number != gCompany->No() && target.databaseName.compare(gCompany->File(), Qt::CaseInsensitive) != 0) return;
  // The name is taken before the closing, while gCompany still describes the open company.
  closedCompany_ = gCompany->Name();
  company::closeOpenCompany();
}

void frmRestore::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A refused close keeps the screen, so the notice and the menus wait for the close that
  // succeeds.
  if (!event->isAccepted()) return;
  if (!closedCompany_.isEmpty()) {
    // The stored name is emptied before the box is shown, so another close event cannot give the
    // same notice twice.
    const QString name = std::exchange(closedCompany_, QString());
    clsUtility::ShowMessage(closedCompanyRestored_
                                ? name + QStringLiteral(" was restored: open it again through Company > Select..")
                                : name + QStringLiteral(" was closed for a restore that did not finish: open it again "
                                                        "through Company > Select.."),
                            basekit::KindInformation);
  }
  ReloadMenus();
}
