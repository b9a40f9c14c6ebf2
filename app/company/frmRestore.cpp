#include "frmRestore.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Txt.h"
#include "backup_progress.h"
#include "folder_row.h"
#include "failure_text.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "company_opening.h"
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

QString numberOf(const QString& databaseName) { return QString::number(clsGenCompany::NumberInFileName(databaseName)); }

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
  cmdRestore_ = new vorn::CmdButton(QStringLiteral("&Restore"), this);
  cmdRestore_->setObjectName(QStringLiteral("cmdRestore"));
  cmdRestore_->setEnabled(false);
  lbMsg_ = new QLabel(this);
  lbMsg_->setObjectName(QStringLiteral("lbMsg"));
  layout->addLayout(folder.layout);
  layout->addWidget(lstComp_, 1);
  layout->addWidget(lbMsg_);
  layout->addWidget(cmdRestore_, 0, Qt::AlignRight);
  vorn::setScreenSizeTwips(this, 7800, 6300);

  connect(cmdBrowse_, &QPushButton::clicked, this, [this] {
    txt_->setText(clsUtility::BrowseFolder(this, QStringLiteral("Select Folder for Restore...")));
    if (!txt_->text().isEmpty()) ListBackupSets(txt_->text());
  });
  connect(txt_, &vorn::Txt::EntryDone, this, [this](int, bool& valid) {
    if (!QDir(txt_->text()).exists() || txt_->text().trimmed().isEmpty()) {
      clsUtility::ShowMessage(QStringLiteral("Invalid File Path.."), basekit::KindInformation);
      valid = false;
      return;
    }
    ListBackupSets(txt_->text());
  });
  const auto enableByBox = [this] { cmdRestore_->setEnabled(!txt_->text().isEmpty()); };
  connect(txt_, &vorn::Txt::TxtClick, this, enableByBox);
  connect(lstComp_, &QListWidget::itemClicked, this, enableByBox);
  connect(cmdRestore_, &vorn::CmdButton::ButtonClick, this, [this] { Restore(); });
}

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
  if (!listing.unpackError.isEmpty()) basekit::PromptService::current().box({listing.unpackError, QString()});
  setMousePointer(0);
  cmdRestore_->setEnabled(true);
  if (!listing.found) {
    clsUtility::ShowMessage(NoBackup, basekit::KindInformation);
    return;
  }
  lstComp_->clear();
  entries_ = listing.index.entries;
  for (const backupset::Entry& entry : std::as_const(entries_))
    (new QListWidgetItem(entry.companyText, lstComp_))->setCheckState(Qt::Unchecked);
  if (!listing.index.unreadable.isEmpty())
    clsUtility::ShowMessage(QStringLiteral("These index files name no company database: ") +
                                listing.index.unreadable.join(QStringLiteral(", ")) + QStringLiteral(".."),
                            basekit::KindInformation);
}

void frmRestore::closeOtherScreens() {
  if (!Mdi::exists()) return;
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
    if (sub->widget() && sub->widget() != this && sub->widget() != &MdiMen::instance()) closeScreen(sub->widget());
}

void frmRestore::Restore() {
  closeOtherScreens();
  gMenu->LoadMenu(0, false);
  const QString folder = clsUtility::WithBackslash(txt_->text());
  txt_->setText(folder);
  if (folder.isEmpty() || !backupset::hasIndexFiles(folder)) {
    clsUtility::ShowMessage(NoBackup, basekit::KindInformation);
    setMousePointer(0);
    return;
  }
  setMousePointer(99);
  bool ticked = false;
  bool restored = false;
  try {
    if (!companyrestore::ensureRegister()) {
      setMousePointer(0);
      return;
    }
    for (int i = 0; i < lstComp_->count(); ++i) {
      if (lstComp_->item(i)->checkState() != Qt::Checked) continue;
      ticked = true;
      const backupset::Entry& entry = entries_.at(i);
      const QString number = numberOf(entry.databaseName);
      // The register row of the number goes to the restored database: one that names
      // another database is a company replaced as much as the same database is.
      const QString registered = companyrestore::registeredDatabase(number.toInt());
      const bool otherDatabase =
          !registered.isEmpty() && registered.compare(entry.databaseName, Qt::CaseInsensitive) != 0;
      if (otherDatabase || companyrestore::databaseExists(entry.databaseName)) {
        // Replacing a company's data needs a logged-in user with the right; restoring one
        // the server does not hold stays open to everyone (recovery on an empty server).
        if (!MayReplaceCompanyDatabase(QStringLiteral("mComp_Restore"))) {
          clsUtility::ShowMessage(QStringLiteral("Access Denied.."), basekit::KindInformation);
          continue;
        }
        if (!clsUtility::ShowMessage(QStringLiteral("Company No.") + number + QStringLiteral(" Already Exists!\r\nOverwrite it?"),
                                     basekit::KindYesNo, false))
          continue;
      }
      const auto progress = backupset::progressOnLabel(lbMsg_, QStringLiteral("Restoring..") + number);
      QCoreApplication::processEvents();
      companyrestore::restoreCompany(folder, entry, progress);
      restored = true;
      if (replacesOpenCompany(entry, number)) openCompanyReplaced_ = true;
      if (otherDatabase && companyrestore::databaseExists(registered))
        clsUtility::ShowMessage(QStringLiteral("The database ") + registered + QStringLiteral(" of Company No.") + number +
                                    QStringLiteral(" stays on the server, listed under no company.."),
                                basekit::KindInformation);
    }
  } catch (const std::exception& e) {
    LogError(backupset::failureText(e), ScreenName, QStringLiteral("Restore"), true);
    setMousePointer(0);
    return;
  }
  if (!ticked) clsUtility::ShowMessage(QStringLiteral("Select Company.."), basekit::KindInformation);
  if (restored) {
    clsUtility::ShowMessage(QStringLiteral("Restore is completed.."), basekit::KindInformation);
    closeScreen(this);
  }
  setMousePointer(0);
}

bool frmRestore::replacesOpenCompany(const backupset::Entry& entry, const QString& number) const {
  if (gCnnStr.isEmpty()) return false;
  return number.toInt() == gCompany->No() || entry.databaseName.compare(gCompany->File(), Qt::CaseInsensitive) == 0;
}

void frmRestore::closeReplacedCompany() {
  const QString name = gCompany->Name();
  company::closeOpenCompany();
  clsUtility::ShowMessage(name + QStringLiteral(" was restored: open it again through Company > Select.."),
                          basekit::KindInformation);
}

void frmRestore::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  if (openCompanyReplaced_) {
    openCompanyReplaced_ = false;
    closeReplacedCompany();
  }
  ReloadMenus();
}
