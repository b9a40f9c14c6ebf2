#pragma once
// Prompts of a program run from a terminal: every message goes to standard error and takes
// the safe answer, so a developer program never waits on a box nobody sees.
#include "message_service.h"

namespace devtools {

class ConsolePrompts : public basekit::PromptService {
public:
  int message(const basekit::MessageRequest& request) override;
  int box(const basekit::BoxRequest& request) override;
  QString inputText(const basekit::InputRequest& request, bool* cancelled) override;
  QString browseFolder(QWidget* owner, const QString& title) override;

  static void install();
};

}  // namespace devtools
