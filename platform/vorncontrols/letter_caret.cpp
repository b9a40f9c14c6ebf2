#include "letter_caret.h"

#include <algorithm>
#include <vector>
#include <QKeyEvent>
#include <QLineEdit>
#include "letters.h"

namespace vorn {
namespace {

// The letter edge nearest `at` on the side given: forward the next one, else the one before.
int letterEdge(const std::vector<int>& bounds, int at, bool forward) {
  if (forward) {
    const auto next = std::lower_bound(bounds.begin(), bounds.end(), at);
    return next == bounds.end() ? bounds.back() : *next;
  }
  const auto after = std::upper_bound(bounds.begin(), bounds.end(), at);
  return after == bounds.begin() ? bounds.front() : *(after - 1);
}

// Left, Right and Delete by the reader's letters: the line edit's own steps follow the font's
// syllables, which can take a Tamil consonant with its pulli and the next letter as one.
class LetterKeys : public QObject {
public:
  explicit LetterKeys(QLineEdit* edit) : QObject(edit), edit_(edit) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != edit_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    const int caret = edit_->cursorPosition();
    const int size = int(edit_->text().size());
    switch (key->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right: {
        const bool forward = key->key() == Qt::Key_Right;
        // At either end, or leaving a selection unextended, the key is the box's own (and a
        // grid's, which moves to the next cell there).
        if ((forward ? caret >= size : caret <= 0) || (edit_->hasSelectedText() && !shift)) return false;
        const int to = letterEdge(basekit::letterBounds(edit_->text()), forward ? caret + 1 : caret - 1, forward);
        if (!shift) {
          edit_->setCursorPosition(to);
          return true;
        }
        const int start = edit_->selectionStart();
        const int anchor = !edit_->hasSelectedText() ? caret : caret == start ? start + edit_->selectionLength() : start;
        edit_->setSelection(anchor, to - anchor);
        return true;
      }
      case Qt::Key_Delete: {
        if (shift || edit_->isReadOnly() || edit_->hasSelectedText() || caret >= size) return false;
        const int to = letterEdge(basekit::letterBounds(edit_->text()), caret + 1, true);
        edit_->setSelection(caret, to - caret);
        edit_->del();
        return true;
      }
      default:
        return false;
    }
  }

private:
  QLineEdit* edit_;
};

}  // namespace

void keepCaretBetweenLetters(QLineEdit& edit) {
  edit.installEventFilter(new LetterKeys(&edit));
  QObject::connect(&edit, &QLineEdit::cursorPositionChanged, &edit, [line = &edit](int from, int to) {
    const std::vector<int> bounds = basekit::letterBounds(line->text());
    const bool caretOnEdge = std::binary_search(bounds.begin(), bounds.end(), to);
    if (!line->hasSelectedText()) {
      if (!caretOnEdge) line->setCursorPosition(letterEdge(bounds, to, to > from));
      return;
    }
    const int start = line->selectionStart();
    const int anchor = to == start ? start + line->selectionLength() : start;
    const bool anchorOnEdge = std::binary_search(bounds.begin(), bounds.end(), anchor);
    if (caretOnEdge && anchorOnEdge) return;
    const int keptAnchor = anchorOnEdge ? anchor : letterEdge(bounds, anchor, to < anchor);
    const int caret = caretOnEdge ? to : letterEdge(bounds, to, to > from);
    line->setSelection(keptAnchor, caret - keptAnchor);
  });
}

}  // namespace vorn
