#include "screen_window.h"
#include "screen_child_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTextDocument>
#include <QPointer>
#include <QTimer>
#include "clsUtility.h"
#include "message_service.h"
#include "freed_memory.h"

namespace basekit {
namespace {

struct Workspace {
  QPointer<QMdiArea> area;
  std::function<void()> afterClose;
  std::function<bool(const QWidget*)> holdsWork;
};

Workspace& workspace() {
  static Workspace registered;
  return registered;
}

void runAfterClose() {
  if (workspace().afterClose) workspace().afterClose();
}

bool closeQuestionAnsweredYes() { return clsUtility::ShowMessage(QString(), KindCloseQuestion); }

// Every way out of a screen leaves the workspace alike; a person's close of a screen holding
// work asks first.
class ScreenWindow : public QMdiSubWindow {
public:
  ScreenWindow(QWidget* parent, Qt::WindowFlags flags) : QMdiSubWindow(parent, flags) {}
  // The memory the screen held (a year's report may hold hundreds of megabytes of rows) goes back
  // to the system once the window and the screen in it are gone: the process keeps what it frees
  // only for the next load of an open screen.
  ~ScreenWindow() override {
    if (QCoreApplication::instance()) QTimer::singleShot(0, [] { db::giveBackFreedMemory(); });
  }

  void closeByProgram() {
    byProgram_ = true;
    close();
    byProgram_ = false;
  }

  // The screen the person worked in when this one was shown.
  void setOpener(QMdiSubWindow* opener) {
    if (opener != this) opener_ = opener;
  }

protected:
  void closeEvent(QCloseEvent* event) override {
    const std::function<bool(const QWidget*)>& holdsWork = workspace().holdsWork;
    if (!byProgram_ && widget() && holdsWork && holdsWork(widget()) && !closeQuestionAnsweredYes()) {
      event->ignore();
      return;
    }
    const QPointer<QMdiArea> area = mdiArea();
    const bool workedIn = area && area->currentSubWindow() == this;
    QMdiSubWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    // The workspace would activate the next window in its own order; the person goes back to the
    // screen they came from (the one that opened a sub-entry, a report or a list), at the box
    // they left. A screen that closes behind another (an entry after showing its voucher's
    // preview) leaves the person where they are.
    if (workedIn && opener_ && opener_->isVisible() && opener_->mdiArea() == area) area->setActiveSubWindow(opener_);
    runAfterClose();
  }

private:
  bool byProgram_ = false;
  QPointer<QMdiSubWindow> opener_;
};

bool isMenuKey(const QString& caption) {
  static const QRegularExpression menuKey(QStringLiteral("^[A-Za-z]+_[A-Za-z_]+$"));
  return menuKey.match(caption).hasMatch();
}

// What the window says it is: the screen's own caption when it is words, else its heading (the
// topmost, widest line of text on it, where the screen names itself: "Voucher Creation"), else
// the program's name. A menu key kept as a caption, or none, told a person nothing ("Qt").
QString captionOf(QWidget* screen) {
  const QString own = screen->windowTitle().trimmed();
  if (!own.isEmpty() && !isMenuKey(own)) return own;
  const QLabel* heading = nullptr;
  QRect headingPlace;
  for (const QLabel* label : screen->findChildren<QLabel*>()) {
    const QString text = label->text().trimmed();
    if (text.isEmpty() || !label->isVisibleTo(screen) || label->buddy() || Qt::mightBeRichText(text)) continue;
    const QRect place(label->mapTo(screen, QPoint(0, 0)), label->size());
    if (!heading || place.top() < headingPlace.top() || (place.top() == headingPlace.top() && place.width() > headingPlace.width())) {
      heading = label;
      headingPlace = place;
    }
  }
  if (heading && headingPlace.top() < screen->height() / 4) return heading->text().trimmed().remove(QLatin1Char('&'));
  return QCoreApplication::applicationName();
}

// Windows of their own (dialogs, pick windows) shown without a caption take one as screens do;
// a frameless window shows none.
class CaptionWatch : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint) || type == Qt::Popup ||
        type == Qt::ToolTip || type == Qt::SplashScreen || window->inherits("QMenu"))
      return false;
    const QString own = window->windowTitle().trimmed();
    if (own.isEmpty() || isMenuKey(own)) window->setWindowTitle(captionOf(window));
    return false;
  }
};

QWidget* windowOf(QWidget* screen) {
  auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
  return sub ? static_cast<QWidget*>(sub) : screen;
}

}  // namespace

void setScreenWorkspace(QMdiArea* area, std::function<void()> afterClose) {
  static CaptionWatch* captions = nullptr;
  if (!captions && QCoreApplication::instance()) {
    captions = new CaptionWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(captions);
  }
  workspace().area = area;
  workspace().afterClose = area ? std::move(afterClose) : std::function<void()>();
}

QMdiSubWindow* addScreenWindow(QMdiArea* area, QWidget* screen, Qt::WindowFlags flags) {
  auto* window = new ScreenWindow(area->viewport(), flags);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWidget(screen);
  area->addSubWindow(window);
  return window;
}

void showScreen(QWidget* screen) {
  if (!screen) return;
  screen->setAttribute(Qt::WA_DeleteOnClose);
  QMdiArea* area = workspace().area;
  // Only a screen that no window holds yet becomes a child window; dialogs keep their owner.
  if (area && !screen->parentWidget()) addScreenWindow(area, screen);
  QWidget* window = windowOf(screen);
  if (auto* own = dynamic_cast<ScreenWindow*>(window); own && area) own->setOpener(area->currentSubWindow());
  screen->show();
  screen->setWindowTitle(captionOf(screen));
  window->show();
  window->raise();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub && area && sub->mdiArea() == area)
    area->setActiveSubWindow(sub);
  else
    window->activateWindow();
}

void closeScreen(QWidget* screen) {
  if (!screen) return;
  QWidget* window = windowOf(screen);
  // A screen's own child window runs the step as it closes.
  if (auto* own = dynamic_cast<ScreenWindow*>(window)) {
    own->closeByProgram();
    return;
  }
  window->close();
  runAfterClose();
}

void setUnsavedWorkTest(std::function<bool(const QWidget* screen)> holdsWork) {
  workspace().holdsWork = std::move(holdsWork);
}

void closeAfterQuestion(QWidget* screen) {
  if (!screen) return;
  const std::function<bool(const QWidget*)>& holdsWork = workspace().holdsWork;
  // A screen that holds nothing to lose closes at once: the question would only slow the way out.
  if (holdsWork && !holdsWork(screen)) {
    closeScreen(screen);
    return;
  }
  if (closeQuestionAnsweredYes()) closeScreen(screen);
}

}  // namespace basekit
