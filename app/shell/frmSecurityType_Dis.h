#pragma once
// The security type register: the company's types with their level; Enter opens one in the
// security type entry, Delete removes one a user does not still hold.
#include "register_screen.h"

class frmSecurityType_Dis : public RegisterScreen {
  Q_OBJECT

public:
  explicit frmSecurityType_Dis(QWidget* parent = nullptr);

  void loadList() override;
  std::optional<ListedRowSource> listedRows() const override;
  void AlterType();
  void DeleteType();

private:
  void alterRecord() override { AlterType(); }
  void deleteRecord() override { DeleteType(); }
};
