#pragma once
// Positions and sizes are given in twips (1440 per inch); widgets work in pixels.
class QWidget;

namespace basekit {

enum class Axis { Horizontal, Vertical };

// px = round(twips * logical dpi / 1440) on that axis; 15 twips a pixel at 96 dpi.
int twipsToPixels(int twips, Axis axis = Axis::Horizontal, const QWidget* widget = nullptr);
int pixelsToTwips(int pixels, Axis axis = Axis::Horizontal, const QWidget* widget = nullptr);

}  // namespace basekit
