// Access keys: the screen's own come first, and only a letter nothing of the screen holds goes on
// to the menu bar.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "CmdButton.h"
#include "Txt.h"
#include "access_keys.h"
#include "key_driver.h"
#include "test_forms.h"

namespace vorn {
namespace {

TEST(AccessKeys, TheLetterAfterTheAmpersandUpperCased) {
  const struct {
    const char* caption;
    QChar letter;
  } cases[] = {{"&Save", u'S'}, {"Start &process", u'P'}, {"Hand Held &2", u'2'}, {"Cash && Bank", QChar()},
               {"No key", QChar()}, {"&&Not &this", u'T'}};
  for (const auto& c : cases) EXPECT_EQ(accessKeyOf(QString::fromLatin1(c.caption)), c.letter) << c.caption;
}

// A screen with a box, a caption naming it, a button and a check box; what the fallback (the menu
// bar in the program) was handed.
struct ScreenWithKeys {
  QWidget form;
  Txt* box = new Txt(&form);
  QLabel* caption = new QLabel(QStringLiteral("&Name"), &form);
  Txt* named = new Txt(&form);
  CmdButton* refresh = new CmdButton(QStringLiteral("&Refresh"), &form);
  QCheckBox* all = new QCheckBox(QStringLiteral("&All"), &form);
  QLabel* plain = new QLabel(QStringLiteral("&Mere caption"), &form);  // names no box: no key
  QString handedOn;
  int refreshed = 0;

  ScreenWithKeys() {
    auto* layout = new QVBoxLayout(&form);
    for (QWidget* widget : std::initializer_list<QWidget*>{box, caption, named, refresh, all, plain}) layout->addWidget(widget);
    caption->setBuddy(named);
    QObject::connect(refresh, &CmdButton::ButtonClick, [this] { ++refreshed; });
    setAccessKeyFallback([this](QChar letter) {
      handedOn += letter;
      return true;
    });
  }
  ~ScreenWithKeys() { setAccessKeyFallback({}); }
};

TEST(AccessKeys, TheScreensOwnKeysComeFirstAndOnlyOthersGoOnToTheMenuBar) {
  ScreenWithKeys s;
  ASSERT_TRUE(testing::showActive(s.form));
  s.box->setFocus();
  EXPECT_EQ(accessKeyHolders(s.form, u'r'), QList<QWidget*>{s.refresh});
  EXPECT_TRUE(accessKeyHolders(s.form, u'M').isEmpty());

  testsupport::typeKeys(QStringLiteral("{Alt+R}"));
  EXPECT_EQ(s.refreshed, 1);
  EXPECT_TRUE(s.box->hasFocus()) << "an access key clicks without taking the focus";
  testsupport::typeKeys(QStringLiteral("{Alt+N}"));
  EXPECT_TRUE(s.named->hasFocus());
  testsupport::typeKeys(QStringLiteral("{Alt+A}"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return s.all->isChecked(); }));
  testsupport::typeKeys(QStringLiteral("{Alt+M}{Alt+E}"));
  EXPECT_EQ(s.handedOn, QStringLiteral("ME"));
  EXPECT_TRUE(s.named->text().isEmpty()) << "a key handed on types nothing";

  // A button out of sight holds no key: its letter goes on.
  s.refresh->hide();
  testsupport::typeKeys(QStringLiteral("{Alt+R}"));
  EXPECT_EQ(s.refreshed, 1);
  EXPECT_EQ(s.handedOn, QStringLiteral("MER"));
}

// A lone Alt, pressed and let go with no key between, asks for the menus themselves (a null
// letter); Alt held for a letter does not. While a modal box is open nothing is handed on.
TEST(AccessKeys, ALoneAltAsksForTheMenusAndAModalBoxKeepsEveryKey) {
  ScreenWithKeys s;
  ASSERT_TRUE(testing::showActive(s.form));
  s.box->setFocus();
  testsupport::typeKeys(QStringLiteral("{Alt}"));
  EXPECT_EQ(s.handedOn, QString(QChar()));
  testsupport::typeKeys(QStringLiteral("{Alt+M}"));
  EXPECT_EQ(s.handedOn, QString(QChar()) + u'M');

  s.handedOn.clear();
  QDialog box(&s.form);
  box.setModal(true);
  auto* answer = new Txt(&box);
  (new QVBoxLayout(&box))->addWidget(answer);
  box.show();
  ASSERT_TRUE(testing::showActive(box));
  answer->setFocus();
  testsupport::typeKeys(QStringLiteral("{Alt+M}{Alt}"));
  EXPECT_TRUE(s.handedOn.isEmpty()) << "handed on behind the box: " << s.handedOn.size();
}

}  // namespace
}  // namespace vorn
