// Voucher series entry and list on a company database, driven by keys.
#include <QApplication>
#include <QLabel>
#include "CmdButton.h"
#include "Msf.h"
#include "Sel.h"
#include "Txt.h"
#include "accounts_fixture.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsVchSeries.h"
#include "frmVchSeries_Cre.h"
#include "frmVchSeries_Dis.h"
#include "globals.h"
#include "key_driver.h"
#include "screen_host.h"
#include "vch_series_rules.h"

namespace {

using testsupport::PromptKind;
using testsupport::typeKeys;
using Entry = frmVchSeries_Cre;
// The numbers by which the database knows the Journal voucher type and the cash ledger. Choosing
// "Journal" by keys must leave this same 3 in the type box's Tag.
constexpr int Journal = 3;
constexpr int CashLedger = 2;

// Series come about in two ways here: typed into the entry screen where the keys are under test,
// or stored by addSeries where only the list matters.
class VchSeries : public accountstest::AccountsFixture {
protected:
  Entry& entryFromMenu() {
    run("mFea_Series_Cre");
    Entry* entry = openSharedScreen<Entry>();
    EXPECT_TRUE(entry);
    return *entry;
  }
  // Chooses the cash ledger and saves from the cash box.
  void saveWithCash(Entry& entry) {
    // The box is emptied first, so that the typed name starts from nothing. The answer to the save
    // question is queued before the keys, because the last Enter leads on to the save.
    entry.box(Entry::CashBox)->setFocus();
    entry.box(Entry::CashBox)->clear();
    saveYes();
    typeKeys("{Down}Cash{Enter}");
    testsupport::letLoopRun();
  }
  // Gives 0 when the branch has no series of that name. When several voucher types share the name,
  // max picks the one stored last.
  int seriesNamed(const QString& name, int branch = loanstest::MainBranch) {
    return database_.intValue("SELECT coalesce(max(Series_Sno), 0) FROM AccVchSeries_Table WHERE Series_Name = $1 "
                              "AND Branch_Sno = $2",
                              {db::Value::text(name), db::Value::integer(branch)});
  }
  // The prefix, width, start number and suffix are fixed so that the list can be checked against a
  // known first number: 7 in four digits between "A/" and "/X" is "A/0007/X".
  int addSeries(const QString& name, int type, bool suspense, int branch = loanstest::MainBranch) {
    clsVchSeries series;
    series.setSeriesName(name);
    series.setSeriesMName(name.toUpper());
    series.VchType()->setVchTypeSno(type);
    series.setBillPrefix("A/");
    series.setBillSuffix("/X");
    series.setNoWidth(4);
    series.setStartNo(7);
    series.setIsSuspense(suspense);
    series.setCashLedSno(CashLedger);
    series.setPrintStyle("Standard");
    series.setBranchSno(branch);
    int sno = 0;
    series.Save(gCnnStr, 0, sno);
    EXPECT_NE(sno, 0) << series.ErrorText().toStdString();
    return sno;
  }
  // Returns 0, the heading row, for a series that is not listed and adds no failure, since the
  // tests also ask whether a series is absent.
  static int rowOf(frmVchSeries_Dis& list, int series) {
    for (int row = 1; row < list.grid()->Rows(); ++row)
      if (list.grid()->TextMatrix(row, 0) == QString::number(series)) return row;
    return 0;
  }
};

}  // namespace

TEST(VchSeriesRules, WordsCodesAndWhatEachMethodAsks) {
  // The position in this array is the code: Automatic 0, Manual 1, None 2, Semi 3. Both directions
  // are checked, so word and code cannot drift apart.
  const char* methods[] = {"Automatic", "Manual", "None", "Semi"};
  for (int code = 0; code < 4; ++code) {
    EXPECT_EQ(numberingCode(methods[code]), code);
    EXPECT_EQ(numberingWord(code), methods[code]);
  }
  // An unknown word gives -1, which is none of the four codes.
  EXPECT_EQ(numberingCode("Other"), -1);
  EXPECT_EQ(restartCode("Never"), 3);
  EXPECT_EQ(restartWord(2), "Daily");
  using Restart = NumberingBoxes::Restart;
  // What each method does to the entry's boxes. Automatic and Semi both use the number settings,
  // but Semi also shows the current number, frees the duplicates box and locks the restart at
  // Never.
  const struct {
    const char* method;
    bool number, prefill, duplicatesFree, current;
    Restart restart;
  } cases[] = {{"Manual", false, false, true, false, Restart::Unchanged},
               {"Automatic", true, true, false, false, Restart::Free},
               {"Semi", true, true, true, true, Restart::NeverLocked},
               {"None", false, false, false, false, Restart::Unchanged}};
  for (const auto& c : cases) {
    const NumberingBoxes boxes = numberingBoxes(c.method);
    EXPECT_EQ(boxes.numberGroup, c.number) << c.method;
    EXPECT_EQ(boxes.prefillGroup, c.prefill) << c.method;
    EXPECT_EQ(boxes.duplicatesFree, c.duplicatesFree) << c.method;
    EXPECT_EQ(boxes.currentNumber, c.current) << c.method;
    EXPECT_EQ(boxes.restart, c.restart) << c.method;
  }
  // The number is filled with zeros up to the width: 7 in width 4 gives 0007. A longer number is
  // not cut, as 123456 shows, and width 0 adds nothing.
  EXPECT_EQ(seriesNumberText("A/", 7, 4, "/X"), "A/0007/X");
  EXPECT_EQ(seriesNumberText("", 123456, 4, ""), "123456");
  EXPECT_EQ(seriesNumberText("", 7, 0, ""), "7");
}

// Saves one series by keys, then tries its name again with spaces, in capitals, under another type
// and in another branch. Only the same type and branch refuse it.
TEST_F(VchSeries, OneNamePerTypeAndBranchWhateverItsSpacingOrCase) {
  Entry& entry = entryFromMenu();
  ASSERT_EQ(QApplication::focusWidget(), entry.box(Entry::TypeBox));
  typeKeys("{Down}Journal{Enter}");
  EXPECT_EQ(entry.box(Entry::TypeBox)->Tag(), QString::number(Journal));
  typeKeys("Daily{Enter}");
  saveWithCash(entry);
  const int daily = seriesNamed("Daily");
  ASSERT_NE(daily, 0);
  // Cleared for the next series, the settings kept.
  EXPECT_EQ(entry.box(Entry::TypeBox)->text(), "");
  EXPECT_EQ(entry.box(Entry::StartBox)->text(), "1");
  EXPECT_EQ(QApplication::focusWidget(), entry.box(Entry::TypeBox));
  typeKeys("{Enter}");  // once too often: the empty type box opens its list, nothing is saved
  EXPECT_TRUE(entry.list()->isVisible());
  EXPECT_EQ(seriesNamed("Daily"), daily);
  // The list opened by the extra Enter is put away before the next series is typed.
  entry.list()->hide();

  typeKeys("{Down}Journal{Enter}");
  // The type had to be chosen again first: the save emptied its box, and the duplicate check
  // compares names within one voucher type.
  prompts_->expect(PromptKind::Message, "Duplicate Series..    ", basekit::AnswerOk);
  typeKeys("D A I L Y{Enter}");
  EXPECT_EQ(QApplication::focusWidget(), entry.box(Entry::NameBox));
  // Set directly and checked by a direct call, so the refusal is seen to come from the check
  // itself and to come again on a second try.
  entry.box(Entry::NameBox)->setText("DAILY");
  prompts_->expect(PromptKind::Message, "Duplicate Series..    ", basekit::AnswerOk);
  EXPECT_FALSE(entry.CheckField(Entry::NameBox)) << "refused again";
  // The check reads the type from the Tag, not from the visible text, so changing the Tag alone
  // makes the name free.
  entry.box(Entry::TypeBox)->setTag("2");  // another voucher type
  EXPECT_TRUE(entry.CheckField(Entry::NameBox));
  // The name exists in the main branch only, so asking for the town branch finds none.
  EXPECT_FALSE(clsVchSeries().NameExists(gCnnStr, Journal, "DAILY", loanstest::TownBranch));
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// Walks the method box from Semi on to Automatic and looks at the other boxes after each Enter,
// which is when the chosen method is taken over.
TEST_F(VchSeries, NumberingMethodsSetTheOtherBoxes) {
  Entry& entry = entryFromMenu();
  entry.box(Entry::MethodBox)->setFocus();
  typeKeys("{Space}{Space}");  // Semi
  EXPECT_EQ(entry.box(Entry::MethodBox)->text(), "Semi");
  typeKeys("{Enter}");
  EXPECT_TRUE(entry.box(Entry::CurrentBox)->isVisible());
  EXPECT_FALSE(entry.box(Entry::StartBox)->isVisible());
  // Semi forces the restart to Never and locks it, as Restart::NeverLocked says in the rules.
  EXPECT_EQ(entry.box(Entry::RestartBox)->text(), "Never");
  EXPECT_TRUE(entry.box(Entry::RestartBox)->Locked());
  entry.box(Entry::MethodBox)->setFocus();
  typeKeys("{Space}{Space}{Enter}");  // None, then Automatic
  EXPECT_EQ(entry.box(Entry::MethodBox)->text(), "Automatic");
  // Going to Automatic frees the restart box but keeps its word, so Never stays until the user
  // changes it.
  EXPECT_FALSE(entry.box(Entry::RestartBox)->Locked());
  EXPECT_EQ(entry.box(Entry::RestartBox)->text(), "Never");
  EXPECT_EQ(entry.box(Entry::DuplicatesBox)->text(), "No");
  // The group around the box is what gets disabled, so the group is asked.
  EXPECT_FALSE(entry.box(Entry::DuplicatesBox)->parentWidget()->isEnabled());

  entry.box(Entry::StartBox)->setFocus();
  entry.box(Entry::StartBox)->clear();
  typeKeys("{Tab}");
  EXPECT_EQ(entry.box(Entry::StartBox)->text(), "1");  // an empty start becomes 1
}

TEST_F(VchSeries, TheSaveAsksForTheTypeFirstAndKeepsAHandedBackCashLedger) {
  Entry& entry = entryFromMenu();
  entry.box(Entry::NameBox)->setText("Petty");
  // The name is filled in but the type is not: the save stops at the type and puts the focus
  // there.
  prompts_->expect(PromptKind::Message, "Empty Voucher Type..", basekit::AnswerOk);
  click(entry.saveButton());
  EXPECT_EQ(QApplication::focusWidget(), entry.box(Entry::TypeBox));
  typeKeys("{Down}Payment{Enter}");

  const int newCash = addLedger("Drawer Cash", accountstest::CashGroup);
  // A master entry hands a new record back through these two globals. They are set before the cash
  // box gets the focus, because that is when the box takes the number into its Tag.
  gNewMasterName = "Drawer Cash";
  gNewMasterSno = newCash;
  entry.box(Entry::CashBox)->setFocus();
  EXPECT_EQ(entry.box(Entry::CashBox)->Tag(), QString::number(newCash));
  saveYes();
  typeKeys("{Enter}");  // left with the handed-back number, on to "&Save"
  testsupport::letLoopRun();
  const int petty = seriesNamed("Petty");
  ASSERT_NE(petty, 0);
  // The saved series is read back from the database; the pointer and Eof are checked before the
  // field is read.
  auto rows = clsVchSeries().LoadForAlter(gCnnStr, petty, 0);
  ASSERT_TRUE(rows && !rows->Eof());
  EXPECT_EQ(rows->Fields("CashLedSno").toInt(), newCash);
}

TEST_F(VchSeries, AStandardSeriesKeepsItsBookAndARefusedSaveKeepsTheEntry) {
  // Takes the lowest standard journal series of branch 1 from the company's own data, so no number
  // has to be fixed here.
  const int standard = database_.intValue(
      "SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE Standard AND Branch_Sno = 1 AND VchType_Sno = 3");
  ASSERT_NE(standard, 0);
  Entry& entry = sharedScreen<Entry>();
  // The number has to be set before the screen is shown, since the heading and the locked boxes
  // checked below depend on it.
  entry.setAlterSno(standard);
  showScreen(&entry);
  testsupport::letLoopRun();
  EXPECT_EQ(entry.heading()->text(), "  Voucher Type Alteration");
  EXPECT_TRUE(entry.box(Entry::SuspenseBox)->Locked());
  EXPECT_FALSE(entry.box(Entry::TypeBox)->isEnabled());
  // The trigger raises an error on each update of the series table. The save thus passes the
  // screen's own checks and fails in the database, whose text must reach the user.
  database_.exec(
      "CREATE FUNCTION refuse_series() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'series refused'; END $$;"
      "CREATE TRIGGER refuse_series BEFORE UPDATE ON AccVchSeries_Table FOR EACH ROW EXECUTE FUNCTION "
      "refuse_series();");
  entry.box(Entry::HeadingBox)->setText("Journal Voucher");
  saveYes();
  prompts_->expect(PromptKind::Message, "series refused", basekit::AnswerOk);
  click(entry.saveButton());
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // After the refusal the same window is still open with the typed heading, and no number has been
  // handed back to a waiting screen.
  EXPECT_EQ(openSharedScreen<Entry>(), &entry);
  EXPECT_EQ(entry.box(Entry::HeadingBox)->text(), "Journal Voucher");
  EXPECT_EQ(gNewMasterSno, 0);
}

TEST_F(VchSeries, TheListFollowsTheBookViewAndTheBranch) {
  const int original = addSeries("Shop", Journal, false);
  const int suspense = addSeries("Shop S", Journal, true);
  const int town = addSeries("Town Shop", Journal, false, loanstest::TownBranch);
  // The view decides between the original and the suspense series, and view 0 lists both. The town
  // series is stored as well, but must not appear in any of the three views.
  const struct {
    int view;
    bool original, suspense;
  } cases[] = {{1, true, false}, {2, false, true}, {0, true, true}};
  for (const auto& c : cases) {
    // The view is set before the list opens, and the list is closed at the end of the round, so
    // each round starts from a newly opened list.
    gAccountsType = c.view;
    run("mFea_Series_Dis");
    frmVchSeries_Dis* list = openSharedScreen<frmVchSeries_Dis>();
    ASSERT_TRUE(list);
    EXPECT_EQ(rowOf(*list, original) != 0, c.original) << c.view;
    EXPECT_EQ(rowOf(*list, suspense) != 0, c.suspense) << c.view;
    EXPECT_EQ(rowOf(*list, town), 0);
    if (c.original) {
      EXPECT_EQ(list->grid()->TextMatrix(rowOf(*list, original), 5), "A/0007/X");
    }
    closeScreen(list);
    flushClosedScreens();
  }
}

TEST_F(VchSeries, AGroupCompanyOnlyLooksAndAStandardSeriesIsNeverDeleted) {
  const int shop = addSeries("Shop", Journal, false);
  gAccountsType = 0;
  run("mFea_Series_Dis");
  frmVchSeries_Dis& list = *openSharedScreen<frmVchSeries_Dis>();
  // Column 1 holds the standard flag as text. The refusal below proves nothing unless row 1 really
  // is a standard series, hence the fatal check.
  const int standard = list.grid()->TextMatrix(1, 1) == "True" ? 1 : 0;
  ASSERT_EQ(standard, 1) << "the first row is a standard series";
  list.grid()->setRow(1);
  prompts_->expect(PromptKind::Message, "Standard Series \r\nCan't be Delete..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();

  // In a group company neither Enter nor Delete may act. No prompt is queued for the click, and
  // the series must still be there for the real delete after the flag is taken back.
  gCompany->setIsGroup(true);
  list.grid()->setRow(rowOf(list, shop));
  list.grid()->setFocus();
  typeKeys("{Enter}");
  EXPECT_FALSE(openSharedScreen<Entry>());
  list.Cmd(RegisterScreen::DeleteButton).click();  // no question may come
  gCompany->setIsGroup(false);

  // The row is looked up again, and the same click that did nothing before now asks, deletes and
  // reports it.
  list.grid()->setRow(rowOf(list, shop));
  prompts_->expect(PromptKind::Message, "Are You Sure..?", basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, "Deleted Successfully..", basekit::AnswerOk);
  list.Cmd(RegisterScreen::DeleteButton).click();
  EXPECT_EQ(seriesNamed("Shop"), 0);
  EXPECT_TRUE(prompts_->pending().isEmpty());
}
