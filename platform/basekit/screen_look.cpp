// clsUtility's screen look: placement of screens, pop-up lists and the menu window, and the
// main window's background.
#include <algorithm>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScreen>
#include "clsUtility.h"
#include "color_value.h"
#include "screen_child_window.h"
#include "title_strip.h"
#include "twips.h"

namespace {

constexpr quint32 WorkspaceColour = 0x8000000Cu;

QMainWindow* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<QMainWindow*>(widget))
      if (qobject_cast<QMdiArea*>(window->centralWidget())) return window;
  return nullptr;
}

QMdiArea* mdiArea(QMainWindow* window) {
  return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

void applyCommonLook(QWidget* form) {
  form->setFont(QApplication::font());
  form->setAutoFillBackground(true);
}

// The form's own sub-window, creating it when the form is not yet a child of the MDI area. A
// form that asked for no frame gets a child window without one.
QMdiSubWindow* subWindowFor(QWidget* form, QMdiArea* area, Qt::WindowFlags flags = {}) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub;
  if (form->windowFlags().testFlag(Qt::FramelessWindowHint)) flags |= Qt::FramelessWindowHint;
  return basekit::addScreenWindow(area, form, flags);
}

void centreIn(QWidget* widget, const QRect& area) {
  widget->move(area.x() + std::max(0, (area.width() - widget->width()) / 2),
               area.y() + std::max(0, (area.height() - widget->height()) / 2));
}

// A form opens at its design size: the size it was given, else the size its layout asks for
// (asked once it is where it will show, since a child's layout margins differ from a window's).
void applyDesignSize(QWidget* form, bool sized, QSize given) {
  if (sized)
    form->resize(given);
  else
    form->adjustSize();
}

void centreInMdi(QWidget* form, Qt::WindowFlags flags = {}) {
  const bool sized = form->testAttribute(Qt::WA_Resized);
  const QSize given = form->size();
  QMdiArea* area = mdiArea(mainWindow());
  if (!area) {
    applyDesignSize(form, sized, given);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      centreIn(form, screen->availableGeometry());
    return;
  }
  QMdiSubWindow* sub = subWindowFor(form, area, flags);
  // The child window is the form plus its frame; left alone it would shrink to the form's hint.
  applyDesignSize(form, sized, given);
  sub->resize(form->size().grownBy(sub->contentsMargins()));
  centreIn(sub, area->viewport()->rect());
}

// Keeps the menu window as wide as the workspace: it is laid out while the main window is still
// hidden, and the main window may be resized at any time.
class FullWidthKeeper : public QObject {
public:
  static QString objectNameOfKeeper() { return QStringLiteral("zavcolFullWidth"); }

  // The menu window spans the workspace's width and is as tall as its contents want, which
  // grow once the menus are added after it is placed.
  FullWidthKeeper(QMdiSubWindow* sub, QWidget* viewport, QWidget* menuWindow)
      : QObject(sub), sub_(sub), viewport_(viewport), menuWindow_(menuWindow) {
    setObjectName(objectNameOfKeeper());
    viewport->installEventFilter(this);
    menuWindow->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
      sub_->resize(viewport_->width(), std::max(sub_->height(), menuWindow_->sizeHint().height()));
    return QObject::eventFilter(watched, event);
  }

private:
  QMdiSubWindow* sub_;
  QWidget* viewport_;
  QWidget* menuWindow_;
};

// Redraws the workspace picture (title and caption line, centred) whenever the area resizes.
// Found again by its object name: without Q_OBJECT a typed findChild would match any child.
class MdiBackground : public QObject {
public:
  static QString objectNameOfPicture() { return QStringLiteral("zavcolMdiBackground"); }

  MdiBackground(QMdiArea* area, QString title, QString caption, QColor titleColour,
                QColor captionColour)
      : QObject(area), area_(area), title_(std::move(title)), caption_(std::move(caption)),
        titleColour_(titleColour), captionColour_(captionColour) {
    setObjectName(objectNameOfPicture());
    area->viewport()->installEventFilter(this);
    repaintBackground();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) repaintBackground();
    return QObject::eventFilter(watched, event);
  }

private:
  void repaintBackground() {
    const QSize size = area_->viewport()->size().expandedTo(QSize(1, 1));
    QPixmap picture(size);
    picture.fill(basekit::colorFromValue(WorkspaceColour));
    QPainter painter(&picture);
    QFont font = area_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 2.5);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().height();
    const QRect titleRect(0, size.height() / 2 - lineHeight, size.width(), lineHeight);
    painter.setPen(titleColour_);
    painter.drawText(titleRect, Qt::AlignCenter, title_);
    font.setPointSizeF(font.pointSizeF() / 2);
    painter.setFont(font);
    painter.setPen(captionColour_);
    painter.drawText(QRect(0, titleRect.bottom() + 1, size.width(), lineHeight),
                     Qt::AlignHCenter | Qt::AlignTop, caption_);
    area_->setBackground(picture);
  }

  QMdiArea* area_;
  QString title_;
  QString caption_;
  QColor titleColour_;
  QColor captionColour_;
};

}  // namespace

void clsUtility::SetupForm(QWidget* form, bool popup) {
  if (!form) return;
  applyCommonLook(form);
  if (!popup) {
    centreInMdi(form);
    return;
  }
  const bool sized = form->testAttribute(Qt::WA_Resized);
  const QSize given = form->size();
  QMainWindow* window = mainWindow();
  if (window && form->parentWidget() != window) form->setParent(window);
  // A window of its own, keeping the frame hints the form asked for (the login has none).
  form->setWindowFlags((form->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  applyDesignSize(form, sized, given);
  const QRect over = window ? window->geometry()
                            : (QGuiApplication::primaryScreen()
                                   ? QGuiApplication::primaryScreen()->availableGeometry()
                                   : QRect());
  centreIn(form, over);
}

void clsUtility::SetupSmallForm(QWidget* form) {
  if (!form) return;
  applyCommonLook(form);
  centreInMdi(form, Qt::FramelessWindowHint);
  form->setFixedSize(form->size());
}

void clsUtility::PlaceList(QWidget* widget, int left, int top, int height, int width) {
  if (!widget) return;
  using basekit::Axis;
  const int w = width > 0 ? basekit::twipsToPixels(width, Axis::Horizontal, widget) : widget->width();
  const int h = height > 0 ? basekit::twipsToPixels(height, Axis::Vertical, widget) : widget->height();
  int x = basekit::twipsToPixels(left, Axis::Horizontal, widget);
  int y = basekit::twipsToPixels(top, Axis::Vertical, widget);
  // A place that would run past the parent's edge moves in, so every row of the list shows.
  if (const QWidget* parent = widget->parentWidget(); parent && !parent->size().isEmpty()) {
    x = std::max(0, std::min(x, parent->width() - w));
    y = std::max(0, std::min(y, parent->height() - h));
  }
  widget->setGeometry(x, y, w, h);
}

void clsUtility::MenuFormLoad(QWidget* menuWindow) {
  if (!menuWindow) return;
  QMdiArea* area = mdiArea(mainWindow());
  if (!area) return;
  QMdiSubWindow* sub = subWindowFor(menuWindow, area, Qt::FramelessWindowHint);
  sub->setWindowFlags(Qt::FramelessWindowHint);
  const int height = menuWindow->sizeHint().height();
  sub->setGeometry(0, 0, area->viewport()->width(), height);
  if (!sub->findChild<QObject*>(FullWidthKeeper::objectNameOfKeeper(), Qt::FindDirectChildrenOnly))
    new FullWidthKeeper(sub, area->viewport(), menuWindow);
}

basekit::TitleStrip* clsUtility::PaintMdiBackground(QMainWindow* mainWindow, const QString& title,
                                                    const QString& captionLine, quint32 colour1,
                                                    quint32 colour2) {
  if (!mainWindow) return nullptr;
  if (auto* area = qobject_cast<QMdiArea*>(mainWindow->centralWidget())) {
    delete area->findChild<QObject*>(MdiBackground::objectNameOfPicture(),
                                     Qt::FindDirectChildrenOnly);
    new MdiBackground(area, title, captionLine, basekit::colorFromValue(colour1),
                      basekit::colorFromValue(colour2));
  }
  auto* strip = mainWindow->findChild<basekit::TitleStrip*>();
  if (!strip) {
    strip = new basekit::TitleStrip(mainWindow);
    if (!mainWindow->menuWidget()) mainWindow->setMenuWidget(strip);
  }
  return strip;
}

void clsUtility::MdiPictureClick(QMainWindow* mainWindow) {
  if (!mainWindow) return;
  if (auto* strip = mainWindow->findChild<basekit::TitleStrip*>()) strip->update();
}
