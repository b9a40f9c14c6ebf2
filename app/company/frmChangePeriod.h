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

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void buildUi();
  // Whether the box's entry is accepted; for the To box the period is stored first.
  bool ApplyPeriod(int index);

  vorn::Txt* txt_[2] = {};
};
