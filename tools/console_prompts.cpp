/*
 * Answers prompts without waiting for anyone: the text is printed, then the caller gets the safe
 * choice among the request's buttons, a cancelled input or an empty folder path. install() must
 * run before the first prompt that should be answered this way.
 */
#include "console_prompts.h"

#include <cstdio>

namespace devtools {

namespace {

void show(const QString& title, const QString& text) {
  std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
}

}  // namespace

int ConsolePrompts::message(const basekit::MessageRequest& request) {
  show(request.title, request.text);
  return basekit::safeAnswer(request.buttons());
}

int ConsolePrompts::box(const basekit::BoxRequest& request) {
  show(request.title, request.text);
  return basekit::safeAnswer(request.buttons);
}

QString ConsolePrompts::inputText(const basekit::InputRequest& request, bool* cancelled) {
  show(request.title, request.prompt);
  // Lets the caller tell this from an empty text that was entered; the pointer may be null.
  if (cancelled) *cancelled = true;
  return {};
}

QString ConsolePrompts::browseFolder(QWidget*, const QString& title) {
  show(title, QStringLiteral("(no folder chosen)"));
  return {};
}

void ConsolePrompts::install() { basekit::PromptService::install(std::make_unique<ConsolePrompts>()); }

}  // namespace devtools
