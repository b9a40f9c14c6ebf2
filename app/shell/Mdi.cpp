#include "Mdi.h"
#include "data_folder.h"
#include <QDateTime>
#include <QGuiApplication>
#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStatusBar>
#include <QTimer>
#include <stdexcept>
#include "CmdButton.h"
#include "Men.h"
#include "access_keys.h"
#include "MdiMen.h"
#include "clsDbServer.h"
#include "clsMenu.h"
#include "clsUtility.h"
#include "company_versions.h"
#include "globals.h"
#include "notice_line.h"
#include "helpers.h"
#include "product.h"
#include "screen_window.h"
#include "program_folder.h"
#include "title_strip.h"
#include "key_router.h"
#include "unsaved_work.h"

namespace {
QPointer<Mdi> mainWindow;
// Long enough to read after the typing stops.
constexpr int NoticeMilliseconds = 8000;
}  // namespace

Mdi& Mdi::instance() {
  if (!mainWindow) {
    mainWindow = new Mdi();
    mainWindow->load();
  }
  return *mainWindow;
}

bool Mdi::exists() { return !mainWindow.isNull(); }

QString Mdi::captionLine() {
  return QStringLiteral("(") + product::name() + QStringLiteral(" ") + company::versionText() + QStringLiteral(")");
}

namespace {
// The program's own icon, drawn: without one every window and child window showed Qt's.
QIcon programIcon() {
  QPixmap picture(32, 32);
  picture.fill(QColor(0x1F, 0x3A, 0x93));
  QPainter paint(&picture);
  paint.setPen(Qt::white);
  QFont letter = paint.font();
  letter.setBold(true);
  letter.setPixelSize(24);
  paint.setFont(letter);
  paint.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Z"));
  return QIcon(picture);
}
}  // namespace

Mdi::Mdi() : workspace_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("Mdi"));
  setWindowTitle(product::name());
  QApplication::setWindowIcon(programIcon());
  setCentralWidget(workspace_);
  basekit::setScreenWorkspace(workspace_, &MdiMen::sendToBack);
  // The kit's key routing from the start (the menu window holds none of its controls): an access
  // key reaches the menu bar from any screen without one, and when a box or dialog closes the
  // window below takes the keys again, window manager or not.
  vorn::installKeyRouter();
  // Esc and the window's close button ask before a screen holding unsaved work closes.
  basekit::setUnsavedWorkTest(&vorn::holdsUnsavedWork);
  workspace_->setBackground(palette().brush(QPalette::Dark));
  // A screen taller or wider than the workspace is scrolled to, never cut off; a screen that
  // fills the workspace leaves the next one at its own size.
  workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  workspace_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  for (int i = 0; i < 4; ++i) {
    panels_[i] = new QLabel(this);
    statusBar()->addWidget(panels_[i], i < 2 ? 1 : 0);
  }
  // Until a branch is chosen the first panel names the program.
  panels_[0]->setText(product::name());
  showNoticesOnStatusLine();
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("Hint"));
  statusBar()->addWidget(hint_, 3);
  menuKeysHint_ = new QLabel(this);
  menuKeysHint_->setObjectName(QStringLiteral("MenuKeysHint"));
  statusBar()->addWidget(menuKeysHint_, 2);
  connect(workspace_, &QMdiArea::subWindowActivated, this, [this] {
    sayWhichMenuLettersTheScreenHolds();
    giveKeysAHome();
  });
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, &Mdi::tick);
  clock->start(1000);
  tick();
  // Maximised on the screen it opens on; without a window manager to maximise it, it still
  // covers the available screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  setWindowState(Qt::WindowMaximized);
}

void Mdi::showNoticesOnStatusLine() {
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("Notice"));
  notice_->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold;"));
  statusBar()->addWidget(notice_, 2);
  noticeEnd_ = new QTimer(this);
  noticeEnd_->setSingleShot(true);
  noticeEnd_->setInterval(NoticeMilliseconds);
  connect(noticeEnd_, &QTimer::timeout, notice_, &QLabel::clear);
  basekit::setNoticeLine([notice = QPointer<QLabel>(notice_), end = QPointer<QTimer>(noticeEnd_)](const QString& text) {
    if (!notice || !end) return;
    notice->setText(text);
    end->start();
  });
}

QString Mdi::noticeText() const { return notice_->text(); }

QString Mdi::hintText() const { return hint_->text(); }

QString Mdi::menuKeysHint() const { return menuKeysHint_->text(); }

bool Mdi::event(QEvent* event) {
  // A status tip goes to the hint beside the panels: the status bar's own message would hide
  // the branch, user, date and the standing notice while it shows.
  if (event->type() == QEvent::StatusTip) {
    hint_->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  if (event->type() == QEvent::WindowActivate) giveKeysAHome();
  return QMainWindow::event(event);
}

void Mdi::giveKeysAHome() {
  // After the events of the close or activation: the workspace and Qt may give the focus first.
  if (homeAsked_) return;
  homeAsked_ = true;
  QTimer::singleShot(0, this, [this] {
    homeAsked_ = false;
    if (!isActiveWindow() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && focus->window() == this && focus != this) return;
    QMdiSubWindow* front = workspace_->activeSubWindow();
    if (!front || !front->isVisible()) {
      front = nullptr;
      const QList<QMdiSubWindow*> stacked = workspace_->subWindowList(QMdiArea::StackingOrder);
      for (auto it = stacked.crbegin(); it != stacked.crend() && !front; ++it)
        if ((*it)->isVisible() && (*it)->widget() && (*it)->widget() != &MdiMen::instance()) front = *it;
    }
    if (!front) {
      MdiMen::instance().setFocus(Qt::OtherFocusReason);
      return;
    }
    if (workspace_->activeSubWindow() != front) workspace_->setActiveSubWindow(front);
    if (QApplication::focusWidget() && QApplication::focusWidget() != this) return;
    QWidget* screen = front->widget();
    if (QWidget* box = screen->focusWidget(); box && box->isVisible() && box->isEnabled()) {
      box->setFocus(Qt::ActiveWindowFocusReason);
      return;
    }
    for (QWidget* next = screen->nextInFocusChain(); next && next != screen; next = next->nextInFocusChain())
      // A box, never a button: a save button acts when the focus reaches it.
      if (screen->isAncestorOf(next) && next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus) &&
          !qobject_cast<QAbstractButton*>(next)) {
        next->setFocus(Qt::TabFocusReason);
        return;
      }
    MdiMen::instance().setFocus(Qt::OtherFocusReason);
  });
}

void Mdi::sayWhichMenuLettersTheScreenHolds() {
  QMdiSubWindow* front = workspace_->activeSubWindow();
  QWidget* screen = front ? front->widget() : nullptr;
  QStringList held;
  if (screen && screen != &MdiMen::instance())
    for (const QChar letter : MdiMen::instance().Men().topMenuLetters())
      if (!vorn::accessKeyHolders(*screen, letter).isEmpty()) held << QStringLiteral("Alt+") + letter;
  menuKeysHint_->setText(held.isEmpty() ? QString()
                                        : held.join(QStringLiteral(", ")) +
                                              (held.size() == 1 ? QStringLiteral(" is this screen's") : QStringLiteral(" are this screen's")) +
                                              QStringLiteral(": F10 or Alt alone opens the menus"));
}

void takeProgramDataFolder() {
  gDataPath = basekit::programFolder() + QStringLiteral("/Data/");
  clsUtility::MakeFolder(gDataPath);
}

void Mdi::load() {
  try {
    setWindowTitle(product::name());
    titleStrip_ = clsUtility::PaintMdiBackground(this, QStringLiteral("Collection Management System"),
                                                 captionLine(), 0xFF0000, 0xFF);
    // Only the title strip answers a click; the status bar strip under it does not.
    if (titleStrip_)
      connect(titleStrip_, &basekit::TitleStrip::clicked, this, [this] { clsUtility::MdiPictureClick(this); });
    gMenu->AddMenu(MdiMen::instance().Men());
    takeProgramDataFolder();
    clsDbServer::shared().SetAppName(product::name());
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QStringLiteral("Mdi"), QStringLiteral("MDIForm_Load"),
             true);
  }
}

void Mdi::tick() {
  const QDateTime now = QDateTime::currentDateTime();
  panels_[2]->setText(now.date().toString(QStringLiteral("dd/MM/yyyy")));
  panels_[3]->setText(now.time().toString(QStringLiteral("hh:mm")));
}

void Mdi::MDICaption(const QString& name) {
  if (titleStrip_) titleStrip_->setCompanyName(name);
}

void Mdi::MDIDate(const QString& text) {
  if (titleStrip_) titleStrip_->setPeriodText(text);
}

void Mdi::setPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= 4) panels_[panel - 1]->setText(text);
}

QString Mdi::panelText(int panel) const {
  return panel >= 1 && panel <= 4 ? panels_[panel - 1]->text() : QString();
}
