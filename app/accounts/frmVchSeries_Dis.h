#pragma once
// The voucher series list: the series of the current branch in the book view, with their
// numbering and print settings; Enter alters one in the shared series entry, Refresh, Print and
// Delete. A group company only looks and prints; standard series are never deleted.
#include "register_screen.h"

class frmVchSeries_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmVchSeries_Dis(QWidget* parent = nullptr);

  QLabel* heading() const { return lbHeading_; }
  // Reloads on every activation.
  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;

protected:
  void alterRecord() override;
  void deleteRecord() override;
  QString printTitle() const override { return QStringLiteral("LIST OF VOUCHER SERIES"); }
  void escapePressed() override;

private:
  QLabel* lbHeading_ = nullptr;
};
