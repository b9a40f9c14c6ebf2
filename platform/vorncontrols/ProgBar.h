#pragma once
// The progress bar: values 0 to 100, clamped, painted at once so progress shows during work
// that runs no event loop.
#include <QProgressBar>

namespace vorn {

class ProgBar : public QProgressBar {
  Q_OBJECT

public:
  explicit ProgBar(QWidget* parent = nullptr);

  double Value() const { return value(); }
  void setValue(double value);  // outside 0-100 clamped; not a number gives 0
  // Gradient start, background and border colours as colour values.
  void setColors(quint32 gradientColor, quint32 backColor);
};

}  // namespace vorn
