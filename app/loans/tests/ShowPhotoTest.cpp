// The party photo window: which files it shows, its caption and its remembered place.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include "clsLoanSetup.h"
#include "clsSettings.h"
#include "frmShowPhoto.h"
#include "globals.h"
#include "helpers.h"
#include "masters_fixture.h"
#include "product.h"
#include "twips.h"

namespace {

using testsupport::PromptKind;

// Gives each test a photo folder inside its own home, with three readable pictures and one file
// that only has a picture's name.
class ShowPhoto : public loanstest::MastersFixture {
protected:
  void SetUp() override {
    MastersFixture::SetUp();
    logIn(loanstest::MainBranch);
    // File names are appended directly to this path, so it must end in a slash.
    folder_ = home_.filePath("photos") + '/';
    QDir().mkpath(folder_);
    gLoanSetup->setImagePath(folder_);
    for (const char* name : {"P001.bmp", "P001.x.bmp", "P001"}) picture(QString::fromLatin1(name));
    QFile text(folder_ + "P002.bmp");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
  }
  void picture(const QString& name) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The format is named because "P001" has no suffix from which QImage could tell it.
    ASSERT_TRUE(image.save(folder_ + name, "BMP"));
  }
  // Shows the photo; while it is up, records it and moves it to `moveTo` (pixels) when given.
  struct Shown {
    bool result = false;
    bool up = false;
    QString caption;
    QPoint place;
    QSize photoSize;
  };
  // ShowPhoto returns only once the window is closed, so the steps are queued first and run while
  // it is up, ending with Escape. Pass expectWindow as false when no window should come: the
  // queued steps would otherwise wait for one and report a failure.
  Shown show(const QString& file, const QString& callFrom, std::optional<QPoint> moveTo = {},
             bool expectWindow = true) {
    Shown shown;
    if (expectWindow) whenShown([] { return frmShowPhoto::current(); }, [&](QDialog&) {
      frmShowPhoto* window = frmShowPhoto::current();
      shown.up = window->isVisible();
      shown.caption = window->windowTitle();
      shown.place = window->pos();
      shown.photoSize = window->ImgPhoto()->size();
      // The place was read before this move, so Shown tells where the window opened, not where it
      // was left.
      if (moveTo) window->move(*moveTo);
      QTest::keyClick(window, Qt::Key_Escape);
    });
    shown.result = frmShowPhoto::ShowPhoto(file, callFrom);
    QCoreApplication::processEvents();
    return shown;
  }
  // Where a window with no remembered place should open: half of the space left over on each axis.
  // A window 142 pixels wide on a 1920 pixel screen would start at (1920 - 142) / 2 = 889.
  static QPoint centred() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize window(basekit::twipsToPixels(2130), basekit::twipsToPixels(2085, basekit::Axis::Vertical));
    return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
  }

  QString folder_;
};

}  // namespace

TEST_F(ShowPhoto, WhichFilesAreShownAndTheirCaption) {
  // The caption is the name up to its first dot: "P001.x.bmp" gives "P001", and a name without a
  // dot stays whole. No window comes for an empty name, an empty folder setting or a file that is
  // not there.
  const struct {
    const char* file;
    const char* folder;  // "-" keeps the photo folder
    bool result;
    const char* caption;
  } cases[] = {
      {"", "-", false, ""},
      {"P001.bmp", "", false, ""},
      {"P404.bmp", "-", false, ""},
      {"P001.bmp", "-", true, "P001"},
      {"P001.x.bmp", "-", true, "P001"},
      {"P001", "-", true, "P001"},
  };
  for (const auto& c : cases) {
    // Set anew on every pass, since an earlier case may have emptied it.
    gLoanSetup->setImagePath(QString::fromLatin1(c.folder) == "-" ? folder_ : QString::fromLatin1(c.folder));
    const Shown shown = show(QString::fromLatin1(c.file), "frmParty_Dis", {}, c.result);
    EXPECT_EQ(shown.result, c.result) << c.file;
    EXPECT_EQ(shown.up, c.result) << c.file;
    EXPECT_EQ(shown.caption, QString::fromLatin1(c.caption)) << c.file;
    if (c.result) {
      EXPECT_EQ(shown.photoSize,
                QSize(basekit::twipsToPixels(2130), basekit::twipsToPixels(2085, basekit::Axis::Vertical)));
    }
  }
  // The three refused cases are silent: no message tells the user why no photo came.
  EXPECT_TRUE(prompts_->shown().empty());
}

TEST_F(ShowPhoto, AFileThatIsNoPictureShowsTheReadersText) {
  prompts_->expect(PromptKind::Box, "", basekit::AnswerOk);
  const Shown shown = show("P002.bmp", "frmParty_Dis", {}, false);
  EXPECT_FALSE(shown.result);
  EXPECT_FALSE(shown.up);
  ASSERT_EQ(prompts_->shown().size(), 1u);
  // Only the presence of a text is checked, as the wording is the image reader's own.
  EXPECT_FALSE(prompts_->shown().front().text.isEmpty());
}

// The first call opens centred and is then moved, the second opens where the first was left, and
// another calling screen starts centred because places are kept by caller.
TEST_F(ShowPhoto, EachCallingScreenKeepsItsOwnPlace) {
  EXPECT_EQ(show("P001.bmp", "frmParty_Dis", QPoint(30, 40)).place, centred());
  EXPECT_EQ(show("P001.bmp", "frmParty_Dis").place, QPoint(30, 40));
  EXPECT_EQ(show("P001.bmp", "frmLoanCollectionList").place, centred());
}

// A stored place is multiplied by the present ratio over the stored one. Left 3000 saved at twice
// the present ratio becomes 1500, and top 600 saved at half of it becomes 1200.
TEST_F(ShowPhoto, APlaceStoredUnderOtherRatiosIsScaledToTheseOnes) {
  const QString store = product::name() + "\\ShowPhoto";
  const double ratioX = ScreenRatioX();
  const double ratioY = ScreenRatioY();
  clsSettings::SaveValue(store, "frmParty_Dis", "ScrW", QString::number(ratioX * 2));
  clsSettings::SaveValue(store, "frmParty_Dis", "ScrH", QString::number(ratioY / 2));
  clsSettings::SaveValue(store, "frmParty_Dis", "Left", "3000");
  clsSettings::SaveValue(store, "frmParty_Dis", "Top", "600");
  const QPoint place = show("P001.bmp", "frmParty_Dis").place;
  // One pixel either way is allowed for rounding between twips and pixels.
  EXPECT_NEAR(place.x(), basekit::twipsToPixels(1500), 1);
  EXPECT_NEAR(place.y(), basekit::twipsToPixels(1200, basekit::Axis::Vertical), 1);
}
