#include "load_progress.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QWidget>

#include "CmdButton.h"
#include "GridBase.h"
#include "outside_waits.h"
#include "ProgBar.h"
#include "screen_window.h"
#include "standby_reads.h"

namespace vorn {
namespace {
// Events are served this often during a long load.
constexpr int EventsEveryMilliseconds = 50;
int stoppedLoads = 0;
LoadProgress* runningLoad = nullptr;
// The property of a label that holds a figure of the screen's loads: its text after a failed read.
constexpr char UnreadTextProperty[] = "loadUnreadText";
}  // namespace

// A close asked during the load is held back; the load stops, and the window closes after it.
class LoadProgress::CloseWatch : public QObject {
public:
  explicit CloseWatch(LoadProgress& load) : load_(load) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    load_.closeWanted_ = true;
    load_.stop();
    return true;
  }

private:
  LoadProgress& load_;
};

LoadProgress::LoadProgress(QWidget& screen, GridBase* grid)
    : screen_(&screen),
      grid_(grid),
      waitTurn_([this] { turn(); }),
      hold_([this] { stop(); }),
      closeWatch_(std::make_unique<CloseWatch>(*this)) {
  started_.start();
  standbyReadsAtStart_ = basekit::standbyReadCount();
  outer_ = runningLoad;
  runningLoad = this;
  screen.installEventFilter(closeWatch_.get());
  // No total of the last load stands under this one's rows.
  if (grid) {
    grid->setNotice({});
    emptyFooter();
  }
}

LoadProgress::~LoadProgress() {
  runningLoad = outer_;
  if (screen_) screen_->removeEventFilter(closeWatch_.get());
  // What came since the last turn is held too (keys kept, clicks dropped); the hold still stands.
  if (sinceEvents_.isValid()) InputHold::serveEvents();
  delete strip_.data();
  if (stopped()) {
    --stoppedLoads;
    // The rows that came are shown for what they are; a count or total would read as the whole.
    showWithoutFigures(stoppedNotice(), false);
  } else if (waitTurn_.callFailed()) {
    showWithoutFigures(failedNotice(), true);
  } else if (grid_ && basekit::standbyReadCount() != standbyReadsAtStart_) {
    grid_->setNotice(basekit::standbyLagNote(basekit::lastStandbyReadString()));
  }
  if (closeWanted_ && screen_) {
    postOutsideWaits(screen_.data(), [screen = screen_] { basekit::closeScreen(screen.data()); });
  }
}

bool LoadProgress::anyStopped() { return stoppedLoads > 0; }

QString LoadProgress::stoppedNotice() { return QStringLiteral("Loading was cancelled: the rows shown are incomplete."); }

bool LoadProgress::firstFailureToSay() {
  if (!runningLoad) return true;
  const bool first = !runningLoad->failureSaid_;
  runningLoad->failureSaid_ = true;
  return first;
}

QString LoadProgress::failedNotice() { return QStringLiteral("The report could not be read: the rows shown are incomplete."); }

void LoadProgress::holdsFigure(QLabel& label, const QString& unreadText) {
  label.setProperty(UnreadTextProperty, unreadText);
}

void LoadProgress::emptyFooter() {
  for (int col = 0; col < grid_->Cols(); ++col)
    if (!grid_->FooterText(col).isEmpty()) grid_->setFooterText(col, {});
}

void LoadProgress::showWithoutFigures(const QString& notice, bool readFailed) {
  if (grid_) {
    emptyFooter();
    grid_->setNotice(notice);
    grid_->setVisible(true);
  }
  if (!screen_) return;
  for (QLabel* label : screen_->findChildren<QLabel*>()) {
    const QVariant unread = label->property(UnreadTextProperty);
    if (unread.isValid()) label->setText(readFailed ? unread.toString() : QString());
  }
}

void LoadProgress::turn() {
  if (started_.elapsed() < EventsAfterMilliseconds) return;
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < EventsEveryMilliseconds) return;
  if (!strip_ && screen_ && started_.elapsed() >= ShowAfterMilliseconds) showStrip();
  InputHold::serveEvents();
  sinceEvents_.start();
}

void LoadProgress::stop() {
  if (stopped()) return;
  waitTurn_.askStop();
  ++stoppedLoads;
  if (strip_) strip_->setEnabled(false);
}

QRect LoadProgress::stripPlace(int height) const {
  QRect place(0, screen_->height() - height, screen_->width(), height);
  if (grid_ && screen_->isAncestorOf(grid_)) {
    const QRect grid(grid_->mapTo(screen_.data(), QPoint(0, 0)), grid_->size());
    place = QRect(grid.left(), grid.bottom() + 1 - height, grid.width(), height);
  }
  // Lifted above every button it would cover, the lowest first.
  for (bool moved = true; moved;) {
    moved = false;
    for (const QAbstractButton* button : screen_->findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(screen_) || button->objectName() == QLatin1String("LoadCancel")) continue;
      const QRect covered(button->mapTo(screen_.data(), QPoint(0, 0)), button->size());
      if (!covered.intersects(place)) continue;
      place.moveBottom(covered.top() - 1);
      moved = place.top() >= 0;
    }
  }
  return place;
}

void LoadProgress::showStrip() {
  auto* strip = new QWidget(screen_);
  strip->setObjectName(QStringLiteral("LoadProgress"));
  auto* line = new QHBoxLayout(strip);
  line->setContentsMargins(0, 0, 0, 0);
  auto* bar = new ProgBar(strip);
  bar->setRange(0, 0);  // busy: how much is left is not known
  auto* cancel = new CmdButton(QStringLiteral("Cancel"), strip);
  cancel->setObjectName(QStringLiteral("LoadCancel"));
  cancel->setFocusPolicy(Qt::NoFocus);
  QObject::connect(cancel, &CmdButton::ButtonClick, cancel, [this] { stop(); });
  line->addWidget(bar, 1);
  line->addWidget(cancel);
  strip->setGeometry(stripPlace(cancel->sizeHint().height()));
  strip->setEnabled(!stopped());
  strip->show();
  strip->raise();
  hold_.letThrough(cancel);
  strip_ = strip;
}

}  // namespace vorn
