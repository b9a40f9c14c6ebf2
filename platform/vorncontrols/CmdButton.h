#pragma once
// The command button. ButtonClick is its one click event; with actOnFocus it is also raised
// once when the user moves the focus onto the button (as soon as the event loop runs), never
// when the focus only comes back from a message box or is set by code, and never twice for
// one user action. Its access key (Alt and the letter after "&") clicks it at once, after the
// box checks, and leaves the focus where it was.
#include <QPushButton>

#include "focus_holder.h"
#include "key_router.h"

namespace vorn {

class CmdButton : public QPushButton, public KeyClient, public FocusHolder {
  Q_OBJECT
  Q_PROPERTY(bool causesValidation READ causesValidation WRITE setCausesValidation)

public:
  explicit CmdButton(const QString& caption = {}, QWidget* parent = nullptr);
  explicit CmdButton(QWidget* parent) : CmdButton(QString(), parent) {}

  int Index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  bool actOnFocus() const { return actOnFocus_; }
  void setactOnFocus(bool on) { actOnFocus_ = on; }
  // Backspace on the button steps back as Shift+Tab does.
  bool backOnBackspace() const { return backOnBackspace_; }
  void setbackOnBackspace(bool on) { backOnBackspace_ = on; }
  bool causesValidation() const { return causesValidation_; }
  void setCausesValidation(bool on) { causesValidation_ = on; }

  void routeKeyDown(int& keyCode, int shift) override;
  void routeKeyPress(int&) override {}
  bool routeTab(bool, int) override { return false; }
  bool holdsFormFocus() const override { return hasFocus_; }
  void formFocusLeft() override;

signals:
  void ButtonClick(int Index);
  void KeyDown(int Index, int& KeyCode, int Shift);
  void GotFocus(int Index);
  void LostFocus(int Index);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  void clickedByQt();
  void raiseClick();
  void raisePendingClick();

  int index_ = -1;
  bool actOnFocus_ = false;
  bool backOnBackspace_ = true;
  bool causesValidation_ = true;
  bool hasFocus_ = false;
  bool swallowNextClick_ = false;  // the click that ends a press that already acted on focus
  bool focusByPress_ = false;      // the focus came with the press now arriving
  bool running_ = false;
  bool clickPending_ = false;      // the focus arrived by the user; its click is still to come
};

// Whether the form is an entry screen: it holds a save button that acts when the focus reaches
// it, so closing it may drop what was typed.
bool holdsSaveOnFocus(const QWidget* form);

}  // namespace vorn
