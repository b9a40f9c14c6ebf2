/*
 * Loads a picture, checks its size, flattens it onto white and encodes it dot by dot, filling
 * short and missing rows with zeros. Flattening must come before the pixel test, which looks at
 * colour alone and would take a transparent pixel stored as 0 for black. PData grows a row at a
 * time, so its content counts only when the call returns true.
 */
#include "clsPicture.h"
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace handlink {

bool clsPicture::LoadImage(const QString& Path, QString& PData) {
  PData.clear();
  QImageReader reader(Path);
  const QImage read = reader.read();
  if (read.isNull()) {
    retError_ = reader.errorString();
    return false;
  }
  const int w = read.width(), h = read.height();
  if (w > Width || h > Height) {
    retError_ = "Please Give the Image with Pixel Rate of 384*50";
    return false;
  }
  // Transparent parts read as the white they would show on.
  QImage picture(read.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).drawImage(0, 0, read);

  const int rowDigits = Width / 4;
  for (int y = 0; y < h; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    QString row;
    int group = 0, bits = 0;
    for (int x = 0; x < w; ++x) {
      const int r = qRed(pixels[x]), g = qGreen(pixels[x]), b = qBlue(pixels[x]);
      const bool black = r == 0 && g == 0 && b == 0;
      if (!black && !(r == 255 && g == 255 && b == 255)) {
        retError_ = "Don't use Color Image";
        return false;
      }
      group = group << 1 | (black ? 1 : 0);
      // One black and seven white pixels give 10000000, written "80"; a lone black eighth pixel
      // gives 1, padded to "01".
      if (++bits == 8) {
        row += QString::number(group, 16).toUpper().rightJustified(2, u'0');
        group = bits = 0;
      }
    }
    PData += row.leftJustified(rowDigits, u'0') + "!";
  }
  for (int y = h; y < Height; ++y) PData += QString(rowDigits, u'0') + "!";
  return true;
}

}  // namespace handlink
