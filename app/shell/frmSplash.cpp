/*
 * Builds a frameless, fixed-size window around one centred label and hides it on Esc.
 */
#include "frmSplash.h"
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include "Mdi.h"
#include "product.h"
#include "twips_geometry.h"
#include "screen_fonts.h"

frmSplash::frmSplash() {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setFixedSize(vorn::sizeFromTwips(this, 6495, 3255));
  setStyleSheet(QStringLiteral("background: silver;"));
  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel(product::name() + QStringLiteral("\n") +
                                 QStringLiteral("Collection Management System\n") + Mdi::captionLine(),
                             this);
  picture->setAlignment(Qt::AlignCenter);
  picture->setFont(basekit::screenFont(16, QFont::Bold));
  layout->addWidget(picture);
  setCursor(Qt::WaitCursor);
}

// Esc only hides the window here. Passed on, it would reach QDialog's own handling, which rejects
// the dialog and so finishes it with a result. Other keys take that base path.
void frmSplash::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    hide();
    return;
  }
  QDialog::keyPressEvent(event);
}
