// Pictures turned into the logo's rows.
#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>
#include "clsPicture.h"

using handlink::clsPicture;

namespace {

// The same clsPicture serves all loads within a test, so a later load must not be coloured by an
// earlier one. The pictures live in a temporary directory that is removed with the fixture.
class PictureTest : public ::testing::Test {
 protected:
  // A white picture of this size with the given pixels black, saved as PNG.
  QString picture(int w, int h, const QList<QPoint>& black = {}, const char* name = "p.png") {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPoint& p : black) image.setPixel(p, qRgb(0, 0, 0));
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
  }
  // Every row ends in "!", so the split leaves an empty piece after the last one, which is
  // dropped. The checks are EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  QStringList rows(const QString& path) {
    QString data;
    EXPECT_TRUE(pic.LoadImage(path, data)) << pic.RetError().toStdString();
    EXPECT_TRUE(data.endsWith("!"));
    QStringList cut = data.split(u'!');
    cut.removeLast();
    return cut;
  }
  QTemporaryDir dir;
  clsPicture pic;
};

const QString zeros(int n) { return QString(n, u'0'); }

}  // namespace

TEST_F(PictureTest, FullSizeFillsEveryDigit) {
  QList<QPoint> black;
  for (int y = 0; y < 50; ++y) black.append(QPoint(383, y));
  QString data;
  ASSERT_TRUE(pic.LoadImage(picture(384, 50, black), data));
  // 50 rows of 96 digits and a "!" each: 50 * 97 = 4850. Pixel 383 is the lowest bit of digit 95,
  // hence the closing "1".
  EXPECT_EQ(data.size(), 4850);
  EXPECT_EQ(data.left(97), zeros(95) + "1!");
}

TEST_F(PictureTest, DotsGoHighBitFirstAndOnlyWholeGroupsAreSent) {
  QList<QPoint> eight;
  for (int x = 0; x < 8; ++x) eight.append(QPoint(x, 1));
  // A width of 100 holds 12 whole groups of eight pixels.
  const QStringList r = rows(picture(100, 2, QList<QPoint>{{0, 0}} + eight));
  ASSERT_EQ(r.size(), 50);
  EXPECT_EQ(r[0], "80" + zeros(94));
  EXPECT_EQ(r[1], "FF" + zeros(94));
  EXPECT_EQ(r[2], zeros(96));

  const struct {
    int width;
    QString firstRow;
  } widths[] = {
      {7, zeros(96)},                                   // no whole group
      {15, "FF" + zeros(94)},                           // the last 7 pixels dropped
      {383, QString(94, u'F') + zeros(2)},              // 47 groups
      {100, QString(24, u'F') + zeros(72)},             // the last 4 pixels dropped
  };
  for (const auto& c : widths) {
    SCOPED_TRACE(c.width);
    QList<QPoint> all;
    for (int x = 0; x < c.width; ++x) all.append(QPoint(x, 0));
    EXPECT_EQ(rows(picture(c.width, 1, all))[0], c.firstRow);
  }
  EXPECT_EQ(rows(picture(20, 10)), QStringList(50, zeros(96)));  // all white
}

TEST_F(PictureTest, RefusesWhatTheMachineCannotPrint) {
  QString data;
  // Each size is one pixel over a single limit, so width and height are checked separately.
  for (const QSize size : {QSize(385, 10), QSize(10, 51)}) {
    EXPECT_FALSE(pic.LoadImage(picture(size.width(), size.height()), data));
    EXPECT_EQ(pic.RetError(), "Please Give the Image with Pixel Rate of 384*50");
  }
  QImage grey(10, 10, QImage::Format_RGB32);
  grey.fill(Qt::white);
  // One pixel that is neither black nor white is enough to refuse the picture.
  grey.setPixel(4, 6, qRgb(128, 128, 128));
  grey.save(dir.filePath("grey.png"));
  EXPECT_FALSE(pic.LoadImage(dir.filePath("grey.png"), data));
  EXPECT_EQ(pic.RetError(), "Don't use Color Image");

  EXPECT_FALSE(pic.LoadImage(dir.filePath("missing.png"), data));
  EXPECT_FALSE(pic.RetError().isEmpty());
  // The error of the grey picture must not linger after a different failure.
  EXPECT_NE(pic.RetError(), "Don't use Color Image");
}

TEST_F(PictureTest, TransparentPartsReadWhite) {
  QImage image(16, 1, QImage::Format_ARGB32);
  // Qt::transparent is black with zero alpha, so ignoring the alpha would turn the whole row
  // black.
  image.fill(Qt::transparent);
  image.setPixel(0, 0, qRgba(0, 0, 0, 255));
  image.save(dir.filePath("t.png"));
  EXPECT_EQ(rows(dir.filePath("t.png"))[0], "8000" + zeros(92));
}
