#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include "clsUtility.h"
#include "title_strip.h"

// Readable sizes and rectangles in failures.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "(" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height() << ")";
}

namespace {

// The program's main window: a workspace filling an 800 x 600 client area.
struct MainWindow {
  MainWindow() {
    window.setCentralWidget(area);
    window.setGeometry(100, 50, 800, 600);
  }
  void show() {
    window.show();
    QApplication::processEvents();
  }
  QPoint workspaceCentre() const { return area->viewport()->rect().center(); }

  QMainWindow window;
  QMdiArea* area = new QMdiArea(&window);
};

// A screen whose layout asks for a size of its own (250 x 150 content).
QWidget* laidOutForm() {
  auto* form = new QWidget;
  auto* content = new QLabel(QStringLiteral("content"));
  content->setFixedSize(250, 150);
  (new QVBoxLayout(form))->addWidget(content);
  return form;
}

QWidget* sizedForm() {
  auto* form = new QWidget;
  (new QVBoxLayout(form))->addWidget(new QLabel(QStringLiteral("x")));
  form->resize(300, 200);
  return form;
}

QMdiSubWindow* subWindowOf(QWidget* form) { return qobject_cast<QMdiSubWindow*>(form->parentWidget()); }

void expectNear(QPoint actual, QPoint expected, int tolerance, const char* what) {
  EXPECT_LE((actual - expected).manhattanLength(), tolerance)
      << what << ": (" << actual.x() << "," << actual.y() << ") vs (" << expected.x() << "," << expected.y() << ")";
}

// A screen opens at its design size: the size it was given, else the size its layout asks for.
TEST(SetupForm, ChildScreenIsCentredInTheWorkspaceAtItsDesignSize) {
  struct Case {
    const char* what;
    QWidget* (*make)();
  };
  for (const Case& c : {Case{"sized", sizedForm}, Case{"laid out", laidOutForm}}) {
    MainWindow main;
    main.show();
    QWidget* form = c.make();
    const bool sized = form->testAttribute(Qt::WA_Resized);
    clsUtility::SetupForm(form, false);
    clsUtility::SetupForm(form, false);  // a second load keeps the one child window
    QMdiSubWindow* sub = subWindowOf(form);
    ASSERT_TRUE(sub) << c.what;
    sub->show();
    QApplication::processEvents();
    EXPECT_EQ(main.area->subWindowList().size(), 1) << c.what;
    EXPECT_EQ(form->size(), sized ? QSize(300, 200) : form->sizeHint()) << c.what;
    expectNear(sub->geometry().center(), main.workspaceCentre(), 1, c.what);
    EXPECT_EQ(form->font(), QApplication::font()) << c.what;
  }
}

// Login and branch choice are popups: windows of their own over the main window, keeping the
// frame they asked for.
TEST(SetupForm, PopupIsCentredOverTheMainWindowWithItsOwnFrame) {
  MainWindow main;
  main.show();
  QWidget* popup = laidOutForm();
  popup->setWindowFlag(Qt::FramelessWindowHint);
  clsUtility::SetupForm(popup, true);
  popup->show();
  QApplication::processEvents();
  EXPECT_TRUE(popup->isWindow());
  EXPECT_EQ(popup->parentWidget(), &main.window);
  EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(popup->size(), popup->sizeHint());
  expectNear(popup->frameGeometry().center(), main.window.geometry().center(), 1, "frameless popup");

  QWidget* framed = sizedForm();
  clsUtility::SetupForm(framed, true);
  framed->show();
  QApplication::processEvents();
  EXPECT_EQ(framed->size(), QSize(300, 200));
  // The frame's own thickness may shift a framed popup by a few pixels.
  expectNear(framed->geometry().center(), main.window.geometry().center(), 6, "framed popup");
}

TEST(SetupSmallForm, FramelessFixedAtItsDesignSizeAndCentred) {
  struct Case {
    const char* what;
    QWidget* (*make)();
  };
  for (const Case& c : {Case{"sized", sizedForm}, Case{"laid out", laidOutForm}}) {
    MainWindow main;
    main.show();
    QWidget* form = c.make();
    const bool sized = form->testAttribute(Qt::WA_Resized);
    clsUtility::SetupSmallForm(form);
    QMdiSubWindow* sub = subWindowOf(form);
    ASSERT_TRUE(sub) << c.what;
    sub->show();
    QApplication::processEvents();
    const QSize design = sized ? QSize(300, 200) : form->sizeHint();
    EXPECT_EQ(form->minimumSize(), design) << c.what;
    EXPECT_EQ(form->maximumSize(), design) << c.what;
    EXPECT_EQ(sub->size(), design) << c.what << ": no frame around it";
    EXPECT_TRUE(sub->windowFlags().testFlag(Qt::FramelessWindowHint)) << c.what;
    expectNear(sub->geometry().center(), main.workspaceCentre(), 1, c.what);
  }
}

// Twips at the offscreen screen's 96 dots an inch: 15 twips a pixel, rounded.
TEST(PlaceList, MovesWithinItsParentInTwipsKeepingASizeGivenAsZeroAndStayingInside) {
  QWidget parent;
  parent.resize(800, 600);
  auto* list = new QWidget(&parent);
  ASSERT_EQ(list->logicalDpiX(), 96);
  ASSERT_EQ(list->logicalDpiY(), 96);
  struct Case {
    const char* what;
    int left, top, height, width;
    QRect expected;
  };
  const Case cases[] = {
      {"security type list", 2100, 255, 1005, 3000, QRect(140, 17, 200, 67)},
      {"height kept", 0, 1300, 0, 6500, QRect(0, 87, 433, 40)},
      {"both sizes kept", 0, 1600, 0, 0, QRect(0, 107, 50, 40)},
      {"past the foot moves up", 4335, 8400, 1515, 3015, QRect(289, 499, 201, 101)},
      {"past the right edge moves left", 11000, 300, 1515, 3015, QRect(599, 20, 201, 101)},
  };
  for (const Case& c : cases) {
    list->setGeometry(5, 5, 50, 40);
    clsUtility::PlaceList(list, c.left, c.top, c.height, c.width);
    EXPECT_EQ(list->geometry(), c.expected) << c.what;
  }
}

// The shell lays the menu window out while the main window is still hidden; once shown and
// whenever it is resized, the menu spans the workspace's top.
TEST(MenuFormLoad, MenuWindowSpansTheTopOfTheWorkspace) {
  MainWindow main;
  auto* menuWindow = new QWidget;
  auto* layout = new QVBoxLayout(menuWindow);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(menuWindow);
  bar->addMenu(QStringLiteral("&Entry"));
  layout->addWidget(bar);
  layout->addStretch();
  clsUtility::MenuFormLoad(menuWindow);
  clsUtility::MenuFormLoad(menuWindow);
  QMdiSubWindow* sub = subWindowOf(menuWindow);
  ASSERT_TRUE(sub);
  sub->show();
  main.show();
  EXPECT_EQ(main.area->subWindowList().size(), 1);
  EXPECT_TRUE(sub->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(sub->geometry(), QRect(0, 0, main.area->viewport()->width(), bar->sizeHint().height()));
  EXPECT_EQ(menuWindow->size(), sub->size());

  main.window.resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(sub->geometry(), QRect(0, 0, main.area->viewport()->width(), bar->sizeHint().height()));
}

// The shell places the menu window before any menu is added to it: once the menus arrive, the
// window grows to show them.
TEST(MenuFormLoad, MenuWindowGrowsWithMenusAddedAfterItWasPlaced) {
  MainWindow main;
  auto* menuWindow = new QWidget;
  auto* layout = new QVBoxLayout(menuWindow);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* holder = new QWidget(menuWindow);
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(holder);
  layout->addStretch();
  clsUtility::MenuFormLoad(menuWindow);
  QMdiSubWindow* sub = subWindowOf(menuWindow);
  ASSERT_TRUE(sub);
  main.show();

  auto* bar = new QMenuBar(holder);
  bar->addMenu(QStringLiteral("&Company"));
  holderLayout->addWidget(bar);
  // The layout requests travel up one level per pass of the event loop.
  for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  EXPECT_GE(sub->height(), bar->sizeHint().height());
  EXPECT_EQ(sub->width(), main.area->viewport()->width());
}

TEST(ScreenLook, WithoutAWorkspaceScreensStayOnTheirOwn) {
  QWidget form;
  form.resize(300, 200);
  clsUtility::SetupForm(&form, false);
  EXPECT_FALSE(form.parentWidget());
  EXPECT_EQ(form.size(), QSize(300, 200));
  QWidget menuWindow;
  clsUtility::MenuFormLoad(&menuWindow);
  EXPECT_FALSE(menuWindow.parentWidget());
  clsUtility::SetupForm(nullptr, true);
  clsUtility::SetupSmallForm(nullptr);
  clsUtility::PlaceList(nullptr, 0, 0, 0, 0);
  clsUtility::MenuFormLoad(nullptr);
}

// Painting the workspace again (a company opened after another) replaces the old picture
// and leaves every other part of the workspace in place.
TEST(PaintMdiBackground, PaintingAgainReplacesOnlyThePicture) {
  QMainWindow window;
  auto* area = new QMdiArea(&window);
  window.setCentralWidget(area);
  QWidget* viewport = area->viewport();
  const int childrenBefore = static_cast<int>(area->children().size());

  clsUtility::PaintMdiBackground(&window, QStringLiteral("First"), QStringLiteral("one"), 0xFF0000,
                                 0x0000FF);
  clsUtility::PaintMdiBackground(&window, QStringLiteral("Second"), QStringLiteral("two"), 0xFF0000,
                                 0x0000FF);

  EXPECT_EQ(area->viewport(), viewport);
  EXPECT_EQ(static_cast<int>(area->children().size()), childrenBefore + 1);
}

TEST(TitleStrip, OnlyALeftClickOnTheStripIsAClick) {
  basekit::TitleStrip strip;
  strip.resize(400, 40);
  QSignalSpy clicks(&strip, &basekit::TitleStrip::clicked);
  QTest::mouseClick(&strip, Qt::RightButton);
  QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(10, 400));  // let go below the strip
  EXPECT_EQ(clicks.count(), 0);
  QTest::mouseClick(&strip, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
