// Every screen of the catalogue opened in a 1024 x 768 main window on a small company: it has
// its design size, frame and a caption of words, every control shows inside it and every button
// and label its whole text (no bare "&"),
// no two boxes lie on each other, every list shows at least three rows, and all of it can be
// reached in the workspace.
#include <stdexcept>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include "CapturePreview.h"
#include "CmdButton.h"
#include "Mdi.h"
#include "MdiMen.h"
#include "ScriptedPrompts.h"
#include "Sel.h"
#include "frmCompany_Cre.h"
#include "frmCompany_Sel.h"
#include "frmCapture.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"
#include "twips_geometry.h"

namespace {

// These kinds are the boxes a person types in, presses or picks from. Labels and plain frames
// answer false, so a frame may enclose its boxes without counting as an overlap in
// expectControlsShowInside.
bool isInput(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

// Whether a widget is a part of an input control or of a scrolled pane rather than a control
// of the screen.
bool insideControl(const QWidget* widget, const QWidget* screen) {
  // The walk starts at the parent, so an input is not counted as inside itself, while the line
  // edit within an editable combo box is. It must stop at the screen: the workspace above is a
  // QMdiArea, itself a QAbstractScrollArea, and reaching it would drop every control of a child
  // window.
  for (const QWidget* up = widget->parentWidget(); up && up != screen; up = up->parentWidget())
    if (isInput(up) || qobject_cast<const QAbstractScrollArea*>(up)) return true;
  return false;
}

// Brings widgets of different parents into the screen's own coordinates so that they can be
// compared. The screen must be an ancestor of the widget, as mapTo requires.
QRect rectIn(const QWidget* widget, const QWidget* screen) {
  return QRect(widget->mapTo(screen, QPoint(0, 0)), widget->size());
}

// The controls a person sees on the screen.
QList<QWidget*> shownControls(QWidget& screen) {
  QList<QWidget*> shown;
  // The search goes down through all levels, so the parts inside input controls come up too and
  // are filtered out here. isVisibleTo leaves out controls hidden on the screen, and isWindow
  // leaves out child widgets that are windows of their own.
  for (QWidget* child : screen.findChildren<QWidget*>())
    if (child->isVisibleTo(&screen) && !child->isWindow() && !insideControl(child, &screen) &&
        !qobject_cast<QScrollBar*>(child))
      shown << child;
  return shown;
}

int rowHeightOf(const QAbstractItemView* view) {
  if (auto* table = qobject_cast<const QTableView*>(view)) return table->verticalHeader()->defaultSectionSize();
  // sizeHintForRow gives -1 where there is no row, which would let a list of any height pass the
  // three-row check; an empty list is measured by its font instead.
  if (view->model() && view->model()->rowCount() > 0) return view->sizeHintForRow(0);
  return view->fontMetrics().height();
}

void expectDesignSize(const CatalogueScreen& entry, QWidget& screen) {
  QMdiArea* workspace = Mdi::instance().workspace();
  switch (entry.sizing) {
    case ScreenSizing::Twips: {
      // A pixel either way is allowed for rounding: a design width of 677 passes at 676, 677 or
      // 678.
      const QSize design = vorn::sizeFromTwips(&screen, entry.widthTwips, entry.heightTwips);
      EXPECT_LE(std::abs(screen.width() - design.width()), 1) << "width " << screen.width() << " not " << design.width();
      EXPECT_LE(std::abs(screen.height() - design.height()), 1) << "height " << screen.height() << " not " << design.height();
      break;
    }
    case ScreenSizing::FillsWorkspace:
      EXPECT_EQ(screen.size(), workspace->viewport()->size());
      break;
    // The width must match the workspace exactly, but the height has only a lower bound, the least
    // that the contents ask for.
    case ScreenSizing::MenuStrip:
      EXPECT_EQ(screen.width(), workspace->viewport()->width());
      EXPECT_GE(screen.height(), screen.minimumSizeHint().height());
      break;
    case ScreenSizing::Layout:
      EXPECT_GE(screen.width(), screen.minimumSizeHint().width());
      EXPECT_GE(screen.height(), screen.minimumSizeHint().height());
      break;
    case ScreenSizing::MainWindow:
      EXPECT_EQ(screen.size(), QSize(1024, 768));
      break;
    case ScreenSizing::FitsPicture: {
      auto& capture = dynamic_cast<frmCapture&>(screen);
      photocap::CapturePreview* preview = capture.Capwnd();
      // An ASSERT leaves only this function. The caller goes on to the frame, caption and control
      // checks of the same screen.
      ASSERT_NE(preview, nullptr);
      ASSERT_FALSE(preview->frame().isNull()) << "no picture shows";
      const QSize picture = preview->frame().size();
      // The client area takes the larger of picture and design size in each direction on its own:
      // a 640 x 480 picture on a 300 x 600 design needs 640 x 600. The preview still keeps the
      // picture's size.
      const QSize client = picture.expandedTo(vorn::sizeFromTwips(&screen, entry.widthTwips, entry.heightTwips));
      EXPECT_EQ(preview->size(), picture);
      EXPECT_EQ(capture.clientArea()->size(), client);
      // clientArea()->y() is the height taken above the client area, so the screen may be taller
      // than the client by just that much and no wider.
      EXPECT_EQ(screen.size(), QSize(client.width(), capture.clientArea()->y() + client.height()))
          << "more than the menu bar and the client area";
      break;
    }
  }
}

// A window with a title bar says what its screen is: a caption of words naming it, never only the
// program's name, a menu key ("Mfea_Vchsetup") or nothing (a window manager shows "Qt" there).
void expectCaption(QWidget& screen) {
  auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
  // A child of the workspace carries its title on the QMdiSubWindow around it; any other screen is
  // asked for its own top-level window.
  const QWidget* window = sub ? static_cast<QWidget*>(sub) : screen.window();
  if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return;
  const QString caption = window->windowTitle();
  EXPECT_FALSE(caption.trimmed().isEmpty()) << "the window has no caption";
  EXPECT_NE(caption, QCoreApplication::applicationName()) << "the caption is only the program's name";
  // The pattern must fit the whole caption: letters, an underscore, then letters or underscores. A
  // caption with a space or a digit in it does not match and passes.
  EXPECT_FALSE(QRegularExpression(QStringLiteral("^[A-Za-z]+_[A-Za-z_]+$")).match(caption).hasMatch())
      << "the caption is a menu key: " << caption.toStdString();
}

void expectFrame(const CatalogueScreen& entry, QWidget& screen) {
  auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
  switch (entry.frame) {
    case ScreenFrame::BorderlessChild:
    case ScreenFrame::FramedChild:
      ASSERT_NE(sub, nullptr) << "not a child window of the workspace";
      EXPECT_EQ(sub->mdiArea(), Mdi::instance().workspace());
      // Both kinds of child share these checks; the flag must be set for the borderless one and
      // clear for the framed one.
      EXPECT_EQ(sub->windowFlags().testFlag(Qt::FramelessWindowHint), entry.frame == ScreenFrame::BorderlessChild);
      break;
    case ScreenFrame::BorderlessPopup:
      EXPECT_TRUE(screen.isWindow());
      EXPECT_TRUE(screen.windowFlags().testFlag(Qt::FramelessWindowHint));
      break;
    case ScreenFrame::Window:
      EXPECT_TRUE(screen.isWindow());
      break;
  }
}

void expectControlsShowInside(QWidget& screen) {
  const QList<QWidget*> controls = shownControls(screen);
  QList<QWidget*> inputs;
  for (QWidget* control : controls) {
    const QRect place = rectIn(control, &screen);
    // Adds the control's class and object name to each failure reported in this turn of the loop,
    // since the messages below give only sizes and texts.
    SCOPED_TRACE(control->metaObject()->className() + (" " + control->objectName().toStdString()));
    EXPECT_FALSE(control->size().isEmpty());
    EXPECT_TRUE(screen.rect().contains(place)) << "at " << place.x() << "," << place.y() << " "
                                               << place.width() << "x" << place.height();
    if (isInput(control)) inputs << control;
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      // The mark before a key letter takes no width of its own, so "&Save" is measured as "Save",
      // with the style's button margin added on both sides.
      const QString caption = button->text().remove(QLatin1Char('&'));
      const int margins = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
      EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(caption) + margins)
          << "cuts \"" << caption.toStdString() << "\"";
    }
    // The width check measures the text as one plain line, so labels that wrap, hold rich text or
    // contain a line break are left out. mightBeRichText catches those whose format is detected
    // from the text.
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap() && label->textFormat() != Qt::RichText &&
                                                         !Qt::mightBeRichText(label->text()) && !label->text().contains(u'\n')) {
      // A caption with "&" names its box's key; one naming none shows the "&" itself.
      const bool keyShown = label->buddy() != nullptr;
      QString shown = label->text();
      // A doubled "&" stands for a real one, so it is parked as \x01 while the single marks are
      // removed, then put back: "P&&L &No" becomes "P&L No". Removing the marks first would lose
      // the real one too.
      if (keyShown) shown = shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
      // Matches a single "&" directly before a character: "&Name" is caught, while "A && B" and "A
      // & B" are not.
      EXPECT_TRUE(keyShown || !QRegularExpression(QStringLiteral("(^|[^&])&[^& ]")).match(label->text()).hasMatch())
          << "shows a bare \"&\" in \"" << label->text().toStdString() << "\"";
      const QMargins margins = label->contentsMargins();
      // The indent is negative when unset; qMax keeps it from lowering the width asked for.
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(shown.trimmed()) + margins.left() + margins.right() +
                                    2 * label->margin() + qMax(0, label->indent()))
          << "cuts \"" << shown.toStdString() << "\"";
    }
    if (auto* list = qobject_cast<QAbstractItemView*>(control)) {
      // The viewport excludes the heading and the scroll bars, so only room for rows counts: with
      // rows of 20 pixels it must be at least 60 high.
      EXPECT_GE(list->viewport()->height(), 3 * rowHeightOf(list)) << "fewer than three rows show";
    }
    if (auto* table = qobject_cast<QTableView*>(control); table && table->horizontalHeader()->isVisible()) {
      const QRect heading = table->horizontalHeader()->geometry();
      // Both rectangles are in the table's coordinates. bottom() is the last pixel row inside, so
      // a heading from 0 to 19 with the viewport starting at 20 passes, and one more pixel of
      // overlap fails.
      EXPECT_TRUE(table->rect().contains(heading) && heading.bottom() < table->viewport()->geometry().top())
          << "the heading row is not shown above the rows";
    }
  }
  // Starting j after i compares each pair once and no box with itself. Boxes that only touch do
  // not intersect: one covering 0 to 99 may have a neighbour at 100.
  for (int i = 0; i < inputs.size(); ++i)
    for (int j = i + 1; j < inputs.size(); ++j)
      EXPECT_FALSE(rectIn(inputs[i], &screen).intersects(rectIn(inputs[j], &screen)))
          << inputs[i]->metaObject()->className() << " " << inputs[i]->objectName().toStdString() << " lies on "
          << inputs[j]->metaObject()->className() << " " << inputs[j]->objectName().toStdString();
}

// Scrolling the workspace to its far corner brings the child window's far corner into view.
void expectReachable(QWidget& screen) {
  auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
  // Popups and separate windows do not lie in the workspace, so there is nothing to scroll.
  if (!sub) return;
  QMdiArea* workspace = Mdi::instance().workspace();
  workspace->horizontalScrollBar()->setValue(workspace->horizontalScrollBar()->maximum());
  workspace->verticalScrollBar()->setValue(workspace->verticalScrollBar()->maximum());
  // Lets the scrolling take effect before the corner's position is read. Where the screen fits,
  // the maximum is the starting place and the corner must already be in view.
  QApplication::processEvents();
  // The last pixel lies at width - 1 and height - 1; the point at the full size would already be
  // outside the screen.
  const QPoint farCorner = screen.mapTo(workspace->viewport(), QPoint(screen.width() - 1, screen.height() - 1));
  EXPECT_TRUE(workspace->viewport()->rect().contains(farCorner)) << "the foot of the screen cannot be scrolled to";
  // Back to the start, so that whatever is checked next does not begin in a scrolled workspace.
  workspace->horizontalScrollBar()->setValue(0);
  workspace->verticalScrollBar()->setValue(0);
}

class ScreenSizes : public ::testing::Test {
protected:
  void SetUp() override { fixture_ = std::make_unique<ScreenFixture>(); }
  void TearDown() override { fixture_.reset(); }

  // Declared before fixture_, so the prompts exist before SetUp builds the screens' fixture and
  // outlive it; TearDown drops the fixture first.
  testsupport::ScopedPrompts prompts_;
  std::unique_ptr<ScreenFixture> fixture_;
};

TEST(MainWindowPlace, OpensMaximisedOnTheAvailableScreen) {
  Mdi& window = Mdi::instance();
  window.show();
  // The window's state and geometry are read only after the pending events of show() have been
  // handled.
  QApplication::processEvents();
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(window.frameGeometry().size(), window.screen()->availableGeometry().size());
}

TEST_F(ScreenSizes, EveryScreenOpensAtItsDesignSizeWithItsControlsShownWhole) {
  for (const CatalogueScreen& entry : screenCatalogue()) {
    SCOPED_TRACE(entry.name.toStdString());
    // The checks run inside the callback, so a screen that never opened would pass without a
    // single one. The flag turns that into a failure.
    bool looked = false;
    entry.open([&](QWidget& screen) {
      looked = true;
      EXPECT_EQ(screen.objectName(), entry.name);
      expectDesignSize(entry, screen);
      expectFrame(entry, screen);
      expectCaption(screen);
      expectControlsShowInside(screen);
      // Comes last because it scrolls the workspace, which the checks before it should see
      // unmoved.
      expectReachable(screen);
    });
    EXPECT_TRUE(looked) << "the screen did not open";
  }
}

const CatalogueScreen& catalogued(const QString& name) {
  const auto& catalogue = screenCatalogue();
  const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                  [&](const CatalogueScreen& row) { return row.name == name; });
  // An unknown name throws, which ends the test as a failure; end() must not be dereferenced.
  if (entry == catalogue.end()) throw std::logic_error("not in the catalogue");
  return *entry;
}

TEST_F(ScreenSizes, ScreenTallerThanTheWorkspaceIsScrolledToNotCutOff) {
  Mdi::instance().resize(1024, 400);
  QApplication::processEvents();
  bool looked = false;
  catalogued("frmCompany_Sel").open([&](QWidget& screen) {
    looked = true;
    QMdiArea* workspace = Mdi::instance().workspace();
    // The rest proves something only if the screen really is too tall. At 15 twips to the pixel,
    // 7950 twips are 530 pixels, against a main window of 400.
    ASSERT_GT(screen.height(), workspace->viewport()->height());
    EXPECT_TRUE(workspace->verticalScrollBar()->isVisible());
    // The size must stay the full design size: a screen squeezed to fit the workspace would need
    // no scrolling but would fail here.
    EXPECT_EQ(screen.size(), vorn::sizeFromTwips(&screen, 10155, 7950));
    expectReachable(screen);
  });
  EXPECT_TRUE(looked);
}

TEST_F(ScreenSizes, CompanySelectionListsEveryCompanyReadably) {
  bool looked = false;
  catalogued("frmCompany_Sel").open([&](QWidget& screen) {
    looked = true;
    auto& selection = dynamic_cast<frmCompany_Sel&>(screen);
    vorn::Sel* list = selection.list();
    ASSERT_TRUE(list->isVisible());
    // An ASSERT in the callback leaves only the callback, but the failure is recorded, so the test
    // fails even though looked is true.
    ASSERT_EQ(list->rowCount(), 3);  // the open company, one in Latin letters, one in Tamil
    auto* table = list->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    for (int row = 0; row < list->rowCount(); ++row) {
      // visualRect answers in viewport coordinates, so a row scrolled or pushed out of sight falls
      // outside the viewport's rectangle.
      const QRect cell = table->visualRect(table->model()->index(row, 0));
      EXPECT_TRUE(table->viewport()->rect().contains(cell)) << "row " << row << " is out of sight";
      const QString name = table->model()->index(row, 0).data().toString().trimmed();
      EXPECT_FALSE(name.isEmpty());
      // The name is measured in the table's own font, so a long name in either script must fit its
      // cell without being cut.
      EXPECT_GE(cell.width(), table->fontMetrics().horizontalAdvance(name)) << name.toStdString();
      EXPECT_GE(cell.height(), table->fontMetrics().height());
    }
  });
  EXPECT_TRUE(looked);
}

TEST_F(ScreenSizes, CompanyEntryShowsItsSaveButtonOrScrollsToIt) {
  bool looked = false;
  catalogued("frmCompany_Cre").open([&](QWidget& screen) {
    looked = true;
    QMdiArea* workspace = Mdi::instance().workspace();
    QWidget* save = nullptr;
    for (auto* button : screen.findChildren<vorn::CmdButton*>())
      if (button->text() == QStringLiteral("&Save")) save = button;
    // Without this stop a missing button would be dereferenced below. The workspace has not been
    // scrolled yet, so leaving here has nothing to undo.
    ASSERT_NE(save, nullptr);
    workspace->verticalScrollBar()->setValue(workspace->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect place(save->mapTo(workspace->viewport(), QPoint(0, 0)), save->size());
    // The whole button must be in view at the far end of the scroll, not just a corner of it. If
    // everything fits, the scroll changes nothing and the button must be visible as it stands.
    EXPECT_TRUE(workspace->viewport()->rect().contains(place));
    workspace->verticalScrollBar()->setValue(0);
  });
  EXPECT_TRUE(looked);
}

}  // namespace
