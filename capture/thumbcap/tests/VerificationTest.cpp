// Verification on libfprint's virtual readers: the one that identifies (virtual_device_storage)
// and the one that only verifies (virtual_device).
#include <QLabel>
#include "WhenShown.h"
#include "clsFingerPrint.h"
#include "frmFpVerificationDialog.h"
#include "reader_fixture.h"
#include "template_envelope.h"

namespace {

using namespace thumbcaptest;
using testsupport::WhenShown;

// Two fingers enrolled with touches of these print ids, on the reader of the given kind.
std::shared_ptr<clsTemplates> enrolTwo(VirtualReader::Kind kind, const QString& first, const QString& second) {
  // The reader ends with this function, so what the caller keeps are the templates alone.
  const VirtualReader reader(kind);
  const WhenShown<frmFpEnrollmentDialog> steps([&](frmFpEnrollmentDialog& dialog) {
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    enrollFinger(dialog, reader, RightIndex, first);
    enrollFinger(dialog, reader, LeftIndex, second);
    press(dialog.closeButton());
  });
  std::shared_ptr<clsTemplates> templates;
  int maxCount = 0;
  int mask = 0;
  // A fatal ASSERT cannot be used in a function that returns a value, so callers check the
  // collection themselves where it matters.
  EXPECT_TRUE(clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask));
  return templates;
}

// Green stands for a match and red for none; with neither colour set, both questions are answered
// false.
bool showsMatch(const frmFpVerificationDialog& dialog, bool matched) {
  return dialog.matchIndicator()->styleSheet().contains(matched ? "#00ff00" : "#ff0000");
}

// Touches the reader with each print id in turn, waiting for the indicator after each, and
// closes; what VerifyFingerPrint answered.
bool verifyWithTouches(const VirtualReader& reader, const std::shared_ptr<clsTemplates>& templates,
                       const QStringList& insert, const QList<std::pair<QString, bool>>& touches) {
  const WhenShown<frmFpVerificationDialog> steps([&](frmFpVerificationDialog& dialog) {
    const ClosesAtEnd closes(dialog);
    activate(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Verify the Identity");
    EXPECT_EQ(dialog.label1()->text(),
              "To verify your identity, touch fingerprint reader with any enrolled finger. (any enrolled finger)");
    // Identifying needs the prints in the reader's own storage; for a reader without storage the
    // list is empty.
    for (const QString& id : insert) ASSERT_TRUE(reader.send("INSERT " + id));
    for (const auto& [id, matched] : touches) {
      // Wipes the colour of the touch before, which would otherwise satisfy the wait at once when
      // two touches have the same outcome.
      dialog.matchIndicator()->setStyleSheet(QString());
      ASSERT_TRUE(reader.send("SCAN " + id));
      ASSERT_TRUE(QTest::qWaitFor([&] { return showsMatch(dialog, matched); }, WaitMs)) << id.toStdString();
    }
    press(dialog.closeButton());
  });
  // Returns once the steps above have closed the dialog.
  return clsFingerPrint().VerifyFingerPrint(templates, "any enrolled finger");
}

class Verification : public ReaderTest {};

// A match followed by a stranger gives false, and a stranger followed by a match gives true:
// earlier touches do not count.
TEST_F(Verification, TheLastTouchDecides) {
  const std::shared_ptr<clsTemplates> templates = enrolTwo(VirtualReader::Kind::Storage, "first", "second");
  ASSERT_EQ(templates->Count(), 2);
  const struct {
    QList<std::pair<QString, bool>> touches;
    bool result;
  } cases[] = {
      {{{"second", true}}, true},
      {{{"first", true}, {"stranger", false}}, false},
      {{{"stranger", false}, {"first", true}}, true},
  };
  for (const auto& c : cases) {
    // A fresh reader holds no prints: the enrolled ones are put back first.
    const VirtualReader reader;
    // Both prints are inserted in every case, so a stranger fails for being unknown and not
    // because the storage is empty.
    EXPECT_EQ(verifyWithTouches(reader, templates, {"first", "second"}, c.touches), c.result);
  }
}

TEST_F(Verification, WithNothingUsableToCompareNoReaderIsStarted) {
  // Starting the absent reader would show an unscripted box and fail the test.
  const VirtualReader none(VirtualReader::Kind::None);
  auto foreign = std::make_shared<clsTemplates>();
  foreign->Add("\x00\x01\xfe\xff template", 2, "2");
  // The envelope is valid but its content is not, so this one is turned down at decoding rather
  // than at opening.
  foreign->Add(thumbcap::sealTemplate("not a print of the reader library"), 64, "64");
  for (const auto& templates : {std::shared_ptr<clsTemplates>(), std::make_shared<clsTemplates>(), foreign})
    EXPECT_FALSE(clsFingerPrint().VerifyFingerPrint(templates, "any finger"));
  // Unusable members are passed over, not removed from the caller's collection.
  EXPECT_EQ(foreign->Count(), 2);
}

// One foreign member must not spoil the verification for the usable one beside it.
TEST_F(Verification, UnusableTemplatesAreSkipped) {
  const std::shared_ptr<clsTemplates> enrolled = enrolTwo(VirtualReader::Kind::Storage, "first", "second");
  auto mixed = std::make_shared<clsTemplates>();
  mixed->Add("foreign bytes", 1, "1");
  // Key "2" is the left index, which was enrolled with the touch "second".
  mixed->Add(enrolled->Item("2")->Template(), 2, "2");
  const VirtualReader reader;
  EXPECT_TRUE(verifyWithTouches(reader, mixed, {"second"}, {{"second", true}}));
}

// With one template the reader can compare directly and needs no stored prints, hence the empty
// insert list.
TEST_F(Verification, AReaderThatCannotIdentifyVerifiesASingleTemplate) {
  const std::shared_ptr<clsTemplates> enrolled = enrolTwo(VirtualReader::Kind::Plain, "first", "second");
  auto single = std::make_shared<clsTemplates>();
  // Key "64" is the right index, enrolled with the touch "first".
  single->Add(enrolled->Item("64")->Template(), 64, "64");
  const VirtualReader reader(VirtualReader::Kind::Plain);
  // The failed first touch also shows that the dialog goes on reading after a mismatch.
  EXPECT_TRUE(verifyWithTouches(reader, single, {}, {{"stranger", false}, {"first", true}}));
}

}  // namespace
