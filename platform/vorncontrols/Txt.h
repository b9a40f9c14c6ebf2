#pragma once
// The entry box: a line edit with kinds (number, amount, date, choice), case conversion, the
// completion check (EntryDone) and the leave check (Validate) that can keep the focus.
#include <optional>
#include <QLineEdit>

#include "DayNumber.h"
#include "focus_holder.h"
#include "key_router.h"
#include "leave_guard.h"

namespace vorn {

class Txt : public QLineEdit, public KeyClient, public LeaveClient, public FocusHolder {
  Q_OBJECT
  Q_PROPERTY(bool causesValidation READ causesValidation WRITE setCausesValidation)

public:
  enum TextType { PlainText = 0, WholeNumber = 1, Amount = 2, Date = 3, Choice = 4, PickBox = 8 };

  explicit Txt(QWidget* parent = nullptr);

  // Text set by code starts afresh: what a cut took back earlier no longer follows the caret.
  void setText(const QString& text);
  void clear() { setText(QString()); }

  int Index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  int SelStart() const { return cursorPosition(); }
  void setSelStart(int position) { setCursorPosition(position); }
  // The most letters (grapheme clusters) typing and pasting may leave; text set by code is kept
  // whole. The box keeps what was typed up to it, in whole letters: what goes in past it is
  // taken back from the caret, and so is everything typed at that place after it (a vowel sign,
  // and the next letters too), until the caret moves or the text is changed otherwise. The
  // status line says so once a visit (never a box: the next keys still reach this one).
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int letters) { maxLength_ = letters; }
  // The most code points the column the box is stored in takes (varchar(N) counts code points,
  // and a letter may be two or three): a letter that would take the text past it is not kept
  // either. 0: the column takes as many code points as the box takes letters, unless the
  // column holds letters.
  int ColumnLength() const { return columnLength_; }
  void setColumnLength(int codePoints) { columnLength_ = codePoints; }
  // The column holds letters (a name column, checked by the database in letters): no count of
  // code points binds the box.
  bool ColumnHoldsLetters() const { return columnHoldsLetters_; }
  void setColumnHoldsLetters(bool on) { columnHoldsLetters_ = on; }
  QString PasswordChar() const { return echoMode() == Password ? QStringLiteral("*") : QString(); }
  void setPasswordChar(const QString& character) { setEchoMode(character.isEmpty() ? Normal : Password); }
  quint32 ForeColor() const { return foreColor_; }
  void setForeColor(quint32 value);
  bool TabStop() const { return focusPolicy() & Qt::TabFocus; }
  void setTabStop(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }
  QString ToolTipText() const { return toolTip(); }
  void setToolTipText(const QString& text) { setToolTip(text); }

  QString Tag() const { return tag_; }
  void setTag(const QString& tag) { tag_ = tag; }
  // A spare text the screen keeps for comparison; the box never writes it.
  QString OldText() const { return oldText_; }
  void setOldText(const QString& text) { oldText_ = text; }
  // Takes no typing, but still takes the focus and raises its events.
  bool Locked() const { return isReadOnly(); }
  void setLocked(bool locked) { setReadOnly(locked); }
  int texttype() const { return textType_; }
  void settexttype(int type) { textType_ = type; }
  // Words of a choice box separated by "*"; a leading "*" gives an empty first word.
  QString yesnotxt() const { return choiceWords_; }
  void setyesnotxt(const QString& words);
  int casetype() const { return caseType_; }
  void setcasetype(int type) { caseType_ = type; }
  int InputLanguage() const { return inputLanguage_; }
  void setInputLanguage(int language) { inputLanguage_ = language; }
  core::DayNumber MinDate() const { return minDate_; }
  void setMinDate(core::DayNumber day) { minDate_ = day; }
  core::DayNumber MaxDate() const { return maxDate_; }
  void setMaxDate(core::DayNumber day) { maxDate_ = day; }
  bool datebound() const { return dateBound_; }
  void setdatebound(bool on) { dateBound_ = on; }
  // A date box given a period completes a date typed in part ("15", "15/6") inside it, the
  // month and year not typed taken from the default day, before its own check reads it.
  void setDateCompletion(core::DayNumber first, core::DayNumber last, core::DayNumber defaultDay);
  int DateRole() const { return dateRole_; }
  void setDateRole(int role) { dateRole_ = role; }
  bool FirstText() const { return firstText_; }
  void setFirstText(bool on) { firstText_ = on; }
  bool causesValidation() const { return causesValidation_; }
  void setCausesValidation(bool on) { causesValidation_ = on; }

  void routeKeyDown(int& keyCode, int shift) override;
  void routeKeyPress(int& keyAscii) override;
  bool routeTab(bool backward, int shift) override;
  bool checkLeave(LeaveKind kind) override;
  // True while EntryDone and Validate run for a move backwards (Shift+Tab, Backspace at the
  // start, a click on a control before this one), so a required box can let the user go back.
  bool LeavingBackward() const { return leavingBackward_; }
  bool holdsFormFocus() const override { return hasFocus_; }
  void formFocusLeft() override;

signals:
  void TxtClick(int Index);
  void TxtKeyDown(int Index, int& KeyCode, int Shift);
  void TxtKeyPress(int Index, int& KeyAscii);
  void EntryDone(int Index, bool& Valid);
  void Validate(int Index, bool& Cancel);
  void GotFocus(int Index);
  void LostFocus(int Index);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool kindCheck();
  bool checkDate();
  void refuse();
  void stepChoice();
  bool chooseWordStartingWith(QChar letter);
  void leave(bool forward);
  bool acceptsTyped(const QString& typed) const;
  QString caseConverted(const QString& typed) const;
  void limitLength();
  bool typedAtTheCut() const;
  // False when the box is gone or no longer owns the focus of its form.
  bool stillInCharge() const;

  int index_ = -1;
  int maxLength_ = 0;
  int columnLength_ = 0;
  bool columnHoldsLetters_ = false;
  QString cutText_;    // the text as the last cut left it
  int cutCaret_ = -1;  // where that cut left the caret; -1 once the caret or the text moved otherwise
  QString cutOff_;     // what the cuts took back there, in the order it was typed
  quint32 foreColor_ = 0;
  QString tag_;
  QString oldText_;
  int textType_ = PlainText;
  QString choiceWords_;
  int caseType_ = 0;
  int inputLanguage_ = 0;
  core::DayNumber minDate_ = 0;
  core::DayNumber maxDate_ = 0;
  bool dateBound_ = true;
  int dateRole_ = 0;
  struct DateCompletion {
    core::DayNumber first = 0;
    core::DayNumber last = 0;
    core::DayNumber defaultDay = 0;
  };
  std::optional<DateCompletion> dateCompletion_;
  bool firstText_ = false;
  bool causesValidation_ = true;

  bool hasFocus_ = false;     // the form's focus is here (kept while another window is active)
  QString focusText_;         // the text when the box last got the focus
  bool pressedInside_ = false;
  bool leavingBackward_ = false;
  int eventDepth_ = 0;
};

// Puts the focus on the form's first visible, enabled box marked FirstText, in tab order.
// False when there is none.
bool focusFirstText(QWidget* form);

}  // namespace vorn
