#pragma once
// Prints one saved voucher in one of three layouts: the standard and small character layouts
// through the page printer, and the full page drawn in millimetres (two copies on one A4 page).
// Each layout logs its own failures under "ClsVchPrint" and returns normally.
#include <QImage>
#include <QString>

class clsVoucher;
namespace basekit {
class DrawingSurface;
}

class clsVchPrint {
public:
  const QString& VoucherHeading() const { return voucherHeading_; }
  void setVoucherHeading(const QString& value) { voucherHeading_ = value; }
  bool PrintCompAdd() const { return printCompAdd_; }
  void setPrintCompAdd(bool value) { printCompAdd_ = value; }
  bool ShowPreview() const { return showPreview_; }
  void setShowPreview(bool value) { showPreview_ = value; }
  bool PrintTamil() const { return printTamil_; }
  void setPrintTamil(bool value) { printTamil_ = value; }
  const QString& FontName() const { return fontName_; }
  void setFontName(const QString& value) { fontName_ = value; }
  basekit::DrawingSurface* objPreView() const { return objPreView_; }
  void setobjPreView(basekit::DrawingSurface* value) { objPreView_ = value; }
  int Copies() const { return copies_; }
  void setCopies(int value) { copies_ = value; }

  void Standard(clsVoucher& voucher);
  void Small(clsVoucher& voucher);
  void KestinVoucher(clsVoucher& voucher, bool preview);

private:
  void characterLayout(clsVoucher& voucher, bool standard);
  void drawCopy(basekit::DrawingSurface& target, clsVoucher& voucher, double y0, const QString& title);
  void PrintText(basekit::DrawingSurface& target, const QString& text, double x, double y, const QString& fontName,
                 double fontSize, bool bold, bool italic, bool underline, int align, int len, quint32 foreColor);
  void DrawBox(basekit::DrawingSurface& target, double x, double y, double w, double h);
  void PrintPicture(basekit::DrawingSurface& target, const QImage& picture, double x, double y, int width,
                    int height, int scaleMode);

  QString voucherHeading_;
  bool printCompAdd_ = false;
  bool showPreview_ = false;
  bool printTamil_ = false;
  QString fontName_;
  basekit::DrawingSurface* objPreView_ = nullptr;
  int copies_ = 0;
};
