#pragma once
// The start-up picture: shown while the program starts, gone once its first screen is open (no
// fixed wait); Esc hides it sooner.
#include <QDialog>

class frmSplash : public QDialog {
  Q_OBJECT

public:
  frmSplash();

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
