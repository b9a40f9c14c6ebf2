/*
 * Maps message kinds and button sets to answers, icons and names, and holds the one prompt service
 * that modal prompts are sent to. A MessageRequest derives its buttons, icon and default answer
 * from its kind through the same question test, so the three agree. The service slot starts empty:
 * current() fills it with the real dialogs when needed, and install() swaps its content and hands
 * the old one to the caller.
 */
#include "message_service.h"

namespace basekit {
namespace {
// A static inside the function is built on first use, so a call during static initialisation still
// finds it ready.
std::unique_ptr<PromptService>& installed() {
  static std::unique_ptr<PromptService> service;
  return service;
}

bool isQuestionKind(int kind) {
  return kind == KindPrintQuestion || kind == KindYesNo || kind == KindCloseQuestion ||
         kind == KindSaveQuestion;
}
}  // namespace

int safeAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return AnswerOk;
    case Buttons::YesNo: return AnswerNo;
    case Buttons::AbortRetryIgnore: return AnswerAbort;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel: return AnswerCancel;
  }
  return AnswerCancel;
}

QString answerName(int answer) {
  switch (answer) {
    case AnswerOk: return QStringLiteral("OK");
    case AnswerCancel: return QStringLiteral("Cancel");
    case AnswerAbort: return QStringLiteral("Abort");
    case AnswerRetry: return QStringLiteral("Retry");
    case AnswerIgnore: return QStringLiteral("Ignore");
    case AnswerYes: return QStringLiteral("Yes");
    case AnswerNo: return QStringLiteral("No");
  }
  return QString::number(answer);
}

QStringList answerNames(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return {QStringLiteral("OK")};
    case Buttons::OkCancel: return {QStringLiteral("OK"), QStringLiteral("Cancel")};
    case Buttons::YesNo: return {QStringLiteral("Yes"), QStringLiteral("No")};
    case Buttons::YesNoCancel:
      return {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
    case Buttons::AbortRetryIgnore:
      return {QStringLiteral("Abort"), QStringLiteral("Retry"), QStringLiteral("Ignore")};
    case Buttons::RetryCancel: return {QStringLiteral("Retry"), QStringLiteral("Cancel")};
  }
  return {};
}

Buttons MessageRequest::buttons() const {
  return isQuestionKind(kind) ? Buttons::YesNo : Buttons::Ok;
}

BoxIcon MessageRequest::icon() const {
  if (isQuestionKind(kind)) return BoxIcon::Question;
  if (kind == KindWarning) return BoxIcon::Warning;
  if (kind == KindError) return BoxIcon::Critical;
  return BoxIcon::Information;
}

// The flag counts on question kinds alone: KindYesNo with flag false gives AnswerNo, KindError
// gives AnswerOk either way.
int MessageRequest::defaultAnswer() const {
  if (!isQuestionKind(kind)) return AnswerOk;
  return flag ? AnswerYes : AnswerNo;
}

QString PromptService::openFile(const FileOpenRequest&) { return {}; }

// The slot keeps ownership, so the reference must not be held across an install().
PromptService& PromptService::current() {
  auto& service = installed();
  if (!service) service = makeDialogPrompts();
  return *service;
}

std::unique_ptr<PromptService> PromptService::install(std::unique_ptr<PromptService> service) {
  // Moving out leaves the slot null; storing null keeps it so, and the next current() makes the
  // dialogs again.
  auto previous = std::move(installed());
  installed() = std::move(service);
  return previous;
}

}  // namespace basekit
