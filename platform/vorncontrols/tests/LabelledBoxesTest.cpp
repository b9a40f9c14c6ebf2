/*
 * Checks the caption and box pair that addLabelledBox puts on a form: the access key, the index,
 * the space between the two, the height and the alignment. Positions are compared between widgets
 * instead of with fixed pixel values.
 */
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "Txt.h"
#include "labelled_boxes.h"
#include "test_forms.h"

namespace vorn {
namespace {

TEST(LabelledBoxes, TheCaptionsKeyMovesToItsBoxAndTheCaptionEndsWhereTheBoxBegins) {
  QWidget form;
  form.resize(600, 200);
  const LabelledBox date = addLabelledBox(&form, {"&Date", 1155, 330, 1320, 555, 345}, 1);
  const LabelledBox area = addLabelledBox(&form, {"&Area", 1155, 930, 3630, 540, 945}, 5);
  EXPECT_EQ(date.caption->text(), QStringLiteral("&Date"));
  EXPECT_EQ(date.box->Index(), 1);
  EXPECT_EQ(area.box->Index(), 5);
  // QRect::right() is the last column inside the rectangle, so one more is the first column after
  // the caption.
  EXPECT_EQ(date.caption->geometry().right() + 1, date.box->geometry().left());

  ASSERT_TRUE(testing::showActive(form));
  // Focus starts on the other box, so Alt+D has to move it for the check to pass.
  area.box->setFocus();
  QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), date.box);
  QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), area.box);
}

TEST(LabelledBoxes, TheGapAndHeightOfTheLookAreKept) {
  QWidget form;
  const BoxPlace place{"To", 2550, 540, 1260, 2190, 555};
  const LabelledBox flush = addLabelledBox(&form, place, 0, {.height = 255});
  const LabelledBox gapped = addLabelledBox(&form, place, 1, {.height = 510, .captionGap = 60});
  EXPECT_LT(gapped.caption->geometry().right() + 1, gapped.box->geometry().left());
  EXPECT_LT(gapped.caption->width(), flush.caption->width());
  // The gap is taken from the caption's width; the box keeps its left edge.
  EXPECT_EQ(gapped.box->geometry().left(), flush.box->geometry().left());
  EXPECT_GT(gapped.box->height(), flush.box->height());
  EXPECT_EQ(gapped.caption->height(), gapped.box->height());
}

TEST(LabelledBoxes, OnlyNarrowBoxesAreCentredAndOnlyWhenTheLookAsks) {
  // The limit lies between 1999, still centred, and 2000, kept at the left.
  const struct {
    int width;
    bool centreNarrow;
    Qt::Alignment horizontal;
  } cases[] = {{1320, true, Qt::AlignHCenter},
               {1999, true, Qt::AlignHCenter},
               {2000, true, Qt::AlignLeft},
               {3630, true, Qt::AlignLeft},
               {1320, false, Qt::AlignLeft}};
  for (const auto& c : cases) {
    QWidget form;
    const LabelledBox made =
        addLabelledBox(&form, {"Type", 1155, 630, c.width, 540, 645}, 3, {.centreNarrow = c.centreNarrow});
    // The mask removes the vertical flags, which would otherwise make the comparison fail.
    EXPECT_EQ(made.box->alignment() & Qt::AlignHorizontal_Mask, c.horizontal)
        << c.width << (c.centreNarrow ? " centring narrow boxes" : " keeping them at the left");
  }
}

}  // namespace
}  // namespace vorn
