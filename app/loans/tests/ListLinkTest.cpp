// A list opened while the link to the server is cut says the server cannot be reached, shows no
// figure that would read as data, and shows its rows when next used once the link is back.
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include "Connection.h"
#include "DbError.h"
#include "Msf.h"
#include "command_dispatcher.h"
#include "frmParty_Dis.h"
#include "globals.h"
#include "link_relay.h"
#include "masters_fixture.h"
#include "screen_host.h"
#include "test_parties.h"

namespace {

using loanstest::MainBranch;
using testsupport::LinkRelay;
using testsupport::PromptKind;

class ListLink : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(MainBranch);
    const int ward = loanstest::addTestArea(gCnnStr, "Ward One", MainBranch);
    loanstest::addTestParty(gCnnStr, {"P1", "Ravi", ward, MainBranch});
    gCnnStr = relay_.route(cnn());
    activateMainWindow();
  }
  void TearDown() override {
    closeScreen(openSharedScreen<frmParty_Dis>());
    MastersFixture::TearDown();
  }
  static frmParty_Dis* listFromMenu() {
    commandRows().at(QStringLiteral("mMas_Party_Dis"))();
    QCoreApplication::processEvents();
    return openSharedScreen<frmParty_Dis>();
  }

  LinkRelay relay_{cnn()};
};

}  // namespace

TEST_F(ListLink, APartyListOpenedDuringACutSaysSoAndShowsItsRowsOnceTheLinkIsBack) {
  relay_.cut();
  // What one attempt to reach the server costs (libpq may try more than one way in).
  EXPECT_THROW(db::Connection().open(gCnnStr), db::DbError);
  const int oneAttempt = relay_.counts().turnedAway;
  relay_.resetCounts();
  prompts_->expect(PromptKind::Message, QStringLiteral("The Server cannot be reached.."), basekit::AnswerOk);
  frmParty_Dis* list = listFromMenu();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(relay_.counts().turnedAway, oneAttempt) << "the list and the reads beside it try the server once";
  EXPECT_LE(list->grid()->Rows(), 2) << "no party row";
  EXPECT_FALSE(list->countLabel()->text().contains(QStringLiteral(": 0"))) << "no count that reads as no parties";

  relay_.restore();
  // Used again: the menu command brings the open list forward.
  list = listFromMenu();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->grid()->TextMatrix(1, 3), QStringLiteral("Ravi"));
  EXPECT_EQ(list->countLabel()->text(), QStringLiteral("Total Party(s) : 1"));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
}
