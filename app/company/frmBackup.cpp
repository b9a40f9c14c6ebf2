/*
 * Lists the register's companies with tick boxes and backs up each ticked one into the chosen
 * folder. The constructor builds the widgets and then fills the list; the folder box and the
 * browse button feed chosenFolder_, and Backup() reads that field, not the box. Backup() makes the
 * folder if it is missing, runs the companies one after another, packs the written files on
 * request, remembers the folder and closes the screen. List rows and companies_ are matched by
 * index, so they must be filled together and in the same order.
 */
#include "frmBackup.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Txt.h"
#include "backup_archive.h"
#include "backup_progress.h"
#include "folder_row.h"
#include "failure_text.h"
#include "clsUtility.h"
#include "company_backup.h"
#include "function_keys.h"
#include "key_codes.h"
#include "key_router.h"
#include "twips_geometry.h"
#include "message_service.h"
#include "shell/busy_pointer.h"
#include "shell/clsMenu.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/screen_host.h"

namespace {

const QString ScreenName = QStringLiteral("frmBackup");

}  // namespace

frmBackup::frmBackup(QWidget* parent) : QWidget(parent) {
  setObjectName(ScreenName);
  setWindowTitle(QStringLiteral("   Backup"));
  buildUi();
  clsUtility::SetupForm(this, false);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
  ListCompany();
}

void frmBackup::buildUi() {
  auto* layout = new QVBoxLayout(this);
  const FolderRow folder = makeFolderRow(this, QStringLiteral("Backup &To"));
  txt_ = folder.txt;
  cmdBrowse_ = folder.browse;
  cmdBrowse_->setObjectName(QStringLiteral("CmdBrowse"));
  cmdBrowse_->setToolTip(QStringLiteral("Browse for folder"));
  lstComp_ = new QListWidget(this);
  lstComp_->setObjectName(QStringLiteral("lstComp"));
  chkZip_ = new QCheckBox(QStringLiteral("Backup With Zip"), this);
  chkZip_->setObjectName(QStringLiteral("ChkZip"));
  cmdBackup_ = new vorn::CmdButton(QStringLiteral("Back&up"), this);
  cmdBackup_->setObjectName(QStringLiteral("CmdBackup"));
  lblMsg_ = new QLabel(this);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));
  layout->addLayout(folder.layout);
  layout->addWidget(lstComp_, 1);
  layout->addWidget(chkZip_);
  layout->addWidget(lblMsg_);
  layout->addWidget(cmdBackup_, 0, Qt::AlignRight);
  vorn::setScreenSizeTwips(this, 7800, 6300);

  connect(cmdBrowse_, &QPushButton::clicked, this, [this] {
    const QString folder = clsUtility::BrowseFolder(this, QStringLiteral("Select Folder for Backup Database"));
    // An empty result is stored too: it clears both the box and the chosen folder, and Backup()
    // then sends the user back to the box.
    txt_->setText(folder);
    takeFolder(folder);
  });
  connect(txt_, &vorn::Txt::TxtClick, this, [this] {
    cmdBackup_->setEnabled(!txt_->text().trimmed().isEmpty());
    takeFolder(txt_->text());
  });
  connect(txt_, &vorn::Txt::LostFocus, this, [this] { takeFolder(txt_->text()); });
  // Backup() switches its button off and a failed run leaves it off; clicking a row brings it
  // back, provided a folder is chosen.
  connect(lstComp_, &QListWidget::itemClicked, this,
          [this] { cmdBackup_->setEnabled(!chosenFolder_.trimmed().isEmpty()); });
  connect(cmdBackup_, &vorn::CmdButton::ButtonClick, this, [this] { Backup(); });
}

void frmBackup::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  gReloadLists = false;
  txt_->setFocus();
  txt_->setCursorPosition(txt_->text().size());
}

void frmBackup::keyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    basekit::closeAfterQuestion(this);
  } else if (keyCode >= vorn::KeyCode::F1 && keyCode <= vorn::KeyCode::F12) {
    // Copied first because keyCode is a reference: once it is zeroed, the function key could no
    // longer be passed on.
    const int key = keyCode;
    keyCode = 0;
    basekit::handleFunctionKey(key, shift);
  }
}

void frmBackup::takeFolder(const QString& folder) { chosenFolder_ = folder; }

void frmBackup::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A close that was refused leaves the screen open, so the menus must stay as they are.
  if (event->isAccepted()) ReloadMenus();
}

bool frmBackup::ListCompany() {
  try {
    if (!companybackup::registerExists()) {
      clsUtility::ShowMessage(QStringLiteral("No company found.."), basekit::KindInformation);
      return false;
    }
    companies_ = companybackup::registerCompanies();
  } catch (const std::exception& e) {
    LogError(backupset::failureText(e), ScreenName, QStringLiteral("ListCompany"), true);
    return false;
  }
  lstComp_->clear();
  for (const backupset::Entry& company : std::as_const(companies_)) {
    // Giving the list as parent appends the item, which keeps row i beside companies_[i].
    auto* row = new QListWidgetItem(company.companyText, lstComp_);
    row->setCheckState(Qt::Checked);
  }
  lstComp_->setCurrentRow(-1);
  txt_->setText(companybackup::proposedFolder(QDate::currentDate()));
  // The proposal must be stored as well as shown, since Backup() works from chosenFolder_.
  takeFolder(txt_->text());
  return true;
}

void frmBackup::Backup() {
  setMousePointer(99);
  // Switched off before any check, so an early return leaves the menus off until closeEvent()
  // reloads them.
  gMenu->LoadMenu(0, false);
  QString folder = chosenFolder_;
  if (folder.trimmed().isEmpty() || !QDir(folder).exists()) {
    QCoreApplication::processEvents();
    // A blank name never reaches MakeFolder(); a named but missing folder is created, and if that
    // fails the focus returns to the box and nothing is written.
    if (folder.trimmed().isEmpty() || !clsUtility::MakeFolder(folder)) {
      txt_->setFocus();
      setMousePointer(0);
      return;
    }
  }
  // From here on the backup, the packing and the remembered folder all use this one form of the
  // path.
  folder = clsUtility::WithBackslash(folder);
  chosenFolder_ = folder;

  bool ticked = false;
  QStringList written;
  for (int i = 0; i < lstComp_->count(); ++i) {
    if (lstComp_->item(i)->checkState() == Qt::Checked) {
      ticked = true;
      // While the button is off, a click delivered by processEvents() below cannot start a second
      // run inside this one.
      cmdBackup_->setEnabled(false);
      // mid(3, 30) skips the first three characters of the row text and keeps at most 30 after
      // them: a row "07 Main" gives "BACKUP - Main ...".
      const auto progress = backupset::progressOnLabel(
          lblMsg_, QStringLiteral("BACKUP - ") + lstComp_->item(i)->text().mid(3, 30) + QStringLiteral(" ..."));
      QCoreApplication::processEvents();
      try {
        written << companybackup::backupCompany(folder, companies_.at(i), progress);
      } catch (const std::exception& e) {
        // One failure ends the whole run: later companies are not tried, nothing is packed, the
        // folder is not remembered and the screen stays open.
        LogError(backupset::failureText(e), ScreenName, QStringLiteral("CmdBakup_Click"), true);
        setMousePointer(0);
        return;
      }
    }
    QCoreApplication::processEvents();
  }
  // Known only after the loop; with no row ticked, nothing has been written.
  if (!ticked) {
    clsUtility::ShowMessage(QStringLiteral("Select Company...."), basekit::KindInformation);
    setMousePointer(0);
    return;
  }
  // The files are packed only when the box is ticked, and a failed packing merely changes the
  // message: the run still counts as done.
  const bool packed = chkZip_->isChecked() && packSet(folder, written);
  clsUtility::ShowMessage(packed ? QStringLiteral("Backup Was Taken (WithZip).. ") : QStringLiteral("Backup Was Taken.."),
                          basekit::KindInformation);
  companybackup::rememberFolder(folder);
  closeScreen(this);
  setMousePointer(0);
}

bool frmBackup::packSet(const QString& folder, const QStringList& files) {
  lblMsg_->setText(QStringLiteral("Zipping..Wait "));
  lblMsg_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
  // Lets the label repaint before the packing holds up the event loop.
  QCoreApplication::processEvents();
  bool packed = true;
  try {
    backupset::packIntoArchive(folder, files);
  } catch (const std::exception& e) {
    // The loose files stay: the backup itself is complete without the archive.
    basekit::PromptService::current().box({backupset::failureText(e), QString()});
    packed = false;
  }
  lblMsg_->setText(QStringLiteral("Finished.."));
  return packed;
}
