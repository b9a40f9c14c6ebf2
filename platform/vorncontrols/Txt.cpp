#include "Txt.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "amount_reader.h"
#include "clsUtility.h"
#include "color_value.h"
#include "entry_text.h"
#include "event_scope.h"
#include "focus_moves.h"
#include "key_codes.h"
#include "letters.h"
#include "notice_line.h"

namespace vorn {
namespace {

// Set while the box has said, in this visit, that it cut the text to its length.
const char* const CutToldProperty = "cutTold";

bool acceptsTypedIn(const Txt& box, const QString& typed) {
  static const QRegularExpression whole(QStringLiteral("^-?\\d*$"));
  static const QRegularExpression amount(QStringLiteral("^-?\\d*\\.?\\d*$"));
  static const QRegularExpression date(QStringLiteral("^[\\d/.\\-]*$"));
  const QRegularExpression* pattern = nullptr;
  switch (box.texttype()) {
    case Txt::WholeNumber: pattern = &whole; break;
    case Txt::Amount: pattern = &amount; break;
    case Txt::Date: pattern = &date; break;
    default: return true;
  }
  QString after = box.text();
  const int start = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
  after.replace(start, box.selectedText().size(), typed);
  return pattern->match(after).hasMatch();
}

QString caseConvertedIn(const Txt& box, const QString& typed) {
  if (box.InputLanguage() == 1) return typed;
  if (box.casetype() == 2) return typed.toUpper();
  if (box.casetype() == 1) {
    const int start = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const bool wordStart = start == 0 || box.text().at(start - 1).isSpace();
    return wordStart ? typed.left(1).toUpper() + typed.mid(1) : typed;
  }
  return typed;
}

// Text pasted or dropped goes in as typed text would, or not at all with a word: a number's
// digit groups are read ("1,500"), anything a key could not have put there refuses the text.
void insertPasted(Txt& box, const QString& pasted) {
  const int type = box.texttype();
  if (box.isReadOnly() || type == Txt::Choice || pasted.isEmpty()) return;
  static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n\\t]+"));
  QString typed = pasted;
  typed.replace(lineBreaks, QStringLiteral(" "));
  if (type == Txt::WholeNumber || type == Txt::Amount) typed = pastedNumber(typed);
  // The amount the paste leaves in the box is read whole, as an amount from a file is: one with
  // a third decimal is refused, not rounded.
  core::AmountFault amountFault = core::AmountFault::None;
  if (type == Txt::Amount) {
    const qsizetype from = box.hasSelectedText() ? box.selectionStart() : box.cursorPosition();
    const QString after = box.text().left(from) + typed + box.text().mid(from + box.selectedText().size());
    amountFault = core::readAmount(after).fault;
  }
  if (type == Txt::Date) typed = typed.trimmed();
  bool refused = amountFault != core::AmountFault::None || !acceptsTypedIn(box, typed);
  // A whole date must read as one by the reader the box's own check uses.
  if (type == Txt::Date && !refused && box.selectedText().size() == box.text().size())
    refused = !readTypedDate(typed);
  if (refused) {
    clsUtility::ShowMessage(type == Txt::WholeNumber ? QStringLiteral("Enter Valid Number..")
                            : amountFault == core::AmountFault::MoreThanTwoDecimals ? core::amountFaultText(amountFault)
                            : type == Txt::Amount    ? QStringLiteral("Enter Valid Amount..")
                                                     : QStringLiteral("Invalid Date.."),
                            7);
    return;
  }
  // Each character as if typed after the ones before it, for the case rule's word starts.
  for (const QChar c : typed) box.insert(caseConvertedIn(box, QString(c)));
  emit box.textEdited(box.text());
}

// The other roads of a paste into a box: its menu, a drop and the middle button.
class PasteRoute : public QObject {
public:
  explicit PasteRoute(Txt* box) : QObject(box), box_(box) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    switch (event->type()) {
      case QEvent::ContextMenu: {
        QMenu* menu = box_->createStandardContextMenu();
        // The line edit's own Paste entry, known by its own (translated) caption.
        for (QAction* paste : menu->actions()) {
          if (!paste->text().startsWith(QLineEdit::tr("&Paste"))) continue;
          disconnect(paste, &QAction::triggered, nullptr, nullptr);
          connect(paste, &QAction::triggered, box_, [box = box_] { insertPasted(*box, QGuiApplication::clipboard()->text()); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Text moved within the box was typed here already.
        if (drop->source() == box_ || !drop->mimeData()->hasText() || box_->isReadOnly()) return false;
        box_->setCursorPosition(box_->cursorPositionAt(drop->position().toPoint()));
        insertPasted(*box_, drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
          return false;
        insertPasted(*box_, QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
      default:
        return false;
    }
  }

private:
  Txt* box_;
};

}  // namespace

Txt::Txt(QWidget* parent) : QLineEdit(parent) {
  installKeyRouter();
  installEventFilter(new PasteRoute(this));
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
  leavingBackward_ = kind == LeaveKind::Backward;
  const struct Reset {
    QPointer<Txt> box;
    ~Reset() {
      if (box) box->leavingBackward_ = false;
    }
  } reset{self};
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
      // Only two places are kept; a third that is not zero changes the amount, and the box says so.
      static const QRegularExpression moreThanCents(QStringLiteral("\\.\\d\\d\\d*[1-9]"));
      const bool rounded = textType_ == Amount && moreThanCents.match(text()).hasMatch();
      setText(*completed);
      if (rounded) clsUtility::ShowMessage(amountRoundedNotice(*completed), 1);
      return true;
    }
    default:
      return true;
  }
}

void Txt::setDateCompletion(core::DayNumber first, core::DayNumber last, core::DayNumber defaultDay) {
  dateCompletion_ = DateCompletion{first, last, defaultDay};
}

bool Txt::checkDate() {
  if (text().trimmed().isEmpty()) return true;
  const DateCompletion* fit = dateCompletion_ ? &*dateCompletion_ : nullptr;
  // The same completion as the screen's keys give, so a date is taken alike however the box is left.
  const auto date = readTypedDate(fit ? clsUtility::FitText(text(), fit->first, fit->last, fit->defaultDay, 3) : text());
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

bool Txt::acceptsTyped(const QString& typed) const { return acceptsTypedIn(*this, typed); }

QString Txt::caseConverted(const QString& typed) const { return caseConvertedIn(*this, typed); }

bool Txt::continuesCutLetter() const {
  if (cutCaret_ < 0) return false;
  const QString now = text();
  const int caret = cursorPosition();
  const bool insertedAtCut = now.size() > cutText_.size() && caret > cutCaret_ &&
                             now.left(cutCaret_) == cutText_.left(cutCaret_) &&
                             now.mid(caret) == cutText_.mid(cutCaret_) && caret - cutCaret_ == now.size() - cutText_.size();
  if (!insertedAtCut) return false;
  // What was typed starts no letter of its own: it would join the letter before the cut.
  const std::vector<int> bounds = basekit::letterBounds(now);
  return std::find(bounds.begin(), bounds.end(), cutCaret_) == bounds.end();
}

void Txt::limitLength() {
  if (maxLength_ <= 0 && columnLength_ <= 0) return;
  // A vowel sign typed after its consonant was cut goes with it, never onto the letter before.
  if (continuesCutLetter()) {
    setText(cutText_);
    setCursorPosition(cutCaret_);
    return;
  }
  cutCaret_ = -1;
  const basekit::TextLimit limit{maxLength_, columnLength_ > 0 ? columnLength_ : maxLength_};
  const basekit::FittedText fitted = basekit::fittedBeforeCaret(text(), cursorPosition(), limit);
  if (fitted.text == text()) return;
  setText(fitted.text);
  setCursorPosition(fitted.caret);
  cutText_ = fitted.text;
  cutCaret_ = fitted.caret;
  if (property(CutToldProperty).toBool()) return;
  setProperty(CutToldProperty, true);
  basekit::showNotice(basekit::lettersKeptNotice(fitted.text));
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
  if (event->matches(QKeySequence::Paste)) {
    insertPasted(*this, QGuiApplication::clipboard()->text());
    return;
  }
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
  setProperty(CutToldProperty, false);
  cutCaret_ = -1;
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
