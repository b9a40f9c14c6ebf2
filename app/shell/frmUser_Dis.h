#pragma once
// The user register: the company's users with their security type and status; Enter opens
// one in user entry, Delete removes one and shows the real reason when it cannot.
#include "register_screen.h"

class frmUser_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmUser_Dis(QWidget* parent = nullptr);

  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;
  void AlterUser();
  void DeleteUser();

private:
  void alterRecord() override { AlterUser(); }
  void deleteRecord() override { DeleteUser(); }
};
