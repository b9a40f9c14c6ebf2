#include "MachineFrame.h"
#include "windows1252.h"

namespace handlink {
namespace {

// Two upper-case hex digits of the sum of bytes [from, to), "%" skipped.
QByteArray checksum(QByteArrayView bytes, qsizetype from, qsizetype to) {
  unsigned sum = 0;
  for (qsizetype i = from; i < to; ++i)
    if (bytes[i] != '%') sum += static_cast<unsigned char>(bytes[i]);
  return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

}  // namespace

QByteArray MachineFrame::build(char command, int block, int fieldCount, const QString& payload) {
  QString text = QString("^") + QChar::fromLatin1(command);
  if (block > 0) text += PadNumber(block, 5) + "%";
  text += PadNumber(fieldCount, 5) + "%" + payload;
  QByteArray bytes = basekit::toWindows1252(text);
  bytes += checksum(bytes, 2, bytes.size()) + "!";
  return bytes;
}

bool MachineFrame::VerifyFrame(QByteArrayView frame) {
  if (frame.size() < 6) return false;
  return frame.sliced(frame.size() - 3, 2) == checksum(frame, 2, frame.size() - 3);
}

QString MachineFrame::ReadField(QByteArrayView frame, qsizetype start, int width) {
  if (start < 0 || start + width > frame.size()) return QString();
  QString text = basekit::fromWindows1252(frame.sliced(start, width));
  text.replace(u'*', u' ');
  qsizetype from = 0, to = text.size();
  while (from < to && text[from] == u' ') ++from;
  while (to > from && text[to - 1] == u' ') --to;
  return text.sliced(from, to - from);
}

QString MachineFrame::PadNumber(qint64 value, int width) {
  return QString::number(value).rightJustified(width, u'0', true);
}

QString MachineFrame::LineText(const QString& text) {
  QString line = basekit::windows1252Text(text);
  // A frame mark would start, end or split a frame; a line end or other control is no letter of
  // a field.
  for (QChar& c : line)
    if (c == u'^' || c == u'!' || c == u'%' || c < u' ' || c == u'\x7f') c = u' ';
  return line;
}

QString MachineFrame::PadText(const QString& text, int width) {
  return LineText(text).left(width).leftJustified(width, FillLetter);
}

}  // namespace handlink
