#include "box_hint.h"

#include <memory>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStatusTipEvent>
#include <QWidget>
#include "GridBase.h"

namespace vorn {
namespace {

// Sent to the box, the status tip travels up to the main window, which shows it.
void tellStatusLine(QWidget* from, const QString& text) {
  QStatusTipEvent tip(text);
  QCoreApplication::sendEvent(from, &tip);
}

class FocusHint : public QObject {
public:
  FocusHint(QWidget* box, const QString& hint) : QObject(box), hint_(hint) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) tellStatusLine(box, hint_);
    if (event->type() == QEvent::FocusOut) tellStatusLine(box, QString());
    return false;
  }

private:
  QString hint_;
};

}  // namespace

void setBoxHint(QWidget* box, const QString& hint) {
  box->setToolTip(hint);
  box->installEventFilter(new FocusHint(box, hint));
}

void setColumnHint(GridBase* grid, int col, const QString& hint) {
  const auto show = [grid, col, hint, shown = std::make_shared<bool>(false)](bool inGrid) {
    const QWidget* focus = QApplication::focusWidget();
    const bool wanted = inGrid && focus && (focus == grid || grid->isAncestorOf(focus)) && grid->Col() == col;
    if (wanted == *shown) return;
    *shown = wanted;
    tellStatusLine(grid, wanted ? hint : QString());
  };
  // Every move of the cursor, by a key or by the screen's code, passes the current index.
  QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid, [show] { show(true); });
  QObject::connect(grid, &GridBase::GotFocus, grid, [show] { show(true); });
  QObject::connect(grid, &GridBase::LostFocus, grid, [show] { show(false); });
}

QString makeRecordHint(const QString& what) {
  return QStringLiteral("Press \"Alt+C\" to Add New ") + what + QStringLiteral(" in the list..");
}

}  // namespace vorn
