#include <QMainWindow>
#include <QMdiArea>
#include <gtest/gtest.h>
#include "clsUtility.h"

namespace {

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

}  // namespace
