#pragma once
// Character-layout printing (vouchers): fields on a grid of 10 columns and 6 lines an inch,
// to the printer or drawn on a preview surface. One object per printout.
#include <memory>
#include <vector>
#include <QSizeF>
#include <QString>

namespace basekit {
class DrawingSurface;
}

class clsPagePrint {
public:
  clsPagePrint();
  ~clsPagePrint();
  clsPagePrint(const clsPagePrint&) = delete;
  clsPagePrint& operator=(const clsPagePrint&) = delete;

  QString DocTitle() const { return docTitle_; }
  void setDocTitle(const QString& title) { docTitle_ = title; }
  // Form length of continuous paper; page printers have no use for it.
  int PageLength() const { return pageLength_; }
  void setPageLength(int lines) { pageLength_ = lines; }
  // Lines printed on one page; the next line starts a new page.
  int PrintLines() const { return printLines_; }
  void setPrintLines(int lines) { printLines_ = lines; }
  int PageWidth() const { return pageWidth_; }  // columns
  void setPageWidth(int columns) { pageWidth_ = columns; }
  // 0: characters to the printer in a fixed-pitch font; 1: drawn in the fields' fonts.
  int PreviewMode() const { return previewMode_; }
  void setPreviewMode(int mode) { previewMode_ = mode; }
  // Drawn output goes here when set (a preview window's surface), else to the printer.
  basekit::DrawingSurface* PreviewTarget() const { return previewTarget_; }
  void setPreviewTarget(basekit::DrawingSurface* target) { previewTarget_ = target; }
  // Regional font: drawn fields whose text is not plain Latin use it.
  QString FontName() const { return fontName_; }
  void setFontName(const QString& name) { fontName_ = name; }

  // The next field of the line, Width columns wide; Lead indents the line. Mode bits: 1 elite,
  // 8 emphasized, 32 double width. Style bits: 2 bold, 4 underline, 8 italic. Align 0 left,
  // 1 right, 2 centred. A text longer than its field loses its padding blanks, then narrows,
  // then is cut at the field's edge.
  void PutText(int Lead, const QString& Text, int Width, int Mode = 0, int Style = 0, int Align = 0,
               int = 0, int = 0, const QString& Font = {});
  void NewLine();
  // Sends the document to the printer, or leaves it drawn on the preview target.
  void EndDoc(int = 1);

private:
  struct Field {
    int lead;
    QString text;
    int width;
    int mode;
    int style;
    int align;
    QString font;
  };

  basekit::DrawingSurface& output();
  void drawField(basekit::DrawingSurface& surface, const Field& field, double left, double top,
                 double pitch) const;
  double columnPitch() const;
  static QSizeF printableSize();  // of the settings' paper, upright

  QString docTitle_;
  int pageLength_ = 0;
  int printLines_ = 0;
  int pageWidth_ = 78;
  int previewMode_ = 0;
  basekit::DrawingSurface* previewTarget_ = nullptr;
  QString fontName_;
  std::vector<Field> line_;
  int linesOnPage_ = 0;
  basekit::DrawingSurface* surface_ = nullptr;  // where this printout draws, once it started
  std::unique_ptr<basekit::DrawingSurface> printer_;
};
