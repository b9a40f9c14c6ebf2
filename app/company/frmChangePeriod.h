#pragma once
// The working period of the open company: From and To, taken when To's entry is done.
#include <QWidget>

namespace vorn {
class Txt;
}

class frmChangePeriod : public QWidget {
  Q_OBJECT

public:
  explicit frmChangePeriod(QWidget* parent = nullptr);

  vorn::Txt* box(int index) const { return txt_[index]; }

private:
  void buildUi();
  // Esc closes; F1 to F12 go to the menu bar, so its shortcuts work while the screen is open.
  void keyDown(int& keyCode, int shift);
  // Whether the box's entry is accepted; for the To box the period is stored first.
  bool ApplyPeriod(int index);

  vorn::Txt* txt_[2] = {};
};
