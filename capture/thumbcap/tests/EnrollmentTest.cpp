// Enrolment on libfprint's virtual reader that keeps prints (virtual_device_storage).
#include <glib.h>
#include <QElapsedTimer>
#include <QLabel>
#include "WhenShown.h"
#include "clsFingerPrint.h"
#include "fingerprint_reader.h"
#include "reader_fixture.h"
#include "template_envelope.h"
#include "user_templates.h"

namespace {

using namespace thumbcaptest;
using testsupport::PromptKind;
using testsupport::WhenShown;

constexpr int LeftMiddle = 3;   // bit 4
constexpr int LeftRing = 4;     // bit 8

// Compared character by character, so the double space and the two dots count.
const QString MinimumMessage = QStringLiteral("Minimum 2 Enrolled FingerPrints  Needed..");

// The tests share one pattern: the steps for the dialog are set up first, then EnrollFingerPrint
// is called, and the steps run while that call is still under way. What the call hands back is
// checked after it returns.
class Enrollment : public ReaderTest {
protected:
  // The last box shown, with its title.
  void expectBox(const QString& text) {
    // back() on an empty list is undefined, so the helper stops here when no box was shown.
    ASSERT_FALSE(prompts_->shown().empty());
    EXPECT_EQ(prompts_->shown().back().text, text);
    EXPECT_EQ(prompts_->shown().back().title, "Thumbcap");
  }
  // An enrolment call in which the right and the left index are enrolled and the dialog closed.
  static bool enrollTwoIndexFingers(const VirtualReader& reader, std::shared_ptr<clsTemplates>& templates,
                                    int& maxCount, int& mask) {
    // Set up before the call below, because the dialog exists only while that call runs.
    const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
      const ClosesAtEnd closes(dialog);
      activate(dialog);
      enrollFinger(dialog, reader, RightIndex, "right-index");
      enrollFinger(dialog, reader, LeftIndex, "left-index");
      press(dialog.closeButton());
    });
    return clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask);
  }
};

// A count of 0 stands for the full ten, while 11 and -2 are refused and come back as 10. Bit 1024
// lies above the ten finger bits (1 to 512), and mask 7 names three fingers where the count allows
// two.
TEST_F(Enrollment, TheMaximumAndTheMaskAreTakenOrRefusedBeforeTheDialogShows) {
  const struct {
    int maxCount;
    int mask;
    const char* refusal;  // "" when the dialog shows
    int maxCountBack;
  } cases[] = {
      {0, 0, "", 10},
      {3, 0, "", 3},
      {11, 0, "Wrong Parameter MaxEnroll Finger Count: the count must be 1 to 10", 10},
      {-2, 0, "Wrong Parameter MaxEnroll Finger Count: the count must be 1 to 10", 10},
      {10, 1024, "Wrong Parameter Enrolled Fingers Mask: the mask names fingers that cannot be enrolled", 10},
      {2, 7, "Wrong Parameter Enrolled Fingers Mask: the mask names fingers that cannot be enrolled", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxCount << " / " << c.mask);
    const VirtualReader reader;
    const bool refused = *c.refusal != '\0';
    // The box has to be scripted before the call that shows it.
    if (refused) prompts_->expect(PromptKind::Box, c.refusal, basekit::AnswerOk);
    bool shown = false;
    const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
      const ClosesAtEnd closes(dialog);
      shown = true;
      activate(dialog);
      press(dialog.closeButton());
      });
    std::shared_ptr<clsTemplates> templates;
    int maxCount = c.maxCount;
    int mask = c.mask;
    // False in every row: either the parameters are refused, or the dialog is closed with no
    // finger enrolled.
    EXPECT_FALSE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
    EXPECT_EQ(shown, !refused);
    EXPECT_EQ(maxCount, c.maxCountBack);
    // Unlike the count, a refused mask is handed back unchanged.
    EXPECT_EQ(mask, c.mask);
    // A caller who passes no collection gets an empty one, even after a refusal.
    ASSERT_TRUE(templates);
    EXPECT_EQ(templates->Count(), 0);
    if (refused) expectBox(c.refusal);
  }
}

// Finger n has the bit 1 shifted left by n - 1, so the right index (7) gives 64 and the left index
// (2) gives 2; together the mask is 66.
TEST_F(Enrollment, TwoFingersAndCloseGiveTheirTemplatesUnderTheirMasks) {
  const VirtualReader reader;
  const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Fingerprint Enrollment");
    enrollFinger(dialog, reader, RightIndex, "right-index");
    EXPECT_TRUE(dialog.fingerButton(RightIndex)->font().bold());
    enrollFinger(dialog, reader, LeftIndex, "left-index");
    press(dialog.closeButton());
  });
  std::shared_ptr<clsTemplates> templates;  // none: a new collection comes back
  int maxCount = 0;
  int mask = 0;
  EXPECT_TRUE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
  EXPECT_EQ(mask, 66);
  EXPECT_EQ(maxCount, 10);
  ASSERT_TRUE(templates);
  ASSERT_EQ(templates->Count(), 2);
  EXPECT_FALSE(thumbcap::decodesAsPrint("not a print"));
  // Positions follow the order of enrolment, not the size of the mask: the right index was
  // enrolled first.
  EXPECT_EQ(templates->Item(1)->MaskIndex(), 64);
  // The key is the decimal text of the mask, and both lookups lead to the same object.
  EXPECT_EQ(templates->Item("64"), templates->Item(1));
  EXPECT_EQ(templates->Item("2")->MaskIndex(), 2);
  for (const auto& item : *templates) {
    // Each stored template must fit the column, envelope included.
    EXPECT_LE(item->Template().size(), basekit::MaxTemplateBytes);
    const std::optional<QByteArray> print = thumbcap::openTemplate(item->Template());
    ASSERT_TRUE(print);
    EXPECT_TRUE(thumbcap::decodesAsPrint(*print));
    // A damaged row is no print (and must not take the program down).
    EXPECT_FALSE(thumbcap::decodesAsPrint(print->left(print->size() / 2)));
    // One missing byte at the end is enough for a refusal.
    EXPECT_FALSE(thumbcap::decodesAsPrint(print->left(print->size() - 1)));
  }
}

// The minimum of two applies once a finger is enrolled: with one template closing is refused, with
// none it is allowed and the call returns false.
TEST_F(Enrollment, OneTemplateKeepsTheDialogUntilItIsDeleted) {
  const VirtualReader reader;
  // Scripted once, for the first close; the second close, with nothing enrolled, must not show it
  // again.
  prompts_->expect(PromptKind::Box, MinimumMessage, basekit::AnswerOk);
  const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    enrollFinger(dialog, reader, RightIndex, "only");
    press(dialog.closeButton());
    EXPECT_TRUE(dialog.isVisible());
    expectBox(MinimumMessage);
    press(dialog.fingerButton(RightIndex));  // an enrolled finger: deleted at once
    EXPECT_EQ(dialog.EnrolledFingersMask(), 0);
    press(dialog.closeButton());
  });
  std::shared_ptr<clsTemplates> templates;
  int maxCount = 10;
  int mask = 0;
  EXPECT_FALSE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
  EXPECT_EQ(mask, 0);
  ASSERT_TRUE(templates);
  EXPECT_EQ(templates->Count(), 0);
}

// The mask starts at 2 + 8 = 10. Deleting the left ring finger leaves 2, the right index makes it
// 66 and the left middle 70, which is three fingers and so the maximum.
TEST_F(Enrollment, ACollectionPassedInIsChangedInPlaceAndTheMaskFollowsTheFingers) {
  const VirtualReader reader;
  auto given = std::make_shared<clsTemplates>();
  given->Add(thumbcap::sealTemplate("left index print"), 2, "2");
  // The mask decides which fingers count as enrolled, so this member does not stop the right index
  // from being enrolled anew.
  given->Add(thumbcap::sealTemplate("stale right index print"), 64, "64");  // not in the mask
  std::shared_ptr<clsTemplates> templates = given;
  int maxCount = 3;
  int mask = 2 | 8;  // the left ring finger has no template
  const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    // Bold marks an enrolled finger, and at the start it follows the mask passed in.
    EXPECT_TRUE(dialog.fingerButton(LeftIndex)->font().bold());
    EXPECT_FALSE(dialog.fingerButton(LeftMiddle)->font().bold());
    press(dialog.fingerButton(LeftRing));  // deleting a finger without a template removes nothing
    EXPECT_EQ(given->Count(), 2);
    // The key "64" is already taken and Add throws on a duplicate, so the old member has to give
    // way to the new one.
    enrollFinger(dialog, reader, RightIndex, "right-index");  // replaces the stale member
    enrollFinger(dialog, reader, LeftMiddle, "left-middle");
    // Three of three: the free fingers are off.
    EXPECT_FALSE(dialog.fingerButton(LeftRing)->isEnabled());
    // Enrolled fingers stay enabled at the maximum, because pressing one is the way to delete it
    // and make room.
    EXPECT_TRUE(dialog.fingerButton(LeftIndex)->isEnabled());
    press(dialog.closeButton());
  });
  EXPECT_TRUE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
  // The caller's pointer still refers to the same collection, so other holders of it see the
  // changes.
  EXPECT_EQ(templates, given);
  EXPECT_EQ(mask, 2 | 4 | 64);
  EXPECT_EQ(maxCount, 3);
  ASSERT_EQ(given->Count(), 3);
  // A finger the user did not touch keeps its stored bytes exactly.
  EXPECT_EQ(given->Item(1)->Template(), thumbcap::sealTemplate("left index print"));
  EXPECT_EQ(given->Item(2)->MaskIndex(), 64);
  EXPECT_NE(given->Item("64")->Template(), thumbcap::sealTemplate("stale right index print"));
  EXPECT_EQ(given->Item("4")->MaskIndex(), 4);
}

// A retry does not use up a touch: the count stays at 2 of 5 while the reader's advice takes the
// place of the usual opening words.
TEST_F(Enrollment, ARetryShowsItsTextAndTheEnrolmentGoesOn) {
  const VirtualReader reader;
  const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    press(dialog.fingerButton(RightIndex));
    EXPECT_EQ(dialog.statusLine()->text(), "Touch the reader with the right index finger: touch 1 of 5");
    ASSERT_TRUE(reader.send("SCAN right-index"));
    // Waiting for the count to move on makes sure the first scan was taken in before the retry is
    // sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.statusLine()->text().endsWith("touch 2 of 5"); }, WaitMs));
    ASSERT_TRUE(reader.send("RETRY 1"));  // too short
    // The retry text is recognised by its different beginning; the touch count at its end is
    // checked next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.statusLine()->text().startsWith("Touch"); }, WaitMs));
    EXPECT_TRUE(dialog.statusLine()->text().endsWith("touch 2 of 5")) << dialog.statusLine()->text().toStdString();
    // Starts at 1 because the first scan has already counted.
    for (int touch = 1; touch < EnrollStages; ++touch) ASSERT_TRUE(reader.send("SCAN right-index"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.EnrolledFingersMask() == 64; }, WaitMs));
    // A second finger is needed, or the close below would be refused for having fewer than two.
    enrollFinger(dialog, reader, LeftIndex, "left-index");
    press(dialog.closeButton());
  });
  std::shared_ptr<clsTemplates> templates;
  int maxCount = 0;
  int mask = 0;
  EXPECT_TRUE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
  EXPECT_EQ(mask, 66);
}

// An error in the middle of an enrolment discards the touches made so far: the finger gets no mask
// bit and no template.
TEST_F(Enrollment, AReaderErrorLeavesTheFingerFreeAndTheDialogUsable) {
  const VirtualReader reader;
  const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    press(dialog.fingerButton(RightIndex));
    ASSERT_TRUE(reader.send("SCAN right-index"));
    ASSERT_TRUE(reader.send("ERROR 0"));
    // The left index button being enabled serves as the sign that the broken-off enrolment is
    // over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.fingerButton(LeftIndex)->isEnabled(); }, WaitMs));
    EXPECT_FALSE(dialog.statusLine()->text().isEmpty());
    // The line must show the error, not the prompt for another touch.
    EXPECT_FALSE(dialog.statusLine()->text().startsWith("Touch"));
    EXPECT_EQ(dialog.EnrolledFingersMask(), 0);
    press(dialog.closeButton());
  });
  std::shared_ptr<clsTemplates> templates;
  int maxCount = 0;
  int mask = 0;
  EXPECT_FALSE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
  EXPECT_EQ(mask, 0);
  EXPECT_EQ(templates->Count(), 0);
}

// A successful enrolment comes first, so that there is an earlier result which the later calls
// could wrongly hand back.
TEST_F(Enrollment, WithoutAReaderNoDialogShowsAndACallNeverGivesAnEarlierResult) {
  std::shared_ptr<clsTemplates> templates;
  int maxCount = 0;
  int mask = 0;
  {
    // The block ends this reader before the next one is made: a VirtualReader clears the
    // environment when it goes, which would wipe the settings of its successor.
    const VirtualReader reader;
    ASSERT_TRUE(enrollTwoIndexFingers(reader, templates, maxCount, mask));
  }
  const VirtualReader none(VirtualReader::Kind::None);
  bool shown = false;
  const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog&) { shown = true; });
  prompts_->expect(PromptKind::Box, "No fingerprint reader detected..", basekit::AnswerOk);
  const std::shared_ptr<clsTemplates> before = templates;
  int secondMask = 0;
  // Put back to 0, so that the 10 checked below must come from this call and not from the first.
  maxCount = 0;
  std::shared_ptr<clsTemplates> fresh;
  EXPECT_FALSE(clsFingerPrint().EnrollFingerPrint(fresh, maxCount, secondMask));
  EXPECT_EQ(secondMask, 0);
  // The count is settled even though no reader is found.
  EXPECT_EQ(maxCount, 10);
  ASSERT_TRUE(fresh);
  // A null pointer gets a collection of its own, not the one filled by the earlier call.
  EXPECT_NE(fresh, before);
  EXPECT_EQ(fresh->Count(), 0);
  expectBox("No fingerprint reader detected..");

  // With the caller's own collection and mask, both come back as they were.
  prompts_->expect(PromptKind::Box, "No fingerprint reader detected..", basekit::AnswerOk);
  EXPECT_FALSE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
  EXPECT_EQ(templates, before);
  EXPECT_EQ(templates->Count(), 2);
  EXPECT_EQ(mask, 66);

  // Each call shows its own box, so each needs its own script entry.
  prompts_->expect(PromptKind::Box, "No fingerprint reader detected..", basekit::AnswerOk);
  EXPECT_FALSE(clsFingerPrint().VerifyFingerPrint(templates, "any finger"));
  // Keeps the event loop turning for a moment, so that a dialog opened late would still be
  // noticed.
  QTest::qWait(50);
  EXPECT_FALSE(shown);
}

// The reader library lists devices by iterating the global main context while the devices'
// answers arrive on the thread's default context. With another context made the thread's
// default (as a library may leave it), a listing with a device to ask never ended and the
// program hung; the call now says there is no reader at once, and lists again once the
// thread is back to normal.
TEST_F(Enrollment, AListingThatCouldNeverEndIsNotStartedAndTheNextCallFindsTheReader) {
  const VirtualReader reader;
  std::shared_ptr<clsTemplates> templates;
  int maxCount = 0;
  int mask = 0;
  {
    bool shown = false;
    const WhenShown<frmFpEnrollmentDialog> never([&](frmFpEnrollmentDialog& dialog) {
      shown = true;
      // Should the dialog appear after all, this ends it, so the test fails on its checks instead
      // of waiting for a user.
      dialog.done(QDialog::Rejected);
    });
    prompts_->expect(PromptKind::Box, "No fingerprint reader detected..", basekit::AnswerOk);
    GMainContext* other = g_main_context_new();
    // A pushed context must be popped on the same thread; it stays in force for just the one call.
    g_main_context_push_thread_default(other);
    QElapsedTimer clock;
    clock.start();
    const bool enrolled = clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask);
    g_main_context_pop_thread_default(other);
    g_main_context_unref(other);
    EXPECT_FALSE(enrolled);
    // A generous bound for an answer that should come at once, without waiting on any device.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(shown);
    expectBox("No fingerprint reader detected..");
    EXPECT_EQ(mask, 0);
  }
  // The same reader is still there, so success now shows that the refusal was not remembered.
  EXPECT_TRUE(enrollTwoIndexFingers(reader, templates, maxCount, mask));
  EXPECT_EQ(mask, 66);
}

}  // namespace
