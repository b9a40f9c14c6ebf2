// The server settings screen's Test with an office server and its standby, each reached through
// a forwarder of its own as a branch desk reaches them: Test names both, each with its state,
// through an outage of the primary's link and after the standby's promotion.
#include <gtest/gtest.h>
#include <memory>
#include <QFile>
#include "LocalServer.h"
#include "ScriptedPrompts.h"
#include "StandbyPair.h"
#include "frmServerName.h"
#include "key_driver.h"
#include "link_relay.h"
#include "server_screen_fixture.h"

namespace {

using testsupport::LinkRelay;
using testsupport::PromptKind;

class OfficeStandby : public ServerScreenTest {
protected:
  void SetUp() override {
    ServerScreenTest::SetUp();
    try {
      pair_ = std::make_unique<testsupport::StandbyPair>();
    } catch (const std::exception& error) {
      GTEST_FAIL() << error.what();
    }
    toPrimary_ = std::make_unique<LinkRelay>(pair_->primaryString(QStringLiteral("postgres")));
    toStandby_ = std::make_unique<LinkRelay>(pair_->standbyString(QStringLiteral("postgres")));
  }
  void TearDown() override {
    toPrimary_.reset();
    toStandby_.reset();
    pair_.reset();
    ServerScreenTest::TearDown();
  }
  QString primaryLine(const QString& answer) const {
    return QStringLiteral("Office server localhost, port %1: %2.").arg(toPrimary_->port()).arg(answer);
  }
  QString standbyLine(const QString& answer) const {
    return QStringLiteral("Standby localhost, port %1: %2.").arg(toStandby_->port()).arg(answer);
  }
  // Alt+T, with the message Test shows answered OK; it must say exactly `said`.
  static void testShows(const QString& said) {
    testsupport::ScopedPrompts prompts;
    prompts->expect(PromptKind::Message, said, basekit::AnswerOk);
    testsupport::typeKeys(QStringLiteral("{Alt+T}"));
    EXPECT_TRUE(prompts->pending().isEmpty()) << prompts->pending().join(';').toStdString();
    ASSERT_EQ(prompts->shown().size(), 1u);
    EXPECT_EQ(prompts->shown().front().text, said);
  }

  std::unique_ptr<testsupport::StandbyPair> pair_;
  std::unique_ptr<LinkRelay> toPrimary_;
  std::unique_ptr<LinkRelay> toStandby_;
};

TEST_F(OfficeStandby, TestNamesTheOfficeServerAndItsStandbyEachWithItsState) {
  openScreen();
  // The owner of both clusters over their forwarders, no password, encryption Off; the standby's
  // host and port below.
  testsupport::typeKeys(QStringLiteral("O{Enter}localhost{Enter}{Ctrl+A}%1{Enter}%2{Enter}{Enter}{Enter}localhost{Enter}{Ctrl+A}%3")
                            .arg(toPrimary_->port())
                            .arg(pair_->primary().superUser())
                            .arg(toStandby_->port()));
  const QString works = QStringLiteral("These settings work..");
  const QString noSaves = QStringLiteral("These settings reach no server that takes saves..");
  testShows(primaryLine("reached: the primary, read-write") + u'\n' + standbyLine("reached: a standby, read-only") + u'\n' + works);

  // The forwarder to the office server takes the link and drops it: nothing refused, the link
  // was cut, and the standby still answers, read-only.
  toPrimary_->admit(LinkRelay::Admission::AcceptThenClose);
  const QString cut = QStringLiteral("cut: the link was accepted, then dropped (a forwarder "
                                     "whose far end is gone, or the encryption cut off)");
  testShows(primaryLine(cut) + u'\n' + standbyLine("reached: a standby, read-only") + u'\n' + noSaves);

  // The office server is lost and the standby promoted: the standby takes the saves.
  toPrimary_->admit(LinkRelay::Admission::Forward);
  ASSERT_TRUE(pair_->primary().stop(db::LocalServer::StopMode::Immediate));
  ASSERT_TRUE(pair_->standby().promote()) << pair_->standby().errorText().toStdString();
  testShows(primaryLine(cut) + u'\n' + standbyLine("reached: the primary, read-write") + u'\n' + works);

  // Each failure's own words went to the error log.
  QFile log(home_.filePath(QStringLiteral("ErrList.Txt")));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("server closed the connection unexpectedly"));
}

}  // namespace
