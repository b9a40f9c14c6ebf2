/*
 * Builds and runs the single print preview window. A routine takes it from instance(), draws on
 * its surface and then calls Show, which fits the drawing to the paper before the window appears.
 * Once shown, the surface is told to clear itself before the next drawing, so the page stays
 * visible until a new one is begun. Closing deletes the window and empties the shared pointer, and
 * the next instance() builds a fresh one.
 */
#include "frmPrintPreview.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "DrawingSurface.h"
#include "PreviewPane.h"
#include "clsUtility.h"
#include "color_value.h"
#include "function_keys.h"
#include "key_router.h"
#include "print_sink.h"
#include "screen_window.h"
#include "twips_geometry.h"

namespace {

constexpr int WidthTwips = 10035;
constexpr int HeightTwips = 7950;
constexpr int CaptionHeightTwips = 270;
constexpr quint32 DrawingColour = 0x00C00000;
constexpr quint32 WindowColour = 0x80000005;
constexpr quint32 ActiveTitleColour = 0x80000002;
constexpr int KeyEscape = 27;
constexpr int KeyF1 = 112;
constexpr int KeyF12 = 123;

// A QPointer turns null by itself when the window is destroyed in some other way than closeEvent,
// for example with its parent.
QPointer<frmPrintPreview>& shared() {
  static QPointer<frmPrintPreview> window;
  return window;
}

}  // namespace

frmPrintPreview* frmPrintPreview::instance() {
  if (!shared()) {
    // The pointer is stored before Form_Load runs, so a call to instance() during loading finds
    // this window instead of creating a second.
    shared() = new frmPrintPreview();
    shared()->Form_Load();
  }
  return shared();
}

frmPrintPreview::frmPrintPreview()
    : surface_(new basekit::DrawingSurface(this)), pane_(new basekit::PreviewPane(this)),
      caption_(new QLabel(" Print Preview", this)), print_(new QPushButton(QStringLiteral("&Print"), this)),
      close_(new QPushButton(QStringLiteral("&Close"), this)) {
  setObjectName("frmPrintPreview");
  // Its caption strip is hidden; the window still says what it is.
  setWindowTitle(caption_->text().trimmed());
  setAttribute(Qt::WA_DeleteOnClose);
  vorn::setScreenSizeTwips(this, WidthTwips, HeightTwips);

  QFont captionFont("Arial");
  captionFont.setPointSizeF(9);
  captionFont.setBold(true);
  caption_->setFont(captionFont);
  caption_->setAutoFillBackground(true);
  QPalette captionColours = caption_->palette();
  captionColours.setColor(QPalette::Window, basekit::colorFromValue(ActiveTitleColour));
  captionColours.setColor(QPalette::WindowText, Qt::white);
  caption_->setPalette(captionColours);
  caption_->setFixedHeight(vorn::sizeFromTwips(this, 0, CaptionHeightTwips).height());
  caption_->hide();

  surface_->setBackColor(WindowColour);
  surface_->setForeColor(DrawingColour);
  surface_->setFontName("Courier New");
  surface_->setFontSize(8.25);
  surface_->setScaleMode(4);
  pane_->setSurface(surface_);

  print_->setObjectName(QStringLiteral("CmdPrint"));
  close_->setObjectName(QStringLiteral("CmdClose"));
  // The document is fetched at the click, so what prints is the drawing as it stands then.
  connect(print_, &QPushButton::clicked, this, [this] { basekit::printPreviewed(surface_->document()); });
  connect(close_, &QPushButton::clicked, this, [this] { basekit::closeScreen(this); });
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 4, 4, 4);
  buttons->addWidget(pane_->makeZoomButtons(this));
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(close_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(caption_);
  layout->addWidget(pane_);
  layout->addLayout(buttons);
  // Focus given to the window goes to the page.
  setFocusProxy(pane_);

  vorn::setKeyPreview(this, {[this](int& KeyCode, int Shift) { Form_KeyDown(KeyCode, Shift); }, {}});
}

void frmPrintPreview::Form_Load() {
  clsUtility::SetupForm(this, false);
  // The parent is a subwindow only if the form has been placed in the workspace; otherwise the
  // cast gives null and the size set in the constructor stands.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->setWindowFlags(Qt::FramelessWindowHint);
    sub->resize(size());
  }
}

void frmPrintPreview::Show() {
  // Fitting comes first, as showing triggers showEvent, which marks the finished drawing for
  // clearing.
  surface_->fitToPaper();
  basekit::showScreen(this);
  pane_->setFocus();
}

void frmPrintPreview::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode == KeyEscape) {
    KeyCode = 0;
    basekit::closeScreen(this);
  } else if (KeyCode >= KeyF1 && KeyCode <= KeyF12) {
    // The key is copied before KeyCode is zeroed: zero marks it as used, while the handler still
    // needs the original value.
    const int key = KeyCode;
    KeyCode = 0;
    basekit::handleFunctionKey(key, Shift);
  }
}

void frmPrintPreview::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Routines draw first and show afterwards; the next preview's drawing starts a clean page.
  surface_->clearBeforeNextDrawing();
}

void frmPrintPreview::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Deletion on close happens later, from the event loop, so the QPointer would still find the
  // closing window until then. Clearing it now makes the next instance() build a new one. A
  // refused close keeps the window shared.
  if (event->isAccepted() && shared() == this) shared() = nullptr;
}
