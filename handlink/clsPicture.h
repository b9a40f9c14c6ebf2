#pragma once
// Turns a picture file into the receipt header logo: 50 rows of 384 black or white dots, each
// row 96 upper-case hexadecimal digits followed by "!", the leftmost dot in the high bit and a
// black dot a 1. Only whole groups of eight pixels are sent; what lies right of or below the
// picture is white.
#include <QString>

namespace handlink {

class clsPicture {
 public:
  static constexpr int Width = 384;
  static constexpr int Height = 50;

  const QString& RetError() const { return retError_; }
  void setRetError(const QString& value) { retError_ = value; }

  // False when the picture does not load, is larger than 384 x 50 or has a pixel that is
  // neither pure black nor pure white; the reason goes to RetError.
  bool LoadImage(const QString& Path, QString& PData);

 private:
  QString retError_;
};

}  // namespace handlink
