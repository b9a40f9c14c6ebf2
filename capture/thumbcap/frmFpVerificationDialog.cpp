/*
 * Filters the stored templates down to prints the opened reader can match, starts listening and
 * blocks in exec() until the dialog is closed. Each touch reaches OnComplete, which overwrites
 * result_ and recolours the indicator, and Verify returns what is in result_ at the end. Templates
 * are unsealed before the reader is opened, because with no print left there is no reason to open
 * it.
 */
#include "frmFpVerificationDialog.h"
#include <QLabel>
#include <QPointer>
#include "color_value.h"
#include "template_envelope.h"

namespace {

QPointer<frmFpVerificationDialog> running;

const QString Label1Text =
    QStringLiteral("To verify your identity, touch fingerprint reader with any enrolled finger.");

thumbcap::DialogLook verificationLook() {
  thumbcap::DialogLook look;
  look.title = QStringLiteral("Verify the Identity");
  look.size = {4920, 2085};
  look.backColor = basekit::colorFromValue(0x00808080u);
  look.textColor = Qt::white;
  look.outline = {0, 0, 4920, 2085};
  look.closeButton = {3360, 1560, 1455, 375};
  look.statusLine = {240, 1170, 3000, 795};
  return look;
}

void paintIndicator(QLabel* indicator, const QColor& colour) {
  // Setting a style sheet replaces the previous one, so the border has to be given again with each
  // colour.
  indicator->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid white;").arg(colour.name()));
}

}  // namespace

frmFpVerificationDialog* frmFpVerificationDialog::current() { return running.data(); }

frmFpVerificationDialog::frmFpVerificationDialog(QWidget* parent) : ReaderDialog(parent, verificationLook()) {
  setObjectName(QStringLiteral("frmFpVerificationDialog"));
  running = this;
  label1_ = new QLabel(Label1Text, this);
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  placeTwips(label1_, {240, 360, 3375, 735});
  // The place of the reader's verification control.
  indicator_ = new QLabel(this);
  placeTwips(indicator_, {3960, 360, 735, 735});
  paintIndicator(indicator_, Qt::darkGray);

  connect(&reader_, &thumbcap::FingerprintReader::touched, this, &frmFpVerificationDialog::OnComplete);
  connect(&reader_, &thumbcap::FingerprintReader::retry, this, [this](const QString& text) { showStatus(text); });
  // result_ is left alone: a failure after a matching touch does not take the match back.
  connect(&reader_, &thumbcap::FingerprintReader::failed, this, [this](const QString& text) { showStatus(text); });
}

frmFpVerificationDialog::~frmFpVerificationDialog() = default;

bool frmFpVerificationDialog::Verify(const std::shared_ptr<clsTemplates>& Templates, const QString& strFingerIndex) {
  // A dialog used again must not answer with its previous result; closing without a touch then
  // counts as no match.
  result_ = false;
  // A template that cannot be unsealed or decoded drops out and the others keep their order, which
  // matters to a device that compares with the first print only. Null Templates gives an empty
  // list.
  QByteArrayList prints;
  if (Templates)
    for (const auto& item : *Templates)
      if (const std::optional<QByteArray> print = thumbcap::openTemplate(item->Template());
          print && thumbcap::decodesAsPrint(*print))
        prints.append(*print);
  // Nothing could match: no touch is asked for.
  if (prints.isEmpty()) return false;
  if (!openReader()) return false;
  // Built from the constant, not from the label's present text, so a second call does not append a
  // second index.
  label1_->setText(Label1Text + QStringLiteral(" (") + strFingerIndex + QStringLiteral(")"));
  const QByteArrayList gallery = reader_.usable(prints);
  // The dialog is shown even so, to let the user read the reason; it then closes with false.
  if (gallery.isEmpty())
    showStatus(QStringLiteral("No enrolled fingerprint is of this reader."));
  else
    reader_.listen(gallery);
  exec();
  return result_;
}

void frmFpVerificationDialog::OnComplete(bool matched) {
  // A match followed by a touch that fails to match ends as false.
  result_ = matched;
  showStatus(QString());
  paintIndicator(indicator_, matched ? QColor(Qt::green) : QColor(Qt::red));
}

// Accepted says only that the dialog was closed; Verify ignores the code from exec() and answers
// with result_.
void frmFpVerificationDialog::Close_Click() { done(QDialog::Accepted); }
