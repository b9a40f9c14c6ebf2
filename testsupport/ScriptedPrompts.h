#pragma once
// Prompts answered from a script, so no test ever waits on a modal box.
//
// Expected prompts are queued with their answers and matched in order by kind and a piece of
// their text. A prompt nobody scripted gets the safe answer (No, Cancel, Abort, empty text,
// no folder) and is recorded as unexpected; the test then fails (ScopedPrompts on
// destruction, the test main's global service at the end of every test). Every prompt shown
// is logged.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <QString>
#include <QStringList>
#include "message_service.h"

namespace testsupport {

enum class PromptKind { Any, Message, Box, Input, Folder, File };

struct ShownPrompt {
  PromptKind kind = PromptKind::Message;
  QString text;
  QString title;
  bool flag = true;      // a message's default-button flag
  QStringList buttons;   // "Yes", "No" ... for messages and boxes
  QString answer;        // the answer given: button name, typed text, folder or file
  bool scripted = false; // answered from the script (or by the default answer)
};

class ScriptedPrompts : public basekit::PromptService {
public:
  // Queues the answer for the next prompt of that kind whose text contains textPart
  // ("" matches any text). Answers are the codes of basekit::Answer.
  ScriptedPrompts& expect(PromptKind kind, const QString& textPart, int answer);
  ScriptedPrompts& expectInput(const QString& textPart, const QString& typed);
  ScriptedPrompts& expectInputCancelled(const QString& textPart);
  ScriptedPrompts& expectFolder(const QString& folder);
  // The next file-open prompt answers with this path ("" = cancelled).
  ScriptedPrompts& expectFile(const QString& path);
  // Runs `action` as the prompt queued last is answered, before its answer returns to the
  // program (what happens in the world while a person reads the box).
  ScriptedPrompts& thenDo(std::function<void()> action);

  // Answers every unscripted message and box with this code instead of failing the test
  // (input, folder and file prompts still get the safe answer, without failing).
  void answerUnscriptedWith(int answer) { defaultAnswer_ = answer; }
  // Every message and box shows a window over the active one while it is answered, which takes
  // the activation as a real box does and hides with the answer; the activation comes back as it
  // would after a real box (the program gives it back on a bare display, the window manager on a
  // desk). A focus moved by code before then moves no focus events.
  void takeActivationLikeABox(bool on) { takesActivation_ = on; }

  const std::vector<ShownPrompt>& shown() const { return shown_; }
  bool wasShown(const QString& textPart) const;
  // Prompts that had no script, as "kind: text" lines.
  const QStringList& unexpected() const { return unexpected_; }
  // Scripted prompts that never came, as "kind: text" lines.
  QStringList pending() const;
  void reset();

  int message(const basekit::MessageRequest& request) override;
  int box(const basekit::BoxRequest& request) override;
  QString inputText(const basekit::InputRequest& request, bool* cancelled) override;
  QString browseFolder(QWidget* owner, const QString& title) override;
  QString openFile(const basekit::FileOpenRequest& request) override;

private:
  struct Expected {
    PromptKind kind;
    QString textPart;
    int answer = 0;
    QString text;  // typed text, folder or file
    bool cancel = false;
    std::function<void()> afterAnswer;
  };

  std::optional<Expected> take(PromptKind kind, const QString& text);
  int answerButtons(PromptKind kind, const QString& text, const QString& title, bool flag,
                    basekit::Buttons buttons);
  void recordUnexpected(ShownPrompt prompt);
  QString answerPath(PromptKind kind, const QString& title);

  std::deque<Expected> queue_;
  std::vector<ShownPrompt> shown_;
  QStringList unexpected_;
  std::optional<int> defaultAnswer_;
  bool takesActivation_ = false;
};

// Installs a fresh ScriptedPrompts for its lifetime and puts the previous service back after.
// On destruction the test fails for every unexpected prompt and every scripted prompt that
// never came.
class ScopedPrompts {
public:
  ScopedPrompts();
  ~ScopedPrompts();
  ScopedPrompts(const ScopedPrompts&) = delete;
  ScopedPrompts& operator=(const ScopedPrompts&) = delete;

  ScriptedPrompts& operator*() { return *prompts_; }
  ScriptedPrompts* operator->() { return prompts_; }

private:
  ScriptedPrompts* prompts_;
  std::unique_ptr<basekit::PromptService> previous_;
};

// The test main's fail-fast service: installed before any test, checked after each one.
void installFailFastPrompts();

}  // namespace testsupport
