#pragma once
// The start-up picture: may close 3000 ms after it loaded, or at once on Esc.
#include <QDialog>
#include <QTimer>

class frmSplash : public QDialog {
  Q_OBJECT

public:
  frmSplash();
  bool ReadyToClose() const { return readyToClose_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QTimer tmrDelay_;
  bool readyToClose_ = false;
};
