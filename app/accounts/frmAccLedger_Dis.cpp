/*
 * Shows the current branch's ledgers in a grid and alters or deletes the one under the cursor.
 * loadList reads the ledgers, has ledgerListRows turn them into text lines, and fills the grid;
 * alterRecord and deleteRecord get the ledger's serial back from the current row with
 * registerRowNumber. They share curRow_, which both set before acting and which loadList passes to
 * the grid when filling it.
 */
#include "frmAccLedger_Dis.h"
#include <QBoxLayout>
#include <QLabel>
#include <stdexcept>
#include "CmdButton.h"
#include "Msf.h"
#include "acc_amount_text.h"
#include "basekit_error.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsUtility.h"
#include "frmAccLedger_Cre.h"
#include "globals.h"
#include "helpers.h"
#include "ledger_list_rows.h"
#include "register_grid.h"
#include "screen_host.h"
#include "report_connection.h"

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7200;
// Both count from 0 in the column list loadList gives to fillRegisterGrid: four columns come
// before Ledger Name, so it is 4, and Opening Bal is 6. Moving a column there means changing these
// too.
constexpr int NameCol = 4;
constexpr int OpeningCol = 6;
constexpr quint32 Grey = 0x808080;
constexpr int ReferredLedger = 50000;
}  // namespace

frmAccLedger_Dis::frmAccLedger_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmAccLedger_Dis"), parent, QSize(FormWidthTwips, FormHeightTwips), false,
                     Kind::Master) {
  setWindowTitle(QStringLiteral("Mmas_Ledger_Dis"));
  lbHeading_ = new QLabel(QStringLiteral("   Ledger Display"), this);
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lbHeading_);
  lbCount_->setText(QStringLiteral("Total :"));
  Cmd(PrintButton).setEnabled(CheckRights(QStringLiteral("mMas_Ledger_Dis_Prn")));
  Cmd(DeleteButton).setEnabled(CheckRights(QStringLiteral("mMas_Ledger_Dis_Del")));
  wireActions();
}

void frmAccLedger_Dis::loadList() {
  LedgerListRows list;
  try {
    setMousePointer(99);
    clsLedger ledgers;
    auto rows = ledgers.List(reportCnnStr(), 0, gBranch->BranchSno(), 1);
    // A missing result becomes an exception, so a failed read and a thrown error end in the same
    // handler.
    if (!rows) throw basekit::Error(ledgers.ErrorText());
    list = ledgerListRows(*rows, gAccountsType);
  } catch (const std::exception& error) {
    // The list ends with its one empty row.
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
    list = {};
  }
  QStringList lines;
  for (const LedgerListRow& row : list.rows) lines << row.text;
  // Outside a group company the Comp column keeps its place with width 0, so the column numbers
  // hold in both cases.
  const bool group = gCompany->IsGroup();
  fillRegisterGrid(*msf_,
                   {{QString(), 0},
                    {QString(), 0},
                    {QString(), 0},
                    {group ? QStringLiteral("Comp") : QString(), group ? 800 : 0},
                    {QStringLiteral("Ledger Name"), 4700},
                    {QStringLiteral("Under"), 2700},
                    {QStringLiteral("Opening Bal"), 2000, 7}},
                   lines, curRow_, NameCol, objectName());
  // Entry i of the list sits in grid row i + 1, so the first ledger is greyed in row 1.
  for (int i = 0; i < static_cast<int>(list.rows.size()); ++i)
    if (list.rows[static_cast<size_t>(i)].grey) msf_->SetCellStyle(i + 1, NameCol, 0, false, false, false, Grey);
  msf_->setFooterText(OpeningCol, drCrText(list.total));
  lbCount_->setText(QStringLiteral("Total Ledger(s) : ") + QString::number(list.records));
  markFilled();
  setMousePointer(0);
}

void frmAccLedger_Dis::alterRecord() {
  const int number = registerRowNumber(*msf_);
  curRow_ = msf_->Row();
  // Serial 1 cannot be altered from here. A serial of 0 or below must not go on either, since
  // setAlterSno would take it as a request for a new ledger.
  if (number <= 1) return;
  frmAccLedger_Cre& entry = newScreen<frmAccLedger_Cre>();
  entry.setAlterSno(number);
  showScreen(&entry);
  msf_->setRow(curRow_);
}

std::optional<ListedRowSource> frmAccLedger_Dis::listedRows() const {
  return everyRowOf(QStringLiteral("AccLedger_Master"), QStringLiteral("Led_Sno"));
}

void frmAccLedger_Dis::deleteRecord() {
  curRow_ = msf_->Row();
  int number = registerRowNumber(*msf_);
  if (number < 1) return;
  // Hidden column 1 marks a standard ledger with the text "True"; it is refused before the user is
  // asked to confirm.
  if (msf_->TextMatrix(msf_->Row(), 1) == QStringLiteral("True")) {
    clsUtility::ShowMessage(QStringLiteral("Standard Ledger.."), 7);
    msf_->setFocus();
    return;
  }
  if (!clsUtility::ShowMessage(QStringLiteral("Are You Sure to Delete..?"), 4)) return;
  clsLedger ledger;
  // The versions go in before Delete runs, so a ledger changed at another desk can be refused.
  ledger.setRowVersions(listedVersions(number));
  bool ok = false;
  ledger.Delete(number, gCnnStr, ok);
  if (!ok) {
    // The ledger's own text is shown only for error 50000 or a change at another desk; every other
    // failure gets the fixed sentence.
    const bool ownText = ledger.ErrorNumber() == ReferredLedger || ledger.ErrorText() == db::changedAtAnotherDeskText();
    clsUtility::ShowMessage(ownText ? ledger.ErrorText() : QStringLiteral("Can't delete referred ledger.."), 7);
  }
  LoadData();
  msf_->setFocus();
}
