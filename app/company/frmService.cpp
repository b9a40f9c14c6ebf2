/*
 * Sends hand-typed SQL to the open company's database and shows in a label whether it was
 * accepted. Start tests the right and the connection at every run, passes the text to
 * service::runStatements and shows the outcome it returns. Any edit of the text clears the label,
 * so a result is not left standing beside statements it does not belong to.
 */
#include "frmService.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include "CmdButton.h"
#include "clsUtility.h"
#include "key_codes.h"
#include "key_router.h"
#include "twips_geometry.h"
#include "service_statement.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/screen_host.h"

namespace {

const QString RightKey = QStringLiteral("mFea_Service");
const QString NoRights = QStringLiteral("You have no 'rights' to do this..");

}  // namespace

frmService::frmService(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmService"));
  setWindowTitle(QStringLiteral("   Service Window"));
  buildUi();
  clsUtility::SetupForm(this, false);
  vorn::setKeyPreview(this, {[this](int& keyCode, int) {
                               // Only Esc is taken, and it closes the window without a question.
                               // The code is set to 0 before closeScreen, so nothing is written
                               // through the reference once the screen has closed.
                               if (keyCode != vorn::KeyCode::Esc) return;
                               keyCode = 0;
                               closeScreen(this);
                             },
                             {}});
  connect(txtQuery_, &QPlainTextEdit::textChanged, this, &frmService::clearResult);
  connect(cmdStart_, &vorn::CmdButton::ButtonClick, this, [this] { Start(); });
}

void frmService::buildUi() {
  auto* layout = new QVBoxLayout(this);
  auto* warning = new QLabel(QStringLiteral("Before starting this operation, we advice you to take the backup of your data"), this);
  warning->setObjectName(QStringLiteral("lbMessage"));
  warning->setStyleSheet(QStringLiteral("color: red;"));
  txtQuery_ = new QPlainTextEdit(this);
  txtQuery_->setObjectName(QStringLiteral("TxtQuery"));
  cmdStart_ = new vorn::CmdButton(QStringLiteral("&Start"), this);
  cmdStart_->setObjectName(QStringLiteral("CmdStart"));
  lbResult_ = new QLabel(this);
  lbResult_->setObjectName(QStringLiteral("lbResult"));
  lbResult_->setAlignment(Qt::AlignCenter);
  // Refusals from the server can be longer than the window is wide.
  lbResult_->setWordWrap(true);
  lbResult_->setStyleSheet(QStringLiteral("color: grey; font-style: italic;"));
  layout->addWidget(warning);
  layout->addWidget(txtQuery_, 1);
  layout->addWidget(cmdStart_, 0, Qt::AlignHCenter);
  layout->addWidget(lbResult_);
  vorn::setScreenSizeTwips(this, 9600, 7200);
}

void frmService::clearResult() { lbResult_->clear(); }

void frmService::Start() {
  const QString text = txtQuery_->toPlainText();
  // Trimming serves this test only; the text goes out with its spaces and line breaks.
  if (text.trimmed().isEmpty()) return;
  // The menu is not the only way here: the right is tested for the user of this moment.
  if (!CheckRights(RightKey) || gCnnStr.isEmpty()) {
    // The same message answers a missing right and the case of no open company, which shows as an
    // empty connection string.
    clsUtility::ShowMessage(NoRights, 1);
    return;
  }
  const service::Outcome outcome = service::runStatements(gCnnStr, text);
  clearResult();
  // A refusal comes back as a value, not an exception; the same error text goes to the label and
  // the log.
  if (!outcome.ok) {
    lbResult_->setText(outcome.error);
    LogError(outcome.error, QStringLiteral("frmService"), QStringLiteral("Start Click"), false);
    return;
  }
  // Only whether the server took the text is told; rows it returned are not shown.
  lbResult_->setText(QStringLiteral("Query executed successfully.."));
}
