#pragma once
// The frames on the hand-held machine's serial line:
//   "^" command [block(5) "%"] fieldCount(5) "%" payload checksum(2 hex) "!"
// The block number is there only when the sender's block counter is above 0. The checksum is
// the sum, modulo 256, of every byte after the command letter up to the last payload byte,
// skipping each "%". Text goes one Windows-1252 byte per character.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace handlink {

class MachineFrame {
 public:
  // The frame's bytes; block 0 writes no block number.
  static QByteArray build(char command, int block, int fieldCount, const QString& payload);
  // The checksum of a received frame matches its third and second bytes from the end (the
  // last byte, the end mark, is not examined). A frame too short to sum fails.
  static bool VerifyFrame(QByteArrayView frame);
  // Bytes start to start + width - 1, each "*" read as a blank, blanks trimmed at both ends;
  // "" when the frame ends before them.
  static QString ReadField(QByteArrayView frame, qsizetype start, int width);
  // The whole-number form: decimal, zero-padded on the left, a longer text cut to its first
  // width characters.
  static QString PadNumber(qint64 value, int width);
  // What fills a text field to its width, read back as a blank.
  static constexpr char16_t FillLetter = u'*';
  // A text as the machine holds it: one Windows-1252 byte per letter (basekit::windows1252Text:
  // a letter the code page lacks transliterated first), then each of the frame's own marks
  // ("^", "!", "%") and each line end or other control a blank, so that no text, typed or
  // transliterated ("！" is "!"), can start, end or split a frame or a line. Widths are counted
  // on this text.
  static QString LineText(const QString& text);
  // LineText cut to width characters and filled up with "*": width bytes.
  static QString PadText(const QString& text, int width);
};

}  // namespace handlink
