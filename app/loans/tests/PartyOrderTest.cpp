// Party order within an area: the New Index rule, the PartyData text and the screen's save.
#include <QApplication>
#include "CmdButton.h"
#include "EditGrid.h"
#include "Sel.h"
#include "Txt.h"
#include "command_dispatcher.h"
#include "frmLoanAreaIndex.h"
#include "globals.h"
#include "key_driver.h"
#include "masters_fixture.h"
#include "party_order_rules.h"
#include "screen_host.h"
#include "test_parties.h"

namespace {

using loanstest::MainBranch;
using loanstest::TownBranch;
using testsupport::PromptKind;

// The shared order screen is closed after each test, so the next one opens it without an area or
// typed positions left over.
class PartyOrder : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    activateMainWindow();
  }
  void TearDown() override {
    closeScreen(openSharedScreen<frmLoanAreaIndex>());
    MastersFixture::TearDown();
  }
  frmLoanAreaIndex& screenFromMenu() {
    commandRows().at(QStringLiteral("mMas_SetIndex"))();
    QCoreApplication::processEvents();
    return *openSharedScreen<frmLoanAreaIndex>();
  }
  // Reads the stored position directly, so a save is judged by the table and not by what the grid
  // shows.
  int position(int party) {
    return database_.intValue("SELECT Party_IndexPos FROM ColPartyMaster WHERE Party_Sno = $1",
                              {db::Value::integer(party)});
  }
  void setPosition(int party, int value) {
    database_.exec(QStringLiteral("UPDATE ColPartyMaster SET Party_IndexPos = %1 WHERE Party_Sno = %2").arg(value).arg(party));
  }
  // Down opens the area list, the name finds the row and Enter takes it. The area box must have
  // the focus when this is called.
  void chooseArea(const QString& name) {
    press(Qt::Key_Down);
    type(name);
    press(Qt::Key_Return);
  }
};

}  // namespace

// No value means the text is refused, and an empty text means no position. Halves go to the even
// number (2.5 gives 2, 3.5 gives 4), a minus sign is dropped, 0 counts as no position, and
// 99999999999 is refused as it is beyond a 32-bit integer.
TEST(PartyOrderRules, NewIndexCells) {
  const struct {
    const char* typed;
    std::optional<QString> result;
  } cases[] = {{"2.5", "2"}, {"3.5", "4"}, {"-7", "7"}, {"0", ""},           {"", ""},
               {"a", std::nullopt}, {"99999999999", std::nullopt}, {"12", "12"}};
  for (const auto& c : cases) EXPECT_EQ(newIndexText(QString::fromLatin1(c.typed)), c.result) << c.typed;
}

// The text is compared to the byte: the blank after the opening tag, the line ends, and none after
// the closing tag. A party without a position is still sent, with an empty IndexPos.
TEST(PartyOrderRules, PartyDataText) {
  EXPECT_EQ(partyDataText({{"4", "2"}, {"7", ""}, {"9", "15"}}),
            "<ROOT> \r\n"
            "<ROW PartySno = \"4\" IndexPos = \"2\">\r\n</ROW>\r\n"
            "<ROW PartySno = \"7\" IndexPos = \"\">\r\n</ROW>\r\n"
            "<ROW PartySno = \"9\" IndexPos = \"15\">\r\n</ROW>\r\n"
            "</ROOT>");
}

TEST_F(PartyOrder, TheAreasPartiesOfEveryBranchInOrderAndTheirSave) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  const int a = loanstest::addTestParty(gCnnStr, {"A", "Anbu", ward, MainBranch});
  const int b = loanstest::addTestParty(gCnnStr, {"B", "Bala", ward, MainBranch});
  const int c = loanstest::addTestParty(gCnnStr, {"C", "Chitra", ward, TownBranch});  // another branch, same area
  // Chitra gets no position, so the expected order is Chitra, Bala with 2, Anbu with 5, the
  // reverse of the order in which they were stored.
  setPosition(a, 5);
  setPosition(b, 2);
  frmLoanAreaIndex& form = screenFromMenu();
  ASSERT_EQ(QApplication::focusWidget(), form.areaBox());
  chooseArea("Ward One");
  EXPECT_EQ(form.AreaSno(), ward);
  vorn::EditGrid& grid = *form.grid();
  ASSERT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.TextMatrix(1, 0), QString::number(c));  // no position: first, empty cells
  EXPECT_EQ(grid.TextMatrix(1, 6), "");
  EXPECT_EQ(grid.TextMatrix(1, 7), "");
  EXPECT_EQ(grid.TextMatrix(2, 0), QString::number(b));
  EXPECT_EQ(grid.TextMatrix(3, 0), QString::number(a));
  EXPECT_EQ(grid.TextMatrix(3, 6), "5");
  EXPECT_EQ(grid.TextMatrix(3, 1), "3");

  grid.setFocus();
  grid.setRow(1);
  grid.setCol(frmLoanAreaIndex::NewIndexCol);
  // The half is rounded to 2 when Down leaves the cell.
  type("2.5");
  press(Qt::Key_Down);
  EXPECT_EQ(grid.TextMatrix(1, 7), "2");  // the same position as Bala's: allowed
  type("a");
  press(Qt::Key_Down);  // refused: the cell is emptied and kept
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.TextMatrix(2, 7), "");
  // Typed again into the cell that was just emptied; without it Bala would be sent with no
  // position.
  type("2");
  press(Qt::Key_Down);
  // Scripted ahead of the Enter on the last row, which brings the question up at once.
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerNo);
  type("-7");
  press(Qt::Key_Return);  // the last row: the save question at once; No returns to the grid
  testsupport::letLoopRun();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // Answering No stores nothing, so Anbu is still at 5; the 7 made of "-7" stays in the grid and
  // is stored by the second save.
  EXPECT_EQ(position(a), 5);

  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  // Reaching the button by Tab is enough to start the save; it is not clicked.
  form.saveButton()->setFocus(Qt::TabFocusReason);
  testsupport::letLoopRun();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(position(c), 2);
  EXPECT_EQ(position(b), 2);  // unchanged rows are sent too
  EXPECT_EQ(position(a), 7);
  // Tells the open lists that they have to load again.
  EXPECT_TRUE(gReloadLists);
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<frmLoanAreaIndex>());
}

TEST_F(PartyOrder, AnAreaTextWithNoRowChosenIsRefused) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  loanstest::addTestParty(gCnnStr, {"A", "Anbu", ward, MainBranch});
  frmLoanAreaIndex& form = screenFromMenu();
  chooseArea("Ward One");
  ASSERT_EQ(form.grid()->Rows(), 2);
  form.areaBox()->setFocus();
  // The area chosen before must not survive the new text: the area number goes back to 0 and the
  // grid loses its parties.
  form.areaBox()->clear();
  type("nowhere");
  prompts_->expect(PromptKind::Message, "Invalid Area..", basekit::AnswerOk);
  press(Qt::Key_Return);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(form.AreaSno(), 0);
  EXPECT_TRUE(form.grid()->TextMatrix(1, 0).isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), form.areaBox());
  // The list is hidden and the box emptied so that Tab tries to leave an empty box, which has a
  // message of its own.
  form.list()->hide();
  form.areaBox()->clear();
  prompts_->expect(PromptKind::Message, "Empty Area Name..", basekit::AnswerOk);
  press(Qt::Key_Tab);
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(PartyOrder, ARefusedSaveIsLoggedAndTheScreenStays) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  loanstest::addTestParty(gCnnStr, {"A", "Anbu", ward, MainBranch});
  // Makes the server refuse any update of a party. It is created after the party is stored, and
  // its text is the one the screen must show.
  database_.exec(
      "CREATE FUNCTION refuse_position() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'positions refused'; END $$;"
      "CREATE TRIGGER refuse_position BEFORE UPDATE ON ColPartyMaster FOR EACH ROW EXECUTE FUNCTION refuse_position();");
  frmLoanAreaIndex& form = screenFromMenu();
  chooseArea("Ward One");
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  prompts_->expect(PromptKind::Message, "positions refused", basekit::AnswerOk);
  form.saveButton()->setFocus(Qt::TabFocusReason);
  testsupport::letLoopRun();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  // The very same screen is still open, so what was typed is not lost by the failure.
  EXPECT_EQ(openSharedScreen<frmLoanAreaIndex>(), &form);
}

// One Enter in the last row asks, saves and closes. The Enter that follows meets no screen, so it
// must neither ask again nor change the stored 4.
TEST_F(PartyOrder, EnterOnceTooOftenAfterTheSaveAsksNothingMoreAndSavesOnce) {
  const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
  const int a = loanstest::addTestParty(gCnnStr, {"A", "Anbu", ward, MainBranch});
  frmLoanAreaIndex& form = screenFromMenu();
  chooseArea("Ward One");
  vorn::EditGrid& grid = *form.grid();
  ASSERT_EQ(grid.Rows(), 2);
  grid.setFocus();
  grid.setRow(1);
  grid.setCol(frmLoanAreaIndex::NewIndexCol);
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  testsupport::typeKeys(QStringLiteral("4{Enter}"));  // the only row is the last: asks, saves, closes
  testsupport::letLoopRun();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(position(a), 4);
  testsupport::typeKeys(QStringLiteral("{Enter}"));  // no question may come
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<frmLoanAreaIndex>());
  EXPECT_EQ(position(a), 4);
}
