// The real prompts: modal Qt dialogs over the active window. The window below gets the keys back
// when one closes through the widget kit's window return (window_return.h), as after any window.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include "message_service.h"

namespace basekit {
namespace {

QMessageBox::StandardButton standardButton(int answer) {
  switch (answer) {
    case AnswerOk: return QMessageBox::Ok;
    case AnswerCancel: return QMessageBox::Cancel;
    case AnswerAbort: return QMessageBox::Abort;
    case AnswerRetry: return QMessageBox::Retry;
    case AnswerIgnore: return QMessageBox::Ignore;
    case AnswerYes: return QMessageBox::Yes;
    case AnswerNo: return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

int answerOf(int standard) {
  switch (standard) {
    case QMessageBox::Ok: return AnswerOk;
    case QMessageBox::Abort: return AnswerAbort;
    case QMessageBox::Retry: return AnswerRetry;
    case QMessageBox::Ignore: return AnswerIgnore;
    case QMessageBox::Yes: return AnswerYes;
    case QMessageBox::No: return AnswerNo;
  }
  return AnswerCancel;
}

QMessageBox::StandardButtons standardButtons(Buttons buttons) {
  QMessageBox::StandardButtons result;
  const QStringList names = answerNames(buttons);
  for (int answer = AnswerOk; answer <= AnswerNo; ++answer)
    if (names.contains(answerName(answer))) result |= standardButton(answer);
  return result;
}

QMessageBox::Icon messageIcon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// An access key answers at once: Qt's pressed look first would leave the box open a moment
// longer, and the keys typed after the answer would land in it.
class AnswerAtOnce : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    static_cast<QAbstractButton*>(watched)->click();
    return true;
  }
};

// Every button answers to Alt and its first letter (Qt gives Abort, Retry and Ignore none).
void giveAccessKeys(QMessageBox& box) {
  auto* atOnce = new AnswerAtOnce(&box);
  for (QAbstractButton* button : box.buttons()) {
    if (!button->text().contains(u'&')) button->setText(u'&' + button->text());
    button->installEventFilter(atOnce);
  }
}

// A window manager cuts a title longer than its window ("Za…ol"): the box is at least as wide as
// its title with the title bar's buttons beside it.
void widenForTitle(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (!label) return;
  const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
  constexpr int titleBarButtons = 160;
  label->setMinimumWidth(qMax(label->minimumWidth(), metrics.horizontalAdvance(box.windowTitle()) + titleBarButtons));
}

int showBox(const QString& text, const QString& title, Buttons buttons, BoxIcon icon,
            int defaultAnswer) {
  QWidget* const over = QApplication::activeWindow();
  // The box the message is about takes the keys again after it.
  const QPointer<QWidget> about = QApplication::focusWidget();
  int answer = AnswerCancel;
  {
    QMessageBox box(messageIcon(icon), title, text, standardButtons(buttons), over);
    giveAccessKeys(box);
    widenForTitle(box);
    if (defaultAnswer) box.setDefaultButton(standardButton(defaultAnswer));
    answer = answerOf(box.exec());
  }
  // Never a button: a save button acts again when the focus reaches it.
  if (about && about->isVisible() && !qobject_cast<QAbstractButton*>(about.data()) && !QApplication::activeModalWidget()) {
    if (QApplication::activeWindow() != about->window()) about->activateWindow();
    about->setFocus(Qt::ActiveWindowFocusReason);
  }
  return answer;
}

class DialogPrompts : public PromptService {
public:
  int message(const MessageRequest& request) override {
    return showBox(request.text, request.title, request.buttons(), request.icon(),
                   request.defaultAnswer());
  }

  int box(const BoxRequest& request) override {
    return showBox(request.text, request.title, request.buttons, request.icon,
                   request.defaultAnswer);
  }

  QString inputText(const InputRequest& request, bool* cancelled) override {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(request.defaultText);
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
      if (request.maxLength > 0) edit->setMaxLength(request.maxLength);
      if (request.upperCase)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
          const int cursor = edit->cursorPosition();
          edit->setText(text.toUpper());
          edit->setCursorPosition(cursor);
        });
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (cancelled) *cancelled = !accepted;
    return accepted ? dialog.textValue() : QString();
  }

  QString browseFolder(QWidget* owner, const QString& title) override {
    return QFileDialog::getExistingDirectory(owner ? owner : QApplication::activeWindow(), title);
  }

  QString openFile(const FileOpenRequest& request) override {
    return QFileDialog::getOpenFileName(request.owner ? request.owner : QApplication::activeWindow(),
                                        request.title, request.folder, request.filters);
  }
};

}  // namespace

std::unique_ptr<PromptService> makeDialogPrompts() { return std::make_unique<DialogPrompts>(); }

}  // namespace basekit
