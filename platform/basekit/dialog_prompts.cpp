// The real prompts: modal Qt dialogs over the active window. The window below gets the keys back
// when one closes through the widget kit's window return (window_return.h), as after any window.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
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

// Every button answers to Alt and its first letter (Qt gives Abort, Retry and Ignore none).
void giveAccessKeys(QMessageBox& box) {
  for (QAbstractButton* button : box.buttons())
    if (!button->text().contains(u'&')) button->setText(u'&' + button->text());
}

int showBox(const QString& text, const QString& title, Buttons buttons, BoxIcon icon,
            int defaultAnswer) {
  QWidget* const over = QApplication::activeWindow();
  int answer = AnswerCancel;
  {
    QMessageBox box(messageIcon(icon), title, text, standardButtons(buttons), over);
    giveAccessKeys(box);
    if (defaultAnswer) box.setDefaultButton(standardButton(defaultAnswer));
    answer = answerOf(box.exec());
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
