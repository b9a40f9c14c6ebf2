#pragma once
// The voucher print range prompt: type, series, dates, bill numbers and preview or printer.
// It reads and prints nothing; only Esc, the function keys and its hidden pick list act.
#include <QWidget>

namespace vorn {
class Txt;
class Sel;
}

class frmPrintVoucher : public QWidget {
  Q_OBJECT

public:
  explicit frmPrintVoucher(QWidget* parent = nullptr);
  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  vorn::Txt* txt_[7] = {};
  vorn::Sel* sel_ = nullptr;
};
