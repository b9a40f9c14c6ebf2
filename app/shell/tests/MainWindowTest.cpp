// The main window as it loads, its title strip and busy pointer, and the splash before it.
#include <gtest/gtest.h>
#include "menu_tree.h"
#include "unsaved_work.h"
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "Txt.h"
#include "company_versions.h"
#include "Mdi.h"
#include "MdiMen.h"
#include "Men.h"
#include "busy_pointer.h"
#include "company_versions.h"
#include "frmSplash.h"
#include "globals.h"
#include "ScriptedPrompts.h"
#include "helpers.h"
#include "message_service.h"
#include "screen_host.h"
#include "title_strip.h"

namespace {

TEST(MainWindow, LoadsWithTheProductCaptionTheMenuTreeAndTheDataFolder) {
  Mdi& window = Mdi::instance();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZavCol"));
  EXPECT_EQ(Mdi::captionLine(), "(ZavCol " + company::versionText() + ")");
  EXPECT_EQ(MdiMen::instance().Men().itemCount(), static_cast<int>(menuTree().size()));
  EXPECT_TRUE(gDataPath.endsWith(QStringLiteral("/Data/")));
  EXPECT_TRUE(QDir(gDataPath).exists());
}

TEST(MainWindow, TitleStripShowsTheLastCompanyAndPeriodDrawn) {
  Mdi& window = Mdi::instance();
  ASSERT_NE(window.titleStrip(), nullptr);
  window.MDICaption(QStringLiteral("Seventh Lenders"));
  window.MDIDate(QStringLiteral("01/04/2024 To 31/03/2025"));
  EXPECT_EQ(window.titleStrip()->companyName(), QStringLiteral("Seventh Lenders"));
  EXPECT_EQ(window.titleStrip()->periodText(), QStringLiteral("01/04/2024 To 31/03/2025"));
  window.MDICaption(QString());  // a deleted company erases both lines
  window.MDIDate(QString());
  EXPECT_TRUE(window.titleStrip()->companyName().isEmpty());
  EXPECT_TRUE(window.titleStrip()->periodText().isEmpty());
}

// Counts the paints a widget receives.
class PaintCount : public QObject {
public:
  explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

TEST(MainWindow, AClickOnTheTitleStripRepaintsItAClickOnTheStatusStripDoesNothing) {
  Mdi& window = Mdi::instance();
  auto* strip = window.findChild<basekit::TitleStrip*>();
  ASSERT_EQ(strip, window.titleStrip());
  PaintCount paints(strip);
  // Returns as soon as the paint comes; its bound is only for a paint that never does.
  const auto waitForAPaint = [&paints] { return QTest::qWaitFor([&paints] { return paints.count > 0; }); };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(waitForAPaint());  // the first showing
  QTest::qWait(50);

  paints.count = 0;
  QTest::mouseClick(window.statusBar(), Qt::LeftButton);
  QTest::mouseClick(strip, Qt::RightButton);
  QTest::qWait(100);
  EXPECT_EQ(paints.count, 0);

  QTest::mouseClick(strip, Qt::LeftButton);
  waitForAPaint();
  EXPECT_GT(paints.count, 0);
  window.hide();
}

TEST(MainWindow, StatusBarKeepsBranchAndUserPanelsApart) {
  Mdi& window = Mdi::instance();
  window.setPanelText(1, QStringLiteral("North"));
  window.setPanelText(2, QStringLiteral("Ravi"));
  EXPECT_EQ(window.panelText(1), QStringLiteral("North"));
  EXPECT_EQ(window.panelText(2), QStringLiteral("Ravi"));
  EXPECT_FALSE(window.panelText(3).isEmpty());  // the date
  EXPECT_FALSE(window.panelText(4).isEmpty());  // the time
  window.setPanelText(1, QString());
  window.setPanelText(2, QString());
}

TEST(MainWindow, BusyPointerShowsUntilResetAndLoggingAnErrorEndsIt) {
  setMousePointer(0);
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  setMousePointer(99);
  setMousePointer(99);  // twice busy is still one busy pointer
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(mousePointer(), 99);

  QTemporaryDir home;
  qputenv("ZAVCOL_HOME", home.path().toUtf8());
  LogError(QStringLiteral("failed"), QStringLiteral("x"), QStringLiteral("y"), false);
  qunsetenv("ZAVCOL_HOME");
  EXPECT_EQ(mousePointer(), 0);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The close question comes only when something typed would be lost, by the window's close
// button as by Esc; the program's own closes never ask.
TEST(MainWindow, TheCloseQuestionComesOnlyForAnEntryScreenHoldingUnsavedWork) {
  Mdi::instance().show();
  // An entry screen holds a save button acting on focus; a report does not.
  const auto screen = [](bool entry) {
    QPointer<QWidget> shown = new QWidget;
    auto* layout = new QVBoxLayout(shown);
    layout->addWidget(new vorn::Txt(shown));
    auto* save = new vorn::CmdButton(QStringLiteral("&Save"), shown);
    layout->addWidget(save);
    save->setactOnFocus(entry);
    showScreen(shown);
    return shown;
  };
  const auto type = [](QWidget* shown, const char* text) { QTest::keyClicks(shown->findChild<vorn::Txt*>(), text); };
  // What the window's close button (or its menu's Close) does.
  const auto closeButton = [](QWidget* shown) {
    qobject_cast<QMdiSubWindow*>(shown->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  const auto flush = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
  testsupport::ScopedPrompts prompts;

  QPointer<QWidget> entry = screen(true);
  type(entry, "Ravi");
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerNo);
  closeButton(entry);
  ASSERT_TRUE(entry && entry->isVisible());
  EXPECT_EQ(entry->findChild<vorn::Txt*>()->text(), "Ravi") << "No keeps what was typed";
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerYes);
  closeButton(entry);
  EXPECT_FALSE(entry);

  QPointer<QWidget> untouched = screen(true);
  closeButton(untouched);
  EXPECT_FALSE(untouched) << "nothing typed: no question";

  // Typed and then taken back to what it held (as a save clears the screen): nothing to lose.
  QPointer<QWidget> cleared = screen(true);
  type(cleared, "x");
  cleared->findChild<vorn::Txt*>()->clear();
  basekit::closeAfterQuestion(cleared);
  flush();
  EXPECT_FALSE(cleared);

  // Enter only walks: what the screen fills in as it passes (a carried-over date, a default) is
  // not the person's.
  QPointer<QWidget> walked = screen(true);
  auto* box = walked->findChild<vorn::Txt*>();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  box->setText(QStringLiteral("01/04/2025"));
  basekit::closeAfterQuestion(walked);
  flush();
  EXPECT_FALSE(walked) << "a box filled in by the screen asked";

  // A save that keeps the screen open and what it carries over for the next entry (the date,
  // the agent): what was typed before the save is stored, nothing to lose.
  QPointer<QWidget> carried = screen(true);
  type(carried, "Velu");
  vorn::forgetTypedWork(carried);
  basekit::closeAfterQuestion(carried);
  flush();
  EXPECT_FALSE(carried) << "a saved entry asked";

  QPointer<QWidget> report = screen(false);
  type(report, "Ravi");
  closeButton(report);
  EXPECT_FALSE(report);

  QPointer<QWidget> saved = screen(true);
  type(saved, "Ravi");
  closeScreen(saved);  // after a save or an answered question
  flush();
  EXPECT_FALSE(saved);

  QPointer<QWidget> escaped = screen(true);
  type(escaped, "Ravi");
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerNo);
  basekit::closeAfterQuestion(escaped);
  ASSERT_TRUE(escaped);
  prompts->expect(testsupport::PromptKind::Message, QString(), basekit::AnswerYes);
  basekit::closeAfterQuestion(escaped);  // asked once, not again by the window
  flush();
  EXPECT_FALSE(escaped);
  EXPECT_TRUE(prompts->pending().isEmpty());
}

// A closed screen hands the workspace back to the screen that opened it; one that closes behind
// another (an entry after showing its voucher's preview) leaves the front screen where it is.
TEST(MainWindow, AClosedScreenGoesBackToItsOpenerOnlyWhenItWasTheOneInFront) {
  Mdi::instance().show();
  const auto flush = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
  const auto windowOf = [](QWidget* shown) { return qobject_cast<QMdiSubWindow*>(shown->parentWidget()); };
  QPointer<QWidget> list = new QWidget;
  showScreen(list);
  QMdiArea* area = windowOf(list)->mdiArea();
  QPointer<QWidget> entry = new QWidget;
  showScreen(entry);
  closeScreen(entry);
  flush();
  EXPECT_EQ(area->currentSubWindow(), windowOf(list)) << "back where the entry was opened from";

  QPointer<QWidget> second = new QWidget;
  showScreen(second);
  QPointer<QWidget> preview = new QWidget;
  showScreen(preview);
  closeScreen(second);
  flush();
  EXPECT_EQ(area->currentSubWindow(), windowOf(preview)) << "the screen in front keeps the keys";
  closeScreen(preview);
  closeScreen(list);
  flush();
}

TEST(Splash, EscHidesThePictureWhileOtherKeysLeaveIt) {
  frmSplash splash;
  splash.show();
  QTest::keyClick(&splash, Qt::Key_A);
  EXPECT_TRUE(splash.isVisible());
  QTest::keyClick(&splash, Qt::Key_Escape);
  EXPECT_TRUE(splash.isHidden());
}

}  // namespace

