#include "unsaved_work.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

#include "CmdButton.h"
#include "EditGrid.h"
#include "Sel.h"
#include "focus_moves.h"

namespace vorn {
namespace {

// The control of an entry screen that holds what a person enters through this widget: a box, a
// text area, a choice, or the grid a cell editor belongs to; null for anything else (a pick
// list's rows are not what was entered).
QWidget* entryControlOf(QWidget* widget) {
  for (QWidget* up = widget; up && !up->isWindow(); up = up->parentWidget()) {
    if (qobject_cast<Sel*>(up)) return nullptr;
    if (qobject_cast<EditGrid*>(up)) return up;
  }
  if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) return widget;
  if (auto* choice = qobject_cast<QAbstractButton*>(widget); choice && choice->isCheckable()) return widget;
  return nullptr;
}

QByteArray heldValue(const QWidget& control) {
  QCryptographicHash digest(QCryptographicHash::Sha1);
  const auto add = [&digest](const QString& text) {
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar))));
    digest.addData(QByteArrayView("\0", 1));
  };
  if (auto* grid = qobject_cast<const EditGrid*>(&control)) {
    for (int row = 0; row < grid->Rows(); ++row)
      for (int col = 0; col < grid->Cols(); ++col) add(grid->TextMatrix(row, col));
  } else if (auto* box = qobject_cast<const QLineEdit*>(&control)) {
    add(box->text());
  } else if (auto* text = qobject_cast<const QPlainTextEdit*>(&control)) {
    add(text->toPlainText());
  } else if (auto* choice = qobject_cast<const QAbstractButton*>(&control)) {
    add(choice->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  }
  return digest.result();
}

// What each control of a form held when a person first typed or clicked in it.
class AsFound : public QObject {
public:
  static constexpr const char* Name = "zavcolWorkAsFound";
  explicit AsFound(QObject* form) : QObject(form) { setObjectName(QString::fromLatin1(Name)); }
  QHash<QWidget*, std::pair<QPointer<QWidget>, QByteArray>> values;
};

AsFound* asFoundOf(const QWidget* form) {
  return dynamic_cast<AsFound*>(form->findChild<QObject*>(QString::fromLatin1(AsFound::Name), Qt::FindDirectChildrenOnly));
}

// Whether a key can change what a control holds: a character, Backspace, Delete, a cut or paste,
// or a move in the control's open pick list. Enter, Tab and the arrows only walk the boxes: what
// a screen fills in as they pass (a proposed date, an agent, a default) is not the person's.
bool keyMayEdit(const QKeyEvent& key, QWidget* widget) {
  const Qt::KeyboardModifiers held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return true;
    case Qt::Key_V:
    case Qt::Key_X:
      if (held == Qt::ControlModifier) return true;
      break;
    case Qt::Key_Insert:
      return key.modifiers().testFlag(Qt::ShiftModifier);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      for (const Sel* list : widget->window()->findChildren<Sel*>())
        if (list->isVisible() && list->Target() == widget) return true;
      return false;
    default:
      break;
  }
  if (held != Qt::NoModifier || key.text().isEmpty()) return false;
  const QChar first = key.text().at(0);
  return first.isPrint() || first == u' ';
}

class WorkWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::InputMethod &&
        type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
      return false;
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && !keyMayEdit(*static_cast<QKeyEvent*>(event), widget))
      return false;
    QWidget* form = formOf(widget);
    QWidget* control = entryControlOf(widget);
    if (!form || !control || !holdsSaveOnFocus(form)) return false;
    AsFound* found = asFoundOf(form);
    if (!found) found = new AsFound(form);
    if (!found->values.contains(control)) found->values.insert(control, {control, heldValue(*control)});
    return false;
  }
};

}  // namespace

bool holdsUnsavedWork(const QWidget* form) {
  if (!form || !holdsSaveOnFocus(form)) return false;
  const AsFound* found = asFoundOf(form);
  if (!found) return false;
  for (const auto& [control, value] : found->values)
    if (control && heldValue(*control) != value) return true;
  return false;
}

void forgetTypedWork(QWidget* form) {
  if (AsFound* found = form ? asFoundOf(form) : nullptr) found->values.clear();
}

void installUnsavedWorkWatch() {
  static WorkWatch* watch = nullptr;
  if (watch || !qApp) return;
  watch = new WorkWatch(qApp);
  qApp->installEventFilter(watch);
}

}  // namespace vorn
