// The bytes a template is stored as.
#include <gtest/gtest.h>
#include <QRandomGenerator>
#include "template_envelope.h"
#include "user_templates.h"

namespace {

// Seeded with the size, so a given size yields the same bytes on every run. Random bytes give the
// packer nothing to gain.
QByteArray noise(int size) {
  QByteArray bytes(size, '\0');
  QRandomGenerator random(size);
  for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
  return bytes;
}

// Noise of 200 bytes is stored as 205, the header being the whole cost. A single byte also stays
// raw, since its packed form is longer.
TEST(TemplateEnvelope, APrintComesBackOutOfItsEnvelopeCompressedOrNot) {
  const struct {
    const char* what;
    QByteArray print;
    bool smallerStored;
  } cases[] = {
      {"repetitive bytes are compressed", QByteArray(2000, 'm'), true},
      {"noise is kept as it is", noise(200), false},
      {"one byte", QByteArray("x"), false},
  };
  for (const auto& c : cases) {
    const QByteArray stored = thumbcap::sealTemplate(c.print);
    EXPECT_TRUE(stored.startsWith(QByteArray("ZFP\x01", 4))) << c.what;
    EXPECT_EQ(stored.size() < c.print.size(), c.smallerStored) << c.what;
    EXPECT_EQ(thumbcap::openTemplate(stored), c.print) << c.what;
  }
}

TEST(TemplateEnvelope, BytesThatAreNoTemplateOfOursAreRefused) {
  // 300 equal bytes are sure to be packed, which the broken body below relies on.
  const QByteArray good = thumbcap::sealTemplate(QByteArray(300, 'q'));
  QByteArray unknownFlag = good;
  // Byte 4 holds the flags; byte 3, changed further down, is the version at the end of the tag.
  unknownFlag[4] = 0x02;
  QByteArray brokenPacking = good;
  // Leaves the header and 7 bytes of body, too few to unpack.
  brokenPacking.truncate(12);
  QByteArray otherVersion = good;
  otherVersion[3] = 0x02;
  // Sizes are given where a literal holds zero bytes, which would otherwise end it early. The
  // five-byte entry is a header with no body.
  for (const QByteArray& foreign : {QByteArray(), QByteArray("ZFP\x01", 4), QByteArray("ZFP\x01\x00", 5),
                                    QByteArray("\x00\x01\xfe\xff template", 14), unknownFlag, brokenPacking,
                                    otherVersion})
    EXPECT_FALSE(thumbcap::openTemplate(foreign)) << foreign.toHex().toStdString();
}

// The limit counts the header: a print of MaxTemplateBytes - 5 fills the column exactly, and one
// byte more is refused.
TEST(TemplateEnvelope, APrintIsStoredOnlyWhenItsEnvelopeFitsTheColumn) {
  const int header = 5;
  const struct {
    int printBytes;
    bool stored;
  } cases[] = {
      {basekit::MaxTemplateBytes - header, true},
      {basekit::MaxTemplateBytes - header + 1, false},
      {10000, false},
  };
  for (const auto& c : cases) {
    const QByteArray print = noise(c.printBytes);  // does not compress
    const std::optional<QByteArray> stored = thumbcap::sealForStorage(print);
    EXPECT_EQ(stored.has_value(), c.stored) << c.printBytes;
    if (stored) {
      EXPECT_EQ(stored->size(), basekit::MaxTemplateBytes);
    }
  }
  // Large but compressible prints fit once packed.
  EXPECT_TRUE(thumbcap::sealForStorage(QByteArray(20000, 'a')));
}

}  // namespace
