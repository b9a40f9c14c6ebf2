#pragma once
// Company selection: lists the register's companies (Ctrl+F10 the hidden ones) and opens the
// one chosen. Ctrl+U forces the next validation to rebuild; Insert gives way to creation.
#include <functional>
#include <memory>
#include <QWidget>
#include "Recordset.h"

class QLabel;
namespace vorn {
class Txt;
class Sel;
class ProgBar;
}

class frmCompany_Sel : public QWidget {
  Q_OBJECT

public:
  explicit frmCompany_Sel(QWidget* parent = nullptr);
  ~frmCompany_Sel() override;

  vorn::Txt* companyBox() const { return txtComp_; }
  vorn::Sel* list() const { return sel_; }
  QLabel* stepLabel() const { return progressLabel_; }
  vorn::ProgBar* progressBar() const { return progressBar_; }
  // The login that follows a successful load; frmLogin::LoadUser unless replaced.
  void setLoginStep(std::function<bool()> login) { login_ = std::move(login); }

  bool OpenCompany();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void buildUi();
  // The screen sees keys before its boxes: Ctrl+F10, Ctrl+U and Esc.
  void keyDown(int& keyCode, int shift);
  void ShowCompanyList();
  // True when neither a visible nor a hidden company can be listed.
  bool nothingToList() const;
  void OpenCompanyCreation();
  void choose(bool& valid);

  vorn::Txt* txtComp_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* waitLabel_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  vorn::ProgBar* progressBar_ = nullptr;  // under an upgrade's steps
  bool showHidden_ = false;
  int hiddenCount_ = 0;
  std::unique_ptr<db::Recordset> companies_;
  int chosenNo_ = 0;
  QString chosenFile_;
  int chosenMainVersion_ = 0;
  bool chosenGroup_ = false;
  std::function<bool()> login_;
};
