#include "Txt.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>

#include "clsUtility.h"
#include "color_value.h"
#include "entry_text.h"
#include "event_scope.h"
#include "focus_moves.h"
#include "key_codes.h"

namespace vorn {

Txt::Txt(QWidget* parent) : QLineEdit(parent) {
  installKeyRouter();
  QLineEdit::setMaxLength(32767);
  connect(this, &QLineEdit::textEdited, this, &Txt::limitLength);
}

void Txt::setForeColor(quint32 value) {
  foreColor_ = value;
  QPalette pal = palette();
  pal.setColor(QPalette::Text, basekit::colorFromValue(value));
  setPalette(pal);
}

void Txt::setyesnotxt(const QString& words) {
  choiceWords_ = words;
  if (textType_ == Choice) setText(words.split(u'*').value(0));
}

bool Txt::stillInCharge() const { return ownsFocus(this) && isVisible(); }

void Txt::routeKeyDown(int& keyCode, int shift) {
  EventScope scope(this, eventDepth_);
  emit TxtKeyDown(index_, keyCode, shift);
}

void Txt::routeKeyPress(int& keyAscii) {
  EventScope scope(this, eventDepth_);
  emit TxtKeyPress(index_, keyAscii);
}

bool Txt::routeTab(bool backward, int) {
  leave(!backward);
  return true;
}

void Txt::leave(bool forward) {
  // A move asked for while one of this box's own events runs is not started.
  if (eventDepth_ > 0) return;
  leaveByTab(this, *this, forward);
}

bool Txt::checkLeave(LeaveKind kind) {
  if (eventDepth_ > 0) return false;
  QPointer<Txt> self(this);
  const bool changed = text() != focusText_;
  if (kind == LeaveKind::Forward || changed) {
    const bool passed = kindCheck();
    if (!self || !stillInCharge()) return false;
    if (!passed) {
      refuse();
      return false;
    }
    bool valid = true;
    {
      EventScope scope(this, eventDepth_);
      emit EntryDone(index_, valid);
    }
    if (!self || !stillInCharge()) return false;
    if (!valid) {
      refuse();
      return false;
    }
  }
  bool cancel = false;
  {
    EventScope scope(this, eventDepth_);
    emit Validate(index_, cancel);
  }
  if (!self || !stillInCharge()) return false;
  if (cancel) {
    refuse();
    return false;
  }
  return true;
}

void Txt::refuse() { selectAll(); }

bool Txt::kindCheck() {
  switch (textType_) {
    case Date:
      return checkDate();
    case WholeNumber:
    case Amount: {
      if (text().isEmpty()) return true;
      const auto completed = textType_ == Amount ? completeAmount(text()) : completeWholeNumber(text());
      if (!completed) {
        clear();
        return false;
      }
      setText(*completed);
      return true;
    }
    default:
      return true;
  }
}

bool Txt::checkDate() {
  if (text().trimmed().isEmpty()) return true;
  const auto date = readTypedDate(text());
  if (!date) {
    clsUtility::ShowMessage(QStringLiteral("Invalid Date.."), 7);
    return false;
  }
  const core::DayNumber day = core::toDayNumber(*date);
  setText(core::dayNumberToText(day));
  if (!dateBound_) return true;
  const bool early = minDate_ != 0 && day < minDate_;
  const bool late = maxDate_ != 0 && day > maxDate_;
  if (!early && !late) return true;
  // The box refuses rather than clamps: a receipt must never move to another date silently.
  QString message;
  if (minDate_ != 0 && maxDate_ != 0)
    message = QStringLiteral("Date should be between ") + core::dayNumberToText(minDate_) + QStringLiteral(" and ") +
              core::dayNumberToText(maxDate_) + QStringLiteral("..");
  else if (early)
    message = QStringLiteral("Date should not be before ") + core::dayNumberToText(minDate_) + QStringLiteral("..");
  else
    message = QStringLiteral("Date should not be after ") + core::dayNumberToText(maxDate_) + QStringLiteral("..");
  clsUtility::ShowMessage(message, 7);
  return false;
}

void Txt::stepChoice() {
  const QStringList words = choiceWords_.split(u'*');
  const qsizetype at = words.indexOf(text());
  setText(at < 0 ? words.value(0) : words.value((at + 1) % words.size()));
}

bool Txt::chooseWordStartingWith(QChar letter) {
  const QStringList words = choiceWords_.split(u'*');
  const qsizetype at = words.indexOf(text());
  // The next word after the shown one with that first letter: Y and N on "Yes*No", and O
  // going round "Off*On".
  for (qsizetype step = 1; step <= words.size(); ++step) {
    const QString& word = words.at((at + step) % words.size());
    if (word.startsWith(letter, Qt::CaseInsensitive)) {
      setText(word);
      return true;
    }
  }
  return false;
}

bool Txt::acceptsTyped(const QString& typed) const {
  static const QRegularExpression whole(QStringLiteral("^-?\\d*$"));
  static const QRegularExpression amount(QStringLiteral("^-?\\d*\\.?\\d*$"));
  static const QRegularExpression date(QStringLiteral("^[\\d/.\\-]*$"));
  const QRegularExpression* pattern = nullptr;
  switch (textType_) {
    case WholeNumber: pattern = &whole; break;
    case Amount: pattern = &amount; break;
    case Date: pattern = &date; break;
    default: return true;
  }
  QString after = text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  after.replace(start, selectedText().size(), typed);
  return pattern->match(after).hasMatch();
}

QString Txt::caseConverted(const QString& typed) const {
  if (inputLanguage_ == 1) return typed;
  if (caseType_ == 2) return typed.toUpper();
  if (caseType_ == 1) {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const bool wordStart = start == 0 || text().at(start - 1).isSpace();
    return wordStart ? typed.left(1).toUpper() + typed.mid(1) : typed;
  }
  return typed;
}

void Txt::limitLength() {
  if (maxLength_ <= 0 || text().size() <= maxLength_) return;
  const int position = qMin(cursorPosition(), maxLength_);
  setText(text().left(maxLength_));
  setCursorPosition(position);
}

void Txt::keyPressEvent(QKeyEvent* event) {
  const KeyInfo info = keyInfoOf(*event);
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (info.keyCode == KeyCode::Enter) {
    leave(true);
    return;
  }
  if (info.keyCode == KeyCode::Backspace && cursorPosition() == 0 && !hasSelectedText()) {
    leave(false);
    return;
  }
  if (info.keyCode == KeyCode::Up || info.keyCode == KeyCode::Down) return;
  if (isAccessKeyPress(*event)) {
    event->ignore();
    return;
  }
  if (textType_ == Choice) {
    if (info.keyCode == KeyCode::Space && plain) {
      if (!isReadOnly()) stepChoice();
      EventScope scope(this, eventDepth_);
      emit TxtClick(index_);
      return;
    }
    const QString typed = event->text();
    if (plain && !isReadOnly() && typed.size() == 1 && typed.at(0).isLetter() && chooseWordStartingWith(typed.at(0))) {
      EventScope scope(this, eventDepth_);
      emit TxtClick(index_);
      return;
    }
    // Nothing else edits a choice box.
    if (!event->text().isEmpty() || info.keyCode == KeyCode::Backspace || info.keyCode == KeyCode::Delete) return;
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = event->text();
  if (plain && !isReadOnly() && !typed.isEmpty() && typed.at(0).isPrint()) {
    if (!acceptsTyped(typed)) return;
    const QString converted = caseConverted(typed);
    if (converted != typed) {
      insert(converted);
      emit textEdited(text());
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void Txt::inputMethodEvent(QInputMethodEvent* event) {
  const QString committed = event->commitString();
  if (!committed.isEmpty() && !isReadOnly()) {
    // Committed text is typed text: the box's kind and case rules hold for it as for keys.
    QString kept;
    if (textType_ != Choice && acceptsTyped(committed)) kept = caseConverted(committed);
    if (kept != committed) event->setCommitString(kept, event->replacementStart(), event->replacementLength());
  }
  QLineEdit::inputMethodEvent(event);
}

void Txt::mousePressEvent(QMouseEvent* event) {
  pressedInside_ = event->button() == Qt::LeftButton;
  QLineEdit::mousePressEvent(event);
}

void Txt::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  const bool click = pressedInside_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressedInside_ = false;
  if (!click) return;
  if (textType_ == Choice && !isReadOnly()) stepChoice();
  EventScope scope(this, eventDepth_);
  emit TxtClick(index_);
}

void Txt::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (hasFocus_) return;  // back from a message box or another window
  hasFocus_ = true;
  focusText_ = text();
  EventScope scope(this, eventDepth_);
  emit GotFocus(index_);
}

void Txt::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!ownsFocus(this)) formFocusLeft();  // else another window took the focus
}

void Txt::formFocusLeft() {
  if (!hasFocus_) return;
  hasFocus_ = false;
  EventScope scope(this, eventDepth_);
  emit LostFocus(index_);
}

bool focusFirstText(QWidget* form) {
  if (!form) return false;
  QWidget* w = form;
  do {
    w = w->nextInFocusChain();
    auto* box = qobject_cast<Txt*>(w);
    if (box && box->FirstText() && box->isEnabled() && box->isVisibleTo(form) && form->isAncestorOf(box)) {
      box->setFocus(Qt::OtherFocusReason);
      return true;
    }
  } while (w && w != form);
  return false;
}

}  // namespace vorn
