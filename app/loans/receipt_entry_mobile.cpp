/*
 * Brings a mobile collection file into the receipt. Control runs from the browse button through
 * the choice of a path and the file's checks to the loading of the rows, and each step goes on
 * only when the one before has passed. The agent and the receipt date must be set first, since
 * marking the stored lines depends on both. The loaded lines stay in the shared state, where the
 * save finds their keys.
 */
#include "receipt_entry_mobile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "EditGrid.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "import_summary.h"
#include "listed_loan.h"
#include "message_service.h"
#include "product.h"
#include "stored_collections.h"

namespace receipt {

namespace {
void showBox(const QString& text, const QString& title, basekit::BoxIcon icon) {
  basekit::BoxRequest request;
  request.text = text;
  request.title = title;
  request.buttons = basekit::Buttons::Ok;
  request.icon = icon;
  basekit::PromptService::current().box(request);
}
}  // namespace

void EntryMobile::CmdBrowse_Click() {
  try {
    const QString chosen = chooseMobileFile();
    // An empty path means that no file was chosen; the focus returns to Fed In, where another
    // source can be picked.
    if (chosen.isEmpty()) {
      state_.txt[FedInBox]->setFocus();
      return;
    }
    importMobileFile(chosen);
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("CmdBrowse"));
  }
}

QString EntryMobile::chooseMobileFile() {
  basekit::FileOpenRequest request;
  request.owner = state_.screen;
  request.filters = QStringLiteral("Mobile Data (*.csv)");
  return basekit::PromptService::current().openFile(request);
}

void EntryMobile::importMobileFile(const QString& chosenPath) {
  // A mobile line's key holds the receipt's agent, so the agent comes first.
  if (state_.agentSno == 0) {
    clsUtility::ShowMessage(QStringLiteral("Empty Agent Name.."), 1);
    state_.txt[AgentBox]->setFocus();
    return;
  }
  state_.lbPath->setText(ShortPathName(chosenPath));
  if (state_.lbPath->text().isEmpty()) {
    clsUtility::ShowMessage(QStringLiteral("Select valid file.."), 1);
    state_.cmdBrowse->setFocus();
    return;
  }
  // Lets the path be painted before the file is read, while clicks and keys are held back so that
  // none can start something else in between.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (CheckMobileFile(state_.lbPath->text())) {
    state_.txt[ExcessBox]->setFocus();
  } else {
    state_.lbPath->clear();
    state_.cmdBrowse->setFocus();
  }
}

// The grid is not touched until every check has passed. Each way out puts the pointer back, and
// does so before a message is shown.
bool EntryMobile::CheckMobileFile(const QString& path) {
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
  // Compared in lower case, so Shop1 and SHOP1 are the same database.
  if (content.databaseName.toLower() != gCompany->File().toLower()) return refuse("Company DataBase Not Match..");
  try {
    markStoredLines(content, state_.receiptDate(), state_.agentSno);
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

void EntryMobile::LoadMobileRows(const MobileFileContent& content) {
  // Hidden while its rows change. Errors of the load are caught below, so the grid is shown again
  // after a failed load too.
  state_.ed->setVisible(false);
  // An earlier file's lines go before the load starts; if it throws, they must not reach the save
  // along with the rows now in the grid.
  state_.mobileLines.clear();
  MobileImport import;
  MobileLoadHelp help;
  help.closedLoan = closedLoanOn(gBranch->BranchSno(), state_.receiptDate(), state_.alterSno);
  help.storedMatches = [alterSno = state_.alterSno](const std::vector<exchange::CollectionLine>& lines) {
    return exchange::matchingStoredCollections(lines, alterSno);
  };
  help.skipMatches = [](const QStringList& described) {
    // The question is asked under the usual pointer, and the busy one comes back for the rest of
    // the load.
    setMousePointer(0);
    const bool skip = exchange::skipMatchingLines(described);
    setMousePointer(99);
    return skip;
  };
  try {
    import = loadCollections(*state_.rows, *state_.cells, content, state_.receiptDate(), grid_.listedLoan(), help);
    // Kept for saveWithMobileKeys, which stores the key of each line whose loan still stands in a
    // row.
    state_.mobileLines = std::move(import.loadedLines);
  } catch (const std::exception& error) {
    import.lookUpErrors.push_back(QString::fromUtf8(error.what()));
  }
  // After a throw from the load this holds that one error, as import was still empty then.
  for (const QString& error : import.lookUpErrors)
    showBox(error, QStringLiteral("Error in Load - Party From Mobile"), basekit::BoxIcon::Critical);
  grid_.CalcTotals();
  state_.ed->setVisible(true);
  exchange::ImportSection summary = import.section(QStringLiteral("Mobile file ") + state_.lbPath->text(), content.announcedTotal);
  // The skipped lines' keys are stored now and not with the receipt, so they hold even if the
  // receipt is never saved. A refusal only adds a note.
  const QString refusal = exchange::storeImportKeys(import.skippedKeys);
  if (!refusal.isEmpty()) summary.notes << QStringLiteral("The lines skipped could not be marked stored: ") + refusal;
  if (!import.failedLines.empty()) {
    // An empty text back means the lines were written; otherwise it is the reason they were not,
    // which goes into the summary.
    const QString kept = exchange::appendRejects(mobileRejectsFile(),
                                                 mobileRejects(import, state_.lbPath->text(), state_.receiptDate(), state_.agentSno));
    summary.notes << (kept.isEmpty() ? QStringLiteral("The failed lines are set aside in ") +
                                           QDir::toNativeSeparators(mobileRejectsFile())
                                     : QStringLiteral("The failed lines could not be set aside: ") + kept);
  }
  setMousePointer(0);
  exchange::showImportSummary({summary});
}

}  // namespace receipt
