#pragma once
// The printer object the print routines draw on: the system printer or a preview window's page.
// Drawing is recorded per page in millimetres and replayed on the printer, a PDF or the screen.
// Positions count from the printable area's top-left, 5 mm inside the paper. The paper is the
// settings' (printPaper); a drawing that reaches past its printable area is scaled down evenly
// to fit it when it is finished (EndDoc, or a preview shown).
#include <memory>
#include <optional>
#include <vector>
#include <QImage>
#include <QObject>
#include "print_document.h"
#include "print_paper.h"

namespace basekit {

class DrawingSurface : public QObject {
  Q_OBJECT

public:
  static constexpr double PrintableOffsetMm = PrintableMarginMm;

  // A preview window's surface: it keeps its drawing, and EndDoc does nothing.
  explicit DrawingSurface(QObject* parent = nullptr);
  // The default printer: EndDoc hands the document to the print sink; a surface destroyed
  // without EndDoc prints nothing.
  static std::unique_ptr<DrawingSurface> forPrinter(const QString& jobTitle);

  bool isPrinter() const { return printer_; }
  // The name of the print job the drawing becomes (a preview's is its routine's).
  void setJobTitle(const QString& title) { jobTitle_ = title; }

  // 1 twips, 3 pixels, 4 characters (120 x 240 twips), 5 inches, 6 mm, 7 cm.
  int ScaleMode() const { return scaleMode_; }
  void setScaleMode(int mode);
  // The paper a routine asks for (9 A4, 1 Letter, 5 Legal, 8 A3, 11 A5); it prints on the
  // settings' paper, its drawing fitted to it. A preview page is upright.
  int PaperSize() const { return paperSize_; }
  void setPaperSize(int size) { paperSize_ = size; }
  int ColorMode() const { return colorMode_; }  // 1 monochrome, 2 colour
  void setColorMode(int mode) { colorMode_ = mode; }
  int Orientation() const { return orientation_; }  // 1 portrait, 2 landscape
  void setOrientation(int orientation) { orientation_ = orientation; }

  quint32 ForeColor() const { return foreColor_; }
  void setForeColor(quint32 color) { foreColor_ = color; }
  int FillStyle() const { return fillStyle_; }  // 0 solid, anything else transparent
  void setFillStyle(int style) { fillStyle_ = style; }
  quint32 FillColor() const { return fillColor_; }
  void setFillColor(quint32 color) { fillColor_ = color; }
  int DrawWidth() const { return drawWidth_; }  // in 1/96 inch
  void setDrawWidth(int width) { drawWidth_ = width; }
  quint32 BackColor() const { return backColor_; }
  void setBackColor(quint32 color) { backColor_ = color; }

  QString FontName() const { return font_.family(); }
  void setFontName(const QString& name) { font_.setFamily(name); }
  double FontSize() const { return font_.pointSizeF(); }
  void setFontSize(double points);
  bool FontBold() const { return font_.bold(); }
  void setFontBold(bool bold) { font_.setBold(bold); }
  bool FontItalic() const { return font_.italic(); }
  void setFontItalic(bool italic) { font_.setItalic(italic); }
  bool FontUnderline() const { return font_.underline(); }
  void setFontUnderline(bool underline) { font_.setUnderline(underline); }
  bool FontTransparent() const { return fontTransparent_; }
  void setFontTransparent(bool transparent) { fontTransparent_ = transparent; }
  QFont currentFont() const { return font_; }

  double CurrentX() const { return currentMm_.x() / unitX(); }
  void setCurrentX(double x) { currentMm_.setX(x * unitX()); }
  double CurrentY() const { return currentMm_.y() / unitY(); }
  void setCurrentY(double y) { currentMm_.setY(y * unitY()); }

  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text = {}) const;

  // Draws the text with its top-left at the current position, then moves to the next line.
  void Print(const QString& text);
  // Line and box: the second corner is relative to the first. No colour: ForeColor.
  void Line(double x, double y, double dx, double dy, std::optional<quint32> color = {});
  void Box(double x, double y, double width, double height, std::optional<quint32> color = {});
  // Stretched over the rectangle; a null picture draws nothing.
  void PaintPicture(const QImage& picture, double x, double y, double width, double height);
  void NewPage();
  void EndDoc();

  // Records an operation given in millimetres from the printable area's top-left.
  void addOp(PrintOp op);
  // The next drawing starts on a clean page (a preview shown again starts afresh).
  void clearBeforeNextDrawing() { clearPending_ = true; }
  // Scales the drawing down evenly about the printable area's corner when any of it lies past
  // the area on the paper: the drawing is then finished and fits.
  void fitToPaper();
  void clear();

  const std::vector<PrintPage>& pages() const { return pages_; }
  // The paper as the document has it, without copying the drawing.
  QSizeF paperSizeMm() const;
  // The drawing as a document on the settings' paper: for the printer as oriented and coloured,
  // else upright.
  PrintDocument document() const;

signals:
  void changed();

private:
  DrawingSurface(bool printer, QString jobTitle);
  double unitX() const;  // millimetres per unit of the scale mode
  double unitY() const;
  double lineWidthMm() const;
  void beginDrawing();

  bool printer_ = false;
  QString jobTitle_;
  int scaleMode_ = 1;
  int paperSize_ = 9;
  int colorMode_ = 2;
  int orientation_ = 1;
  quint32 foreColor_ = 0;
  int fillStyle_ = 1;
  quint32 fillColor_ = 0;
  int drawWidth_ = 1;
  quint32 backColor_ = 0xFFFFFF;
  QFont font_;
  bool fontTransparent_ = true;
  QPointF currentMm_;
  bool clearPending_ = false;
  std::vector<PrintPage> pages_;
};

}  // namespace basekit
