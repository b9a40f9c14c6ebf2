// Voucher entry's save, load and print.
#include <QPlainTextEdit>
#include "unsaved_work.h"
#include <exception>
#include "CmdButton.h"
#include "EditGrid.h"
#include "Sel.h"
#include "Txt.h"
#include "basekit_error.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "clsVchSeries.h"
#include "clsVoucher.h"
#include "frmAccVoucher_Cre.h"
#include "globals.h"
#include "stored_number.h"
#include "helpers.h"
#include "modColFunction.h"
#include "product.h"
#include "read_ahead.h"
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "voucher_kinds.h"
#include "voucher_printing.h"

using core::Money;
using namespace vouchers;

namespace {
// Holds one text for the whole process, created empty on first use. The setter below and PrintVch
// share it through this reference, so a text set once stays in force for later prints until an
// empty one replaces it.
QString& printFailure() {
  static QString text;
  return text;
}
}  // namespace

void frmAccVoucher_Cre::setPrintFailureForTest(const QString& text) { printFailure() = text; }

// Reads the live grid, so the answer follows unsaved edits. Types other than receipt (1) and
// payment (2) pass without any line being looked at.
bool frmAccVoucher_Cre::CheckCashBank() {
  GridCells cells(*ed_);
  return hasCashBankLine(cells, typeInBox(), words_);
}

// Checks, confirms and stores the voucher on screen, then hands it to afterStored. Each refusal
// returns before that call with the typed work still in place. saving_ covers the whole run, the
// steps after the save included, so a second call made meanwhile returns at once.
void frmAccVoucher_Cre::SaveData() {
  if (saving_ || !saveAllowed_) return;
  saving_ = true;
  // Drops the flag on every way out, the early returns and exceptions included. Without it, one
  // refused save would block all later ones.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{saving_};
  std::unique_ptr<clsVoucher> voucher;
  QString shownNumber;
  // The next number the entry shows once the voucher is stored comes with its COMMIT.
  db::ReadsAhead reads;
  try {
    // The first failing box takes the focus and ends the save, so the order of this list decides
    // which problem the user is sent to first.
    for (int index : {SeriesBox, TypeBox, NumberBox, DateBox}) {
      if (!CheckField(index)) {
        txt_[index]->setFocus();
        return;
      }
    }
    ComputeTotals(ed_->Rows() - 1);
    GridCells cells(*ed_);
    if (const auto refusal = checkLines(cells, typeInBox(), words_, billBreakups_)) {
      clsUtility::ShowMessage(*refusal, 1);
      ed_->setFocus();
      return;
    }
    // Asked only after the checks have passed. A "no" puts the cursor in the narration and stores
    // nothing.
    if (!clsUtility::ShowMessage(QString(), 6)) {
      txtRem_->setFocus();
      return;
    }
    VoucherHeader header{typeInBox(), txt_[SeriesBox]->Tag().toInt(), txt_[NumberBox]->text(), dateInBox(),
                         txtRem_->toPlainText(), gUserSno};
    // Kept from before the save, so that afterStored can pass on both this number and the one the
    // voucher holds afterwards.
    shownNumber = header.vchNo;
    voucher = buildVoucher(header, cells, billBreakups_);
    voucher->setRowVersions(loadedVersions_);
    // Only a new voucher needs this, as an alteration closes the screen once it is stored. The
    // boxes are read here because they still hold the series and date being saved, and reads lives
    // until SaveData ends, so through clearForNext too.
    if (alterSno_ == 0)
      clsVchSeries::readLoadAhead(reads, gCnnStr, txt_[SeriesBox]->Tag().toInt(), clsUtility::TextToDate(txt_[DateBox]->text()));
    // Save works with a copy, so alterSno_ still tells afterStored whether this was a new voucher
    // or an alteration. ok starts at 0, which counts as failure unless Save changes it.
    int alter = alterSno_;
    int ok = 0;
    voucher->Save(gCnnStr, alter, ok);
    if (ok == 0) {
      clsUtility::ShowMessage(voucher->ErrorText(), 1);
      txt_[DateBox]->setFocus();
      return;
    }
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("SaveData"), true);
    return;
  }
  // Stands outside the try block and is reached only when the save reported success.
  afterStored(*voucher, shownNumber);
}

// Once the voucher is stored every step runs, whatever an earlier one reported, so the screen
// never offers the stored voucher for a second save.
void frmAccVoucher_Cre::afterStored(clsVoucher& voucher, const QString& shownNumber) {
  const auto step = [this](const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& error) {
      LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("SaveData"), true);
    }
  };
  // An alteration ends here: it is not offered for printing and does not change the remembered
  // type and series. The reload flag is set before the screen closes.
  if (alterSno_ != 0) {
    gReloadLists = true;
    closeScreen(this);
    return;
  }
  step([&] { tellStoredNumber(QStringLiteral("Vch No"), shownNumber, voucher.VchNo()); });
  if (vchSeries_->PrintVoucher()) {
    step([&] {
      if (clsUtility::ShowMessage(QString(), 2)) PrintVch(voucher);
    });
  }
  // Type and series come from the boxes' tags, so this has to run before clearForNext applies the
  // series and resets the screen.
  step([this] {
    const QString type = txt_[TypeBox]->Tag();
    const QString series = txt_[SeriesBox]->Tag();
    for (const QString& key : savedSeriesKeys(type.toInt(), gAccountsType))
      clsSettings::SaveValue(product::name(), settingsSection(), key, series);
    clsSettings::SaveValue(product::name(), settingsSection(), lastTypeKey(), type);
  });
  step([this] { gCompany->setlEntry(dateInBox()); });
  clearForNext();
}

// Empties the screen for another voucher of the same type and series. Each step catches its own
// errors, so a failure while clearing the grid does not stop the series from being applied or the
// first row from being set up.
void frmAccVoucher_Cre::clearForNext() {
  const auto step = [this](const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& error) {
      LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("SaveData"), true);
    }
  };
  step([this] {
    vorn::forgetTypedWork(this);
    ClearRowsAfter(-1);
    // SaveData passes these to buildVoucher, so any left here would go into the next voucher.
    billBreakups_.clear();
    txtRem_->clear();
    totals_ = {};
    ComputeTotals(0);
  });
  step([this] { ApplySeries(); });
  step([this] {
    LockRowsFrom(2);
    SetFirstRowSide(1);
  });
  if (vchSeries_->NumMethod() == 1) {
    txt_[NumberBox]->setFocus();
    return;
  }
  ed_->setFocus();
  ed_->setCol(ColParticulars);
  ed_->setRow(1);
}

// Fills the screen from the stored voucher alterSno_. The series is loaded before the number is
// settled and the side words are chosen before the lines are placed, because the later steps read
// them.
void frmAccVoucher_Cre::LoadData() {
  try {
    saveAllowed_ = CheckRights(QStringLiteral("mEntry_Vch_Alt"));
    clsVoucher loaded;
    auto header = loaded.FetchForEntry(gCnnStr, alterSno_);
    if (!header) throw basekit::Error(QStringLiteral("The voucher could not be read.."));
    loadedVersions_ = loaded.RowVersions();
    const auto v = readFetched(*header);
    if (!v) {
      cmdSave_->setEnabled(saveAllowed_);
      return;
    }
    billBreakups_ = v->breakups;
    txt_[TypeBox]->setTag(QString::number(v->vchType));
    txt_[TypeBox]->setText(v->typeName);
    txt_[TypeBox]->setOldText(clsUtility::KeyText(v->typeName));
    txt_[SeriesBox]->setTag(QString::number(v->seriesSno));
    txt_[SeriesBox]->setText(v->seriesName);
    txt_[SeriesBox]->setOldText(clsUtility::KeyText(v->seriesName));
    txt_[NumberBox]->setText(v->vchNo);
    txt_[DateBox]->setText(clsUtility::DateToText(v->vchDate));
    txt_[DateBox]->setOldText(QString::number(v->vchDate));
    txtRem_->setPlainText(v->narration);
    bool ok = false;
    vchSeries_->Load(gCnnStr, v->seriesSno, v->vchDate, ok);
    // restartPeriodStart depends on the series and date just loaded, so this must follow Load.
    // These are the three values numberBoxFor compares to decide whether the voucher keeps its
    // number.
    loaded_ = {v->vchNo, v->seriesSno, vchSeries_->restartPeriodStart()};
    loadedVchDate_ = v->vchDate;
    ApplySeries();
    words_ = SideWords::forOption(gAccSetup->UseToBy());
    ClearRowsAfter(-1);
    SetFirstRowSide(1);
    GridCells cells(*ed_);
    const bool lineNarration = gAccSetup->LineNarration();
    // The balance before the voucher is fetched once per ledger, however many lines name it.
    std::map<int, Money> balances;
    int openRow = 0;  // a line row the lines before it left open
    for (const LoadedLine& line : v->lines) {
      const int r = line.row;
      if (r < 1) continue;
      // The grid must reach this row before anything is written to it.
      growRows(rowsForLoadedLine(r, ed_->Rows()));
      // When the line before opened this row, the row may not have existed yet; it does now.
      if (r == openRow) ed_->setRowLocked(r, false);
      putLoadedLine(cells, line, words_);
      if (!lineNarration) {
        // While the totals up to this row differ, the next line stays open. With 500 debit on row
        // 1 and no credit yet, openRow becomes 3.
        ComputeTotals(r);
        if (totals_.cr != totals_.dr) {
          openRow = r + 2;
          if (openRow < ed_->Rows()) ed_->setRowLocked(openRow, false);
        }
      }
      if (!balances.count(line.ledSno)) {
        balances[line.ledSno] = GetLedgerBalance(line.ledSno, v->vchDate, v->vchDate, gBranch->BranchSno(), vchAccType_);
      }
      ed_->setTextMatrix(r, ColBalance, balances[line.ledSno].toShortText());
      // Runs again for each line, so the last call for a ledger covers all its lines placed so
      // far. The old ledger is 0 because none was replaced.
      showRunningBalances(cells, line.ledSno, 0, balances[line.ledSno], words_, [this] { growRows(ed_->Rows() + 1); });
    }
    // Such a voucher can be looked at but not saved, whatever the user's rights.
    if (v->refNo != 0 || v->vchType == 8) saveAllowed_ = false;
    ed_->setVisible(true);
  } catch (const std::exception& error) {
    // The screen may be only half filled by now, so saving is turned off to keep a partial voucher
    // from replacing the stored one.
    saveAllowed_ = false;
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
  cmdSave_->setEnabled(saveAllowed_);
}

void frmAccVoucher_Cre::PrintVch(clsVoucher& voucher) {
  // Within afterStored this error is caught by the print step, so the steps after it still run.
  if (!printFailure().isEmpty()) throw basekit::Error(printFailure());
  previewVoucher(voucher, *vchSeries_);
}
