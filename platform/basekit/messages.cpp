// clsUtility's message boxes: all through the prompt service.
#include <algorithm>
#include "app_name.h"
#include "clsUtility.h"
#include "message_service.h"

namespace {
// Wording for an empty prompt. Kinds without a case here, KindYesNo among them, give an empty
// text.
QString defaultPrompt(int kind) {
  switch (kind) {
    case basekit::KindPrintQuestion: return QStringLiteral("Do you want to print..?");
    case basekit::KindCloseQuestion: return QStringLiteral("Do you want to close..?");
    case basekit::KindSaveQuestion: return QStringLiteral("Do you want to save..?");
  }
  return {};
}

// Maps a number outside the enum, such as 3, to KindInformation, so that box gets a plain OK
// button and no question default.
int knownKind(int kind) {
  switch (kind) {
    case basekit::KindInformation:
    case basekit::KindPrintQuestion:
    case basekit::KindYesNo:
    case basekit::KindCloseQuestion:
    case basekit::KindSaveQuestion:
    case basekit::KindWarning:
    case basekit::KindError: return kind;
  }
  return basekit::KindInformation;
}

QString titleOrAppName(const QString& title) {
  return title.isEmpty() ? basekit::appName() : title;
}
}  // namespace

// True for Yes and for OK alike, so a plain box that was confirmed also returns true. The exact
// code goes to answer, which may be null.
bool clsUtility::ShowMessage(const QString& prompt, int kind, bool flag, const QString& title,
                             int* answer) {
  basekit::MessageRequest request;
  request.kind = knownKind(kind);
  // Uses the checked kind, not the argument, so the default wording belongs to the box that is
  // shown.
  request.text = prompt.isEmpty() ? defaultPrompt(request.kind) : prompt;
  request.title = titleOrAppName(title);
  request.flag = flag;
  const int result = basekit::PromptService::current().message(request);
  if (answer) *answer = result;
  return result == basekit::AnswerYes || result == basekit::AnswerOk;
}

void clsUtility::ShowInfoLines(const QString& label1, const QString& sep1, const QString& value1,
                               const QString& label2, const QString& sep2, const QString& value2,
                               const QString& label3, const QString& sep3, const QString& value3,
                               const QString& title, int* answer) {
  // The longest label sets the column, so padding never cuts one: with "Name", "Amount" and "No"
  // the width is 6, and "No" gets four blanks before the separator. The padding counts characters,
  // not drawn width. An empty label still takes its place, and three lines are built whatever is
  // passed.
  const int width = std::max({label1.size(), label2.size(), label3.size()});
  auto line = [width](const QString& label, const QString& sep, const QString& value) {
    return label.leftJustified(width) + QLatin1Char(' ') + sep + QLatin1Char(' ') + value;
  };
  basekit::MessageRequest request;
  request.kind = basekit::KindInformation;
  request.text = line(label1, sep1, value1) + QLatin1Char('\n') + line(label2, sep2, value2) +
                 QLatin1Char('\n') + line(label3, sep3, value3);
  request.title = titleOrAppName(title);
  const int result = basekit::PromptService::current().message(request);
  if (answer) *answer = result;
}

QString clsUtility::BrowseFolder(QWidget* owner, const QString& title) {
  return basekit::PromptService::current().browseFolder(owner, title);
}
