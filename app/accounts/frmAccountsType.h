#pragma once
// The book view chooser: both books, the Original book only or the Suspense book only. A new
// view raises gReloadLists, so open lists and reports reload when next activated.
#include <QWidget>

namespace vorn {
class Txt;
class CmdButton;
}

class frmAccountsType : public QWidget {
  Q_OBJECT

public:
  explicit frmAccountsType(QWidget* parent = nullptr);

  vorn::Txt* selectBox() const { return txtSelect_; }
  vorn::CmdButton* okButton() const { return cmdOk_; }

  // The view of a word, -1 for a text that is none of the three.
  static int viewOfWord(const QString& word);
  static QString wordOfView(int view);

private:
  void buildUi();
  void choose();

  vorn::Txt* txtSelect_ = nullptr;
  vorn::CmdButton* cmdOk_ = nullptr;
};
