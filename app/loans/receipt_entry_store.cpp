/*
 * Checks, saves and loads a receipt. A save goes from runSaveChecks through SaveData to
 * saveWithMobileKeys, which gives the stored receipt's number, or 0 with a reason. After that a
 * new receipt's screen is emptied for the next one, while an altered one's is closed. LoadData
 * fills the same boxes and rows from a stored receipt, and keeps its voucher key and row versions
 * for the save that follows.
 */
#include "receipt_entry_store.h"
#include "unsaved_work.h"
#include <QFrame>
#include <QSet>
#include <exception>
#include "EditGrid.h"
#include "TransactionScope.h"
#include "Txt.h"
#include "busy_pointer.h"
#include "clsGenCompany.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsLoanSetup.h"
#include "clsUtility.h"
#include "commit_outcome.h"
#include "globals.h"
#include "helpers.h"
#include "read_ahead.h"
#include "save_failure.h"
#include "save_token.h"
#include "screen_host.h"
#include "stored_number.h"

namespace receipt {

// Header first, then rows, then amounts: the first check that fails puts the focus where the entry
// is to be mended, and SaveData is not reached.
void EntryStore::runSaveChecks() {
  try {
    if (!header_.CheckHeaderField(DateBox)) {
      state_.txt[DateBox]->setFocus();
      return;
    }
    if (!header_.CheckHeaderField(AgentBox)) {
      state_.txt[AgentBox]->setFocus();
      return;
    }
    const SaveCheck check = state_.rows->checkForSave(state_.receiptDate());
    if (!check.passed) {
      clsUtility::ShowMessage(check.message, 1);
      state_.ed->setCol(check.col);
      state_.ed->setRow(check.row);
      state_.ed->setFocus();
      return;
    }
    // Rows can all pass and still hold no amount, so a receipt without any is stopped here.
    if (!check.hasAmounts) {
      clsUtility::ShowMessage(QStringLiteral("No Transaction Found.."), 1);
      state_.ed->setFocus();
      return;
    }
    SaveData();
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("Cmd_Click (Save)"));
  }
}

void EntryStore::SaveData() {
  // Without a yes nothing is stored, and the entry stays as typed.
  if (!clsUtility::ShowMessage(QString(), 6)) {
    state_.txt[ExcessBox]->setFocus();
    return;
  }
  try {
    setMousePointer(99);
    ReceiptHeader header;
    header.alterSno = state_.alterSno;
    header.vchSno = loadedVchSno_;
    header.seriesSno = state_.seriesSno;
    header.vchNo = state_.txt[VchNoBox]->text();
    header.date = state_.receiptDate();
    header.agentName = state_.txt[AgentBox]->text();
    header.agentSno = state_.agentSno;
    header.areaName = state_.txt[AreaBox]->text();
    header.areaSno = state_.areaSno;
    header.excessText = state_.txt[ExcessBox]->text();
    header.totalAmtText = state_.txt[TotalAmtBox]->text();
    header.cashLedSno = state_.series.vchSeries().CashLedSno();
    header.userSno = gUserSno;
    header.defaultLedSno = gLoanSetup->DefaultLedgerSno();
    header.defaultLedName = gLoanSetup->DefaultLedgerName();
    header.addLessLedSno = gLoanSetup->AddLessLedgerSno();
    header.addLessLedName = gLoanSetup->AddLessLedgerName();
    header.excessLedSno = gLoanSetup->ExcessLedgerSno();
    header.excessLedName = gLoanSetup->ExcessLedgerName();
    const auto receipt = state_.rows->buildReceipt(header);
    receipt->setRowVersions(loadedVersions_);
    // What the entry shows once the receipt is stored (its number, the next one) comes with
    // its COMMIT.
    db::ReadsAhead reads;
    // Only a new receipt needs this: after an alteration the screen closes and shows no next
    // number.
    if (state_.alterSno == 0) EntrySeries::readShowAhead(reads, state_.seriesSno, state_.receiptDate());
    QString refusal;
    const int saved = saveWithMobileKeys(*receipt, refusal, reads);
    // Nothing was stored, so the entry stays open for another try.
    if (saved == 0) {
      setMousePointer(0);
      clsUtility::ShowMessage(refusal, 8, true, QStringLiteral("Can't Save.."));
      // The loans' figures as the server holds them now, unless it was out of reach (as just said).
      if (!db::saysServerOutOfReach(refusal)) reReadBalances();
      return;
    }
    if (state_.alterSno != 0) {
      setMousePointer(0);
      gReloadLists = true;
      closeScreen(state_.screen);
      return;
    }
    // Has to come before ShowVchNo below, which may put the next number in the box; the number the
    // user saw is still read from there.
    tellStoredVchNo(saved);
    gCompany->setlEntry(state_.receiptDate());
    vorn::forgetTypedWork(state_.screen);
    ClearEditGrid(*state_.ed);
    // The next receipt's rows start at the first cell, not where this one's were left.
    state_.ed->setCol(Serial);
    // Also drops the mobile lines just stored, whose keys would otherwise be offered again with a
    // later receipt that holds the same loans.
    header_.ClearHeader();
    state_.frPartyDetails->hide();
    header_.ShowVchNo();
    // A number that the user can type is emptied and asked for first; otherwise the next entry
    // starts at the agent.
    if (state_.txt[VchNoBox]->isVisible() && !state_.txt[VchNoBox]->Locked()) {
      state_.txt[VchNoBox]->clear();
      state_.txt[VchNoBox]->setFocus();
    } else {
      state_.txt[AgentBox]->setFocus();
    }
    setMousePointer(0);
  } catch (const std::exception& error) {
    state_.logError(error, QStringLiteral("SaveData"));
  }
}

// The receipt takes the number its voucher received, which another desk's receipt may have
// taken from the box meanwhile. A failed read leaves the receipt stored as it is.
void EntryStore::tellStoredVchNo(int masSno) {
  // With the number box hidden there is nothing to compare, but after a lost answer to the COMMIT
  // the stored receipt is read all the same.
  if (!state_.txt[VchNoBox]->isVisible() && !db::lastCommitAnswerLost()) return;
  clsLoanReceipt stored;
  try {
    stored.Load(gCnnStr, masSno);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), state_.screen->objectName(), QStringLiteral("SaveData"), false);
    tellStoredNumber(QStringLiteral("Vch No"), state_.txt[VchNoBox]->text(), QString());
    return;
  }
  tellStoredNumber(QStringLiteral("Vch No"), state_.txt[VchNoBox]->text(), stored.VchNo());
}

// Stores the receipt and, for rows that came from a mobile file, the keys of their lines in one
// transaction, so that neither is kept without the other. On failure it returns 0 and puts the
// reason in refusal.
int EntryStore::saveWithMobileKeys(clsLoanReceipt& built, QString& refusal, db::ReadsAhead& reads) {
  QSet<int> held;
  for (int row = 1; row < state_.ed->Rows(); ++row) held.insert(state_.rows->loanOf(row));
  std::vector<exchange::ImportKey> keys;
  for (const MobileLine& line : state_.mobileLines) {
    // A line whose loan is no longer in the grid is not marked stored: if the file gave loans 5, 8
    // and 9 and the row of 8 is gone, only the keys of 5 and 9 are kept.
    if (!held.contains(line.loanSno)) continue;
    keys.push_back(line.key);
    // Agent and date are taken as they stand at the save, since both may have changed after the
    // file was read.
    keys.back().origin = QString::number(state_.agentSno);
    keys.back().date = state_.receiptDate();
  }
  if (keys.empty()) {
    // One flight: the receipt, its COMMIT and the stored receipt read behind it by the key it takes.
    if (state_.alterSno == 0) clsLoanReceipt::readLoadAhead(reads, gCnnStr, db::StoredKey);
    const int saved = built.Save(gCnnStr, state_.alterSno);
    if (saved == 0) refusal = built.SQLError();
    return saved;
  }
  // The mobile lines' keys are stored in the receipt's transaction, naming the receipt's key.
  db::TransactionScope scope(gCnnStr);
  const int saved = built.Save(gCnnStr, state_.alterSno);
  if (saved == 0) {
    refusal = built.SQLError();
    return 0;
  }
  // The keys name the receipt by its number, which is known only once Save has returned.
  for (exchange::ImportKey& key : keys) key.masSno = saved;
  if (state_.alterSno == 0) clsLoanReceipt::readLoadAhead(reads, gCnnStr, saved);
  refusal = exchange::storeImportKeys(keys);
  // The commit is tried only when the keys were accepted. If it fails without an error of its own
  // a general reason is given, because an empty refusal would read as success.
  if (refusal.isEmpty() && !scope.commit())
    refusal = scope.firstError() ? scope.firstError()->message() : QStringLiteral("The receipt was not stored..");
  // By now saved holds a number even when the keys or the commit were refused, so the refusal
  // decides the result.
  return refusal.isEmpty() ? saved : 0;
}

void EntryStore::reReadBalances() {
  state_.rows->refreshBalances(grid_.listedLoan());
}

// Opens the stored receipt that alterSno names. Agent and area get their OldText and number along
// with their text, so leaving them unchanged asks nothing of a pick list.
void EntryStore::LoadData() {
  setMousePointer(99);
  try {
    clsLoanReceipt receipt;
    receipt.Load(gCnnStr, state_.alterSno);
    if (receipt.Sno() == 0) {
      setMousePointer(0);
      clsUtility::ShowMessage(QStringLiteral("No Receipt Found.."), 1);
      state_.alterSno = 0;
      closeScreen(state_.screen);
      return;
    }
    loadedVchSno_ = receipt.VchSno();
    loadedVersions_ = receipt.RowVersions();
    // Set before ShowVchNo below, which hands the stored number, series and date to the series
    // together with the date in the box.
    state_.loaded = {receipt.VchNo(), receipt.SeriesSno(), receipt.RcptDate()};
    state_.seriesSno = receipt.SeriesSno();
    state_.txt[VchNoBox]->setText(receipt.VchNo());
    state_.txt[DateBox]->setText(clsUtility::DateToText(receipt.RcptDate()));
    state_.txt[AgentBox]->setText(receipt.AgentName());
    state_.txt[AgentBox]->setOldText(clsUtility::KeyText(receipt.AgentName()));
    state_.agentSno = receipt.AgentSno();
    state_.txt[AgentBox]->setTag(QString::number(state_.agentSno));
    state_.txt[AreaBox]->setText(receipt.AreaName());
    state_.txt[AreaBox]->setOldText(clsUtility::KeyText(receipt.AreaName()));
    state_.areaSno = receipt.AreaSno();
    state_.txt[ExcessBox]->setText(receipt.ExcessAmt().toText2());
    const auto lines = receipt.ReceiptDetails();
    state_.ed->setVisible(false);
    // One row more than there are lines, as they start at row 1, and never fewer than two: 3 lines
    // give 4 rows, none gives 2.
    state_.ed->setRows(std::max(lines->Count(), 1) + 1);
    state_.storedAmounts.clear();
    int row = 1;
    for (const auto& line : *lines) {
      if (state_.shown(PrintName)) grid_.showPrintFont(row);
      state_.rows->writeStoredLine(row++, *line);
      // Added up, since a loan may stand on several lines: 100 and 50 for the same loan keep 150.
      state_.storedAmounts[line->LoanLedger()->Sno()] += line->Amount();
    }
    state_.ed->setRow(1);
    state_.ed->setCol(Serial);
    state_.ed->setVisible(true);
    grid_.CalcTotals();
    header_.ShowVchNo();
  } catch (const std::exception& error) {
    // A receipt that could not be read whole is not left open for alteration.
    state_.logError(error, QStringLiteral("LoadData"));
    state_.alterSno = 0;
    closeScreen(state_.screen);
  }
  setMousePointer(0);
}

}  // namespace receipt
