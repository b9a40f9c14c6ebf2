// Loaded into the program by screen_timing (LD_PRELOAD) to say what the person at the screen
// sees: which screen opened or closed, when a screen's grid painted rows, when the busy pointer
// came and went, when a box asked something, and every time the event loop went unserved (the
// window could not paint; and every tenth of a second that it is served). Each mark is one line with the monotonic clock in nanoseconds,
// written at once to the descriptor screen_timing handed over; the commands that come back (a
// menu item to choose) are read as the loop serves them. The program itself is not changed.
#include <time.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QTimer>

namespace {

qint64 nowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The screen a widget lies on: the form its child window holds.
QString screenOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (qobject_cast<const QMdiSubWindow*>(w->parentWidget())) return w->objectName();
  return QStringLiteral("-");
}

QString oneWord(QString text) {
  text.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('\n'), QLatin1Char('_'));
  return text.isEmpty() ? QStringLiteral("-") : text;
}

// Whether any row the view shows holds a text: a grid laid out in empty rows shows none yet.
bool showsRows(const QAbstractItemView& view) {
  const QAbstractItemModel* model = view.model();
  if (!model || model->rowCount() == 0) return false;
  const QWidget* port = view.viewport();
  const int top = view.indexAt(QPoint(1, 1)).row();
  if (top < 0) return false;
  int bottom = view.indexAt(QPoint(1, port->height() - 2)).row();
  if (bottom < 0) bottom = model->rowCount() - 1;
  for (int r = top; r <= bottom; ++r)
    for (int c = 0; c < model->columnCount(); ++c)
      if (!model->data(model->index(r, c), Qt::DisplayRole).toString().trimmed().isEmpty()) return true;
  return false;
}

class Probe : public QObject {
public:
  Probe(int marksFd, int commandFd) : marksFd_(marksFd), commands_(commandFd, QSocketNotifier::Read) {
    connect(&commands_, &QSocketNotifier::activated, this, [this] { readCommands(); });
    ticks_.setTimerType(Qt::PreciseTimer);
    ticks_.setInterval(5);
    connect(&ticks_, &QTimer::timeout, this, [this] { tick(); });
    lastTick_ = nowNs();
    ticks_.start();
    qApp->installEventFilter(this);
    mark(QStringLiteral("ready"));
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
      case QEvent::Paint:
        if (auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
            view && view->viewport() == widget && screenOf(view) != QLatin1String("-"))
          mark(QStringLiteral("paint %1 %2 %3")
                   .arg(screenOf(view), QString::fromLatin1(view->metaObject()->className()))
                   .arg(showsRows(*view) ? 1 : 0));
        break;
      case QEvent::Show:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(widget); sub && sub->widget())
          mark(QStringLiteral("open ") + sub->widget()->objectName());
        else if (widget->objectName() == QLatin1String("LoadProgress"))
          mark(QStringLiteral("strip 1"));
        else if (qobject_cast<QDialog*>(widget))
          mark(QStringLiteral("box ") + oneWord(dialogText(*widget)));
        break;
      case QEvent::Hide:
        if (widget->objectName() == QLatin1String("LoadProgress")) mark(QStringLiteral("strip 0"));
        break;
      case QEvent::Close:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(widget); sub && sub->widget())
          mark(QStringLiteral("close ") + sub->widget()->objectName());
        break;
      case QEvent::FocusIn:
        // Last, whether the keys are in a box (a dialog, perhaps a screen's own) or a window.
        mark(QStringLiteral("focus %1 %2 %3 %4")
                 .arg(screenOf(widget), QString::fromLatin1(widget->metaObject()->className()),
                      oneWord(widget->objectName()),
                      qobject_cast<QDialog*>(widget->window()) ? QStringLiteral("box") : QStringLiteral("window")));
        break;
      default:
        break;
    }
    return false;
  }

private:
  static QString dialogText(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
      if (!label->text().isEmpty()) texts << label->text();
    return texts.join(QLatin1Char('|'));
  }

  void mark(const QString& text) { writeLine(QString::number(nowNs()) + QLatin1Char(' ') + text); }

  void writeLine(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    qsizetype done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(marksFd_, bytes.constData() + done, size_t(bytes.size() - done));
      if (n <= 0) return;
      done += n;
    }
  }

  // Every pass of the loop stamps the time; a gap is a time the window could not paint. A mark
  // every tenth of a second says the loop is served.
  void tick() {
    const qint64 now = nowNs();
    if (now - lastTick_ > 40'000'000)
      writeLine(QStringLiteral("%1 still %2").arg(now).arg(lastTick_));
    if (now - lastAlive_ > 100'000'000) {
      mark(QStringLiteral("alive"));
      lastAlive_ = now;
    }
    lastTick_ = now;
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy != busy_) {
      busy_ = busy;
      mark(QStringLiteral("busy %1").arg(busy ? 1 : 0));
    }
  }

  void readCommands() {
    char buffer[512];
    const ssize_t n = ::read(int(commands_.socket()), buffer, sizeof buffer);
    if (n <= 0) {
      commands_.setEnabled(false);
      return;
    }
    pending_.append(buffer, n);
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
      const QString line = QString::fromUtf8(pending_.left(end));
      pending_.remove(0, end + 1);
      run(line);
    }
  }

  void run(const QString& command) {
    if (command.startsWith(QLatin1String("menu "))) {
      QAction* item = menuItem(command.mid(5).split(QLatin1Char('/')));
      mark(item ? QStringLiteral("menu ok") : QStringLiteral("menu missing"));
      if (item) item->trigger();
    } else if (command == QLatin1String("quit")) {
      QCoreApplication::exit(0);
    }
  }

  // The menu item reached through these captions, access-key marks and shortcuts aside.
  static QAction* menuItem(const QStringList& path) {
    QList<QAction*> actions;
    for (QWidget* top : QApplication::topLevelWidgets())
      for (QMenuBar* bar : top->findChildren<QMenuBar*>()) actions += bar->actions();
    QAction* found = nullptr;
    for (const QString& caption : path) {
      found = nullptr;
      for (QAction* action : actions)
        if (action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == caption) found = action;
      if (!found) return nullptr;
      actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
  }

  int marksFd_;
  QSocketNotifier commands_;
  QByteArray pending_;
  QTimer ticks_;
  qint64 lastTick_ = 0;
  qint64 lastAlive_ = 0;
  bool busy_ = false;
};

// Runs as the application object is made; the probe starts with the loop's first pass, once the
// windowing system is there. Programs the program starts do not load it.
void startProbe() {
  const int marks = qEnvironmentVariableIntValue("SCREEN_TIMING_MARKS_FD");
  const int commands = qEnvironmentVariableIntValue("SCREEN_TIMING_COMMAND_FD");
  qunsetenv("LD_PRELOAD");
  if (marks <= 2 || commands <= 2) return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [marks, commands] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) new Probe(marks, commands);
      },
      Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
