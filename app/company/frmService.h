#pragma once
// The service window: SQL typed by hand, sent to the open company's database, with the
// outcome, the rows of a query and the count of rows a change touched. Only for users who
// hold its menu right.
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace vorn {
class CmdButton;
class Msf;
}

class frmService : public QWidget {
  Q_OBJECT

public:
  explicit frmService(QWidget* parent = nullptr);

  QPlainTextEdit* TxtQuery() const { return txtQuery_; }
  vorn::CmdButton* CmdStart() const { return cmdStart_; }
  QLabel* lbResult() const { return lbResult_; }
  QLabel* lbRows() const { return lbRows_; }
  vorn::Msf* GrdRows() const { return grdRows_; }

  // The Start button: sends the text as typed, unless it is blank.
  void Start();

private:
  void buildUi();
  void clearResult();

  QPlainTextEdit* txtQuery_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  QLabel* lbResult_ = nullptr;
  QLabel* lbRows_ = nullptr;
  vorn::Msf* grdRows_ = nullptr;
};
