#pragma once
// The drawing steps the voucher and collection sheet layouts share, on any drawing surface.
#include <QImage>
#include <QString>

namespace basekit {

class DrawingSurface;

// One text at (x, y), its top-left corner. align 1 right-aligns and 2 centres it within len
// units from x; a len other than 0 also caps the characters printed (the rest becomes "..").
// Italic and underline are off afterwards; bold stays as set.
void PrintText(DrawingSurface& target, const QString& text, double x, double y, const QString& fontName,
               double fontSize, bool bold, bool italic, bool underline, int align, int len, quint32 foreColor);
// A black-outlined box filled by the target's fill style and colour.
void DrawBox(DrawingSurface& target, double x, double y, double width, double height);
// Sets the scale mode, then paints the picture stretched to width by height.
void PrintPicture(DrawingSurface& target, const QImage& picture, double x, double y, int width, int height,
                  int scaleMode);

}  // namespace basekit
