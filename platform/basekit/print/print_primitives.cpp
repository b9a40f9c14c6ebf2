/*
 * Draws texts, boxes and pictures by first setting state on the DrawingSurface and then issuing
 * the draw call. Font, colour and scale mode are not restored afterwards, so each caller sets what
 * it needs.
 */
#include "print_primitives.h"

#include <cmath>
#include "DrawingSurface.h"

namespace basekit {

void PrintText(DrawingSurface& target, const QString& text, double x, double y, const QString& fontName,
               double fontSize, bool bold, bool italic, bool underline, int align, int len, quint32 foreColor) {
  target.setFontName(fontName);
  target.setFontSize(fontSize);
  target.setFontBold(bold);
  target.setFontItalic(italic);
  target.setFontUnderline(underline);
  target.setForeColor(foreColor);
  // TextWidth is given only the text, so the font has to be set before it is called.
  const double width = target.TextWidth(text);
  if (align == 2) {
    // The free space is rounded half to even, then halved dropping the remainder.
    const long space = std::lrint(len - width);
    // With len 20, a width of 15.5 leaves 4.5, rounded to 4, and x moves by 2; a width of 13
    // leaves 7 and moves it by 3.
    target.setCurrentX(x + static_cast<double>(space / 2));
  } else if (align == 1) {
    target.setCurrentX(x + len - width);
  } else {
    target.setCurrentX(x);
  }
  target.setCurrentY(y);
  target.setFontTransparent(true);
  // A len of 5 turns "Voucher" into "Vouch..": the dots come on top of the len characters.
  const QString shown = len > 0 && text.size() > len ? text.left(len) + ".." : text;
  target.Print(shown);
  target.setFontItalic(false);
  target.setFontUnderline(false);
}

void DrawBox(DrawingSurface& target, double x, double y, double width, double height) {
  target.Box(x, y, width, height, 0u);
}

void PrintPicture(DrawingSurface& target, const QImage& picture, double x, double y, int width, int height,
                  int scaleMode) {
  target.setScaleMode(scaleMode);
  target.PaintPicture(picture, x, y, width, height);
}

}  // namespace basekit
