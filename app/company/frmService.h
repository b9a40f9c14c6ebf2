#pragma once
// The service window: SQL typed by hand, sent to the open company's database; it tells only
// whether the server accepted the text (or the server's refusal), never rows. Only for users
// who hold its menu right.
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace vorn {
class CmdButton;
}

class frmService : public QWidget {
  Q_OBJECT

public:
  explicit frmService(QWidget* parent = nullptr);

  QPlainTextEdit* TxtQuery() const { return txtQuery_; }
  vorn::CmdButton* CmdStart() const { return cmdStart_; }
  QLabel* lbResult() const { return lbResult_; }

  // The Start button: sends the text as typed, unless it is blank.
  void Start();

private:
  void buildUi();
  void clearResult();

  QPlainTextEdit* txtQuery_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  QLabel* lbResult_ = nullptr;
};
