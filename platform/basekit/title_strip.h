#pragma once
// The strip across the top of the main window on which the open company's name (bold) and
// its working period are drawn, right-aligned.
#include <QColor>
#include <QWidget>

namespace basekit {

class TitleStrip : public QWidget {
  Q_OBJECT
public:
  explicit TitleStrip(QWidget* parent = nullptr);
  void setCompanyName(const QString& name);
  void setPeriodText(const QString& text);
  const QString& companyName() const { return name_; }
  const QString& periodText() const { return period_; }

signals:
  // A left-button press and release on the strip.
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString name_;
  QString period_;
};

}  // namespace basekit
