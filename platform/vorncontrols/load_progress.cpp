#include "load_progress.h"

#include <QCoreApplication>
#include <QWidget>

#include "ProgBar.h"

namespace vorn {
namespace {
// Events are served this often during a long load.
constexpr int EventsEveryMilliseconds = 50;
constexpr int BarHeight = 18;
}  // namespace

LoadProgress::LoadProgress(QWidget& screen) : screen_(&screen), waitTurn_([this] { turn(); }) {
  started_.start();
}

LoadProgress::~LoadProgress() { delete bar_.data(); }

void LoadProgress::turn() {
  if (started_.elapsed() < ShowAfterMilliseconds) return;
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < EventsEveryMilliseconds) return;
  if (!bar_ && screen_) {
    bar_ = new ProgBar(screen_);
    bar_->setObjectName(QStringLiteral("LoadProgress"));
    bar_->setRange(0, 0);  // busy: how much is left is not known
    bar_->setGeometry(0, screen_->height() - BarHeight, screen_->width(), BarHeight);
    bar_->show();
    bar_->raise();
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sinceEvents_.start();
}

}  // namespace vorn
