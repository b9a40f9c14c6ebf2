/*
 * Lists parties in a grid and runs the actions on the chosen row: alteration, deletion, loan
 * history and photo. loadList turns each record into one tab-joined line and hands the lines to
 * the inherited fillGrid, so the order of fields in a line fixes the column numbers used
 * elsewhere, such as the one the photo name is read from. Deletion works with the row versions
 * kept for the listed party and reloads the list afterwards. Loading, altering and the grid's own
 * keys catch exceptions here and log them.
 */
#include "frmParty_Dis.h"
#include <QBoxLayout>
#include <QLabel>
#include <exception>
#include "CmdButton.h"
#include "Msf.h"
#include "Recordset.h"
#include "busy_pointer.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "frmParty_Cre.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "helpers.h"
#include "key_codes.h"
#include "later_screens.h"
#include "register_grid.h"
#include "screen_host.h"
#include "report_connection.h"

namespace {
constexpr int FormWidthTwips = 10155;
constexpr int FormHeightTwips = 7950;
// Function key codes run on from F1, so F1 + 7 is F8 and F1 + 9 is F10.
constexpr int F8 = vorn::KeyCode::F1 + 7;
constexpr int F10 = vorn::KeyCode::F1 + 9;
// Place of Party_ImgFile in the lines built by loadList, counted from 0 with Party_Sno first.
// Adding or moving a field there means changing this number.
constexpr int PhotoCol = 10;
}  // namespace

frmParty_Dis::frmParty_Dis(QWidget* parent)
    : RegisterScreen(QStringLiteral("frmParty_Dis"), parent, QSize(FormWidthTwips, FormHeightTwips), true,
                     Kind::Master) {
  lbHeading_ = new QLabel(QStringLiteral("   Party Display"), this);
  // The cast is unchecked, so the base screen's layout has to be a QBoxLayout. Position 0 puts the
  // heading above everything else.
  static_cast<QBoxLayout*>(layout())->insertWidget(0, lbHeading_);
  lbCount_->setText(QStringLiteral("Total : "));
  Cmd(PrintButton).setEnabled(CheckRights(QStringLiteral("mMas_Party_Dis_Prn")));
  Cmd(DeleteButton).setEnabled(CheckRights(QStringLiteral("mMas_Party_Dis_Del")));
  branchSno_ = gBranch->BranchSno();
  connect(msf_, &vorn::Msf::MsfKeyDown, this, [this](int& keyCode, int) { onGridKeyDown(keyCode); });
  wireActions();
}

// Must name the same keys that onGridKeyDown acts on.
bool frmParty_Dis::gridOwnsKey(int keyCode) const { return keyCode == F8 || keyCode == F10; }

void frmParty_Dis::loadList() {
  try {
    setMousePointer(99);
    msf_->setVisible(false);
    const bool group = gCompany->IsGroup();
    clsPartyMaster parties;
    // Asks through BranchSno() and not the field, because the main branch, 1, has to be passed as
    // 0 to list the parties of every branch.
    auto list = parties.Display(reportCnnStr(), 0, 0, BranchSno());
    // A failed query becomes an exception, so it is logged in the same place as any other failure
    // of the load.
    if (!list) throw std::runtime_error(parties.SQLError().toStdString());
    list->setSort(QStringLiteral("Party_Sno"));
    QStringList rows;
    // One pair for each record, in the same order as rows, since the fonts can be set only after
    // the grid has been filled.
    std::vector<std::pair<bool, bool>> regional;  // print name, address
    for (list->MoveFirst(); !list->Eof(); list->MoveNext()) {
      const QString printName = list->Fields("Led_PrintName").toText();
      const QString address = list->Fields("Led_Add1").toText();
      regional.emplace_back(!clsUtility::IsLatinText(printName), !clsUtility::IsLatinText(address));
      rows << QStringList{list->Fields("Party_Sno").toText(),
                          QString(),
                          list->Fields("Party_ID").toText(),
                          list->Fields("Led_Name").toText(),
                          printName,
                          address,
                          list->Fields("Area_Name").toText(),
                          list->Fields("Ph_Resi").toText(),
                          list->Fields("Ph_Mobile").toText(),
                          list->Fields("Group_Name").toText(),
                          list->Fields("Party_ImgFile").toText()}
                  .join(u'\t');
    }
    // Eleven columns for the eleven fields of a line, in the same order. The second field is empty
    // in each line, and its column gets a title and width only for a group company.
    const int count = fillGrid({{QString(), 0},
                                {group ? QStringLiteral("Comp") : QString(), group ? 1000 : 0},
                                {QStringLiteral("Party ID"), 1200},
                                {QStringLiteral("Party Name"), 2700},
                                {QStringLiteral("PrintName"), 0},
                                {QStringLiteral("Address"), 2600},
                                {QStringLiteral("Area"), 1700},
                                {QStringLiteral("Resi"), 0},
                                {QStringLiteral("Mobile"), 1300},
                                {QStringLiteral("Group"), 0},
                                {QString(), std::nullopt}},
                               rows, 2);
    // Setting a cell's font means moving the current row and column to it, so the row is
    // remembered here and put back after the loop.
    const int keepRow = msf_->Row();
    for (int i = 0; i < static_cast<int>(regional.size()); ++i) {
      // Grid row 0 is the heading, so record 0 stands in row 1. Columns 4 and 5 are the print name
      // and the address, and each gets the regional font only if its own text is not Latin.
      msf_->setRow(i + 1);
      for (const auto& [col, on] : {std::pair{4, regional[i].first}, std::pair{5, regional[i].second}}) {
        if (!on) continue;
        msf_->setCol(col);
        msf_->setCellFontName(gGenSetup->RegionalFont());
      }
    }
    msf_->setRow(keepRow);
    msf_->setCol(2);
    lbCount_->setText(QStringLiteral("Total Party(s) : ") + QString::number(count));
    markFilled();
    setMousePointer(0);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("LoadData"), true);
  }
}

// The inner join gives no row for a party whose ledger is missing. Party number and version come
// first, then the ledger's, matching the order in which the two tables are named below.
std::optional<ListedRowSource> frmParty_Dis::listedRows() const {
  // The party's row and its ledger's, as party entry's delete compares them.
  return ListedRowSource{QStringLiteral("SELECT p.Party_Sno, p.Row_Version, l.Led_Sno, l.Row_Version "
                                        "FROM ColPartyMaster p JOIN AccLedger_Master l ON l.Led_Sno = p.Party_LedSno"),
                         {},
                         QStringLiteral("ColPartyMaster"),
                         QStringLiteral("Party_Sno"),
                         QStringLiteral("AccLedger_Master"),
                         QStringLiteral("Led_Sno"),
                         true};
}

void frmParty_Dis::alterRecord() {
  try {
    alterInSharedEntry<frmParty_Cre>();
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Msf_Keypress"), true);
  }
}

// Other keys pass through untouched. For a group company, or with no party on the row, F8 and F10
// do nothing.
void frmParty_Dis::onGridKeyDown(int& keyCode) {
  if (keyCode != F8 && keyCode != F10) return;
  try {
    if (gCompany->IsGroup()) return;
    const int number = registerRowNumber(*msf_);
    if (number < 1) return;
    // Remembered so that the row can be set again after the history or photo call, whatever
    // happened to the grid meanwhile.
    curRow_ = msf_->Row();
    if (keyCode == F8) {
      ShowPartyHistory(number, gCompany->lDo());
    } else {
      msf_->setCellMark(true);
      frmShowPhoto::ShowPhoto(msf_->TextMatrix(curRow_, PhotoCol).trimmed(), objectName());
      msf_->setCellMark(false);
    }
    msf_->setRow(curRow_);
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), objectName(), QStringLiteral("Msf_KeyDown"), true);
  }
}

void frmParty_Dis::deleteRecord() {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (clsUtility::ShowMessage(QStringLiteral("Are you sure to Delete..?"), 4)) {
    curRow_ = msf_->Row();
    clsPartyMaster party;
    // The versions are those belonging to the listed row, so the deletion is judged against what
    // the user saw in the list.
    party.setRowVersions(listedVersions(number));
    if (!party.Delete(gCnnStr, number)) clsUtility::ShowMessage(party.SQLError(), 1);
    // Reloads after a refused deletion too, so the list shows what the database now holds.
    LoadData();
  }
  // The grid gets the keyboard back whether the question was answered yes or no.
  msf_->setFocus();
}
