/*
 * Puts one record's question through the shared prompt service and turns the button pressed into a
 * RecordAnswer; the wording is built apart from the box.
 */
#include "record_question.h"
#include "message_service.h"

namespace exchange {

RecordAnswer askAboutRecord(const QString& title, const QString& text) {
  basekit::BoxRequest request;
  request.title = title;
  request.text = text;
  request.buttons = basekit::Buttons::AbortRetryIgnore;
  request.icon = basekit::BoxIcon::Warning;
  request.defaultAnswer = basekit::AnswerIgnore;
  const int answer = basekit::PromptService::current().box(request);
  if (answer == basekit::AnswerRetry) return RecordAnswer::Retry;
  if (answer == basekit::AnswerIgnore) return RecordAnswer::Ignore;
  // An answer that is neither Retry nor Ignore counts as Abort, so an unexpected value does not
  // pass the record over.
  return RecordAnswer::Abort;
}

QString recordQuestionText(const QString& check, const QString& record) {
  return check + QStringLiteral("\r\n") + record + QStringLiteral("...!\r\nWhat to do..?");
}

}  // namespace exchange
