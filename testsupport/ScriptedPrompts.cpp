/*
 * Plays the user for code that asks through basekit::PromptService. The expect methods append to a
 * queue, and an incoming prompt goes through take, which looks at the front entry alone. The
 * outcome is logged in shown_, and in unexpected_ too when neither the queue nor a default answer
 * covers it. ScopedPrompts swaps such a script in for one scope and reports from its destructor,
 * while installFailFastPrompts keeps a single script for the whole program and has a gtest
 * listener check and reset it around the tests.
 */
#include "ScriptedPrompts.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include "desk_display.h"

namespace testsupport {
namespace {

// These words begin the lines of pending() and unexpected(), and so show up in test failures.
QString kindName(PromptKind kind) {
  switch (kind) {
    case PromptKind::Any: return QStringLiteral("any");
    case PromptKind::Message: return QStringLiteral("message");
    case PromptKind::Box: return QStringLiteral("box");
    case PromptKind::Input: return QStringLiteral("input");
    case PromptKind::Folder: return QStringLiteral("folder");
    case PromptKind::File: return QStringLiteral("file");
  }
  return {};
}

QString describe(PromptKind kind, const QString& text) {
  return kindName(kind) + QStringLiteral(": ") + text;
}

// A window standing for the box while a prompt is answered: it takes the activation from the
// window below, as a real box does, and hides as the answer returns. Who gives the activation
// back then is the program's affair on a bare display and the window manager's on a desk.
class BoxStandIn {
public:
  BoxStandIn(bool shown, const QString& text) {
    QWidget* over = QApplication::activeWindow();
    // Without an active window there is no activation to take, so window_ stays null and the
    // destructor does nothing.
    if (!shown || !over) return;
    window_ = new QWidget(over, Qt::Dialog);
    window_->setWindowTitle(text.left(60));
    window_->resize(320, 90);
    window_->show();
    window_->activateWindow();
    // A window manager grants the activation later, through events, so wait for it. A timeout is
    // ignored and the prompt is answered all the same.
    if (onDesk()) (void)QTest::qWaitForWindowActive(window_);
  }
  ~BoxStandIn() {
    if (!window_) return;
    window_->hide();
    // The window is already hidden; the object itself waits for the event loop to delete it.
    window_->deleteLater();
  }
  BoxStandIn(const BoxStandIn&) = delete;
  BoxStandIn& operator=(const BoxStandIn&) = delete;

private:
  QPointer<QWidget> window_;
};

}  // namespace

ScriptedPrompts& ScriptedPrompts::expect(PromptKind kind, const QString& textPart, int answer) {
  // The values follow the field order of Expected: kind, textPart, answer, text, cancel,
  // afterAnswer.
  queue_.push_back({kind, textPart, answer, {}, false, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::expectInput(const QString& textPart, const QString& typed) {
  queue_.push_back({PromptKind::Input, textPart, basekit::AnswerOk, typed, false, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::expectInputCancelled(const QString& textPart) {
  // inputText goes by the cancel flag, not by the answer code.
  queue_.push_back({PromptKind::Input, textPart, basekit::AnswerCancel, {}, true, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::expectFolder(const QString& folder) {
  // The null textPart matches any title, and answerPath hands out the text field without reading
  // the answer code.
  queue_.push_back({PromptKind::Folder, {}, basekit::AnswerOk, folder, false, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::expectFile(const QString& path) {
  queue_.push_back({PromptKind::File, {}, basekit::AnswerOk, path, false, {}});
  return *this;
}

ScriptedPrompts& ScriptedPrompts::thenDo(std::function<void()> action) {
  // The action belongs to the entry queued last, so call this right after an expect method. On an
  // empty queue the action is dropped, and a second call replaces the first.
  if (!queue_.empty()) queue_.back().afterAnswer = std::move(action);
  return *this;
}

bool ScriptedPrompts::wasShown(const QString& textPart) const {
  for (const ShownPrompt& prompt : shown_)
    if (prompt.text.contains(textPart)) return true;
  return false;
}

QStringList ScriptedPrompts::pending() const {
  QStringList lines;
  for (const Expected& expected : queue_) lines << describe(expected.kind, expected.textPart);
  return lines;
}

void ScriptedPrompts::reset() {
  queue_.clear();
  shown_.clear();
  unexpected_.clear();
  // The default answer goes too, so that one test's answerUnscriptedWith cannot hide unexpected
  // prompts in the next.
  defaultAnswer_.reset();
}

// Matches against the front entry and never searches further. With Message "Save" queued before
// Box "Delete", a box "Delete it?" that comes first gets nullopt and both entries stay queued.
std::optional<ScriptedPrompts::Expected> ScriptedPrompts::take(PromptKind kind,
                                                               const QString& text) {
  if (queue_.empty()) return std::nullopt;
  const Expected& next = queue_.front();
  if (next.kind != PromptKind::Any && next.kind != kind) return std::nullopt;
  if (!text.contains(next.textPart)) return std::nullopt;
  // Copied before the pop, because next refers to the element that pop_front destroys.
  Expected taken = next;
  queue_.pop_front();
  return taken;
}

void ScriptedPrompts::recordUnexpected(ShownPrompt prompt) {
  // The line must be built first, as the move below takes the prompt's strings away.
  unexpected_ << describe(prompt.kind, prompt.text);
  shown_.push_back(std::move(prompt));
}

int ScriptedPrompts::answerButtons(PromptKind kind, const QString& text, const QString& title,
                                   bool flag, basekit::Buttons buttons) {
  ShownPrompt prompt{kind, text, title, flag, basekit::answerNames(buttons), {}, false};
  const BoxStandIn standIn(takesActivation_, text);
  // Stays the answer unless the script or the default replaces it. The script is asked first, and
  // a default counts as scripted, which keeps the prompt out of unexpected_.
  int answer = basekit::safeAnswer(buttons);
  std::function<void()> afterAnswer;
  if (const auto expected = take(kind, text)) {
    answer = expected->answer;
    prompt.scripted = true;
    afterAnswer = expected->afterAnswer;
  } else if (defaultAnswer_) {
    answer = *defaultAnswer_;
    prompt.scripted = true;
  }
  prompt.answer = basekit::answerName(answer);
  if (prompt.scripted)
    shown_.push_back(std::move(prompt));
  else
    recordUnexpected(std::move(prompt));
  // Runs after the entry has left the queue and the prompt is logged, so the action may itself
  // raise prompts or queue new ones. Prompts it raises are logged after this one.
  if (afterAnswer) afterAnswer();
  return answer;
}

int ScriptedPrompts::message(const basekit::MessageRequest& request) {
  return answerButtons(PromptKind::Message, request.text, request.title, request.flag,
                       request.buttons());
}

int ScriptedPrompts::box(const basekit::BoxRequest& request) {
  return answerButtons(PromptKind::Box, request.text, request.title, true, request.buttons);
}

QString ScriptedPrompts::inputText(const basekit::InputRequest& request, bool* cancelled) {
  ShownPrompt prompt{PromptKind::Input, request.prompt, request.title, true, {}, {}, false};
  const auto expected = take(PromptKind::Input, request.prompt);
  // A prompt without a script entry counts as cancelled, even when a default answer is set.
  const bool cancel = !expected || expected->cancel;
  const QString typed = cancel ? QString() : expected->text;
  // The pointer may be null. The flag is what tells a cancelled input from an empty text that was
  // confirmed.
  if (cancelled) *cancelled = cancel;
  prompt.answer = typed;
  // A default answer supplies no text here; it merely keeps the prompt out of unexpected_.
  prompt.scripted = expected.has_value() || defaultAnswer_.has_value();
  if (prompt.scripted)
    shown_.push_back(std::move(prompt));
  else
    recordUnexpected(std::move(prompt));
  return typed;
}

QString ScriptedPrompts::answerPath(PromptKind kind, const QString& title) {
  // The title is both logged and matched as the text, so a textPart for a folder or file prompt is
  // compared with the title.
  ShownPrompt prompt{kind, title, title, true, {}, {}, false};
  const auto expected = take(kind, title);
  const QString path = expected ? expected->text : QString();
  prompt.answer = path;
  prompt.scripted = expected.has_value() || defaultAnswer_.has_value();
  if (prompt.scripted)
    shown_.push_back(std::move(prompt));
  else
    recordUnexpected(std::move(prompt));
  return path;
}

QString ScriptedPrompts::browseFolder(QWidget*, const QString& title) {
  return answerPath(PromptKind::Folder, title);
}

QString ScriptedPrompts::openFile(const basekit::FileOpenRequest& request) {
  return answerPath(PromptKind::File, request.title);
}

ScopedPrompts::ScopedPrompts() {
  auto prompts = std::make_unique<ScriptedPrompts>();
  // Taken before ownership moves into the service; the pointer is good while this script stays
  // installed.
  prompts_ = prompts.get();
  previous_ = basekit::PromptService::install(std::move(prompts));
}

ScopedPrompts::~ScopedPrompts() {
  for (const QString& line : prompts_->unexpected())
    ADD_FAILURE() << "Unscripted prompt: " << line.toStdString();
  for (const QString& line : prompts_->pending())
    ADD_FAILURE() << "Scripted prompt never shown: " << line.toStdString();
  // Must come last: the script just replaced is handed back and destroyed here, and the loops
  // above still read it through prompts_.
  basekit::PromptService::install(std::move(previous_));
}

namespace {

// Fails the test that showed a prompt nobody scripted, then clears the log for the next test.
class FailFastPromptCheck : public ::testing::EmptyTestEventListener {
public:
  explicit FailFastPromptCheck(ScriptedPrompts* prompts) : prompts_(prompts) {}
  void OnTestStart(const ::testing::TestInfo&) override { prompts_->reset(); }
  // Entries still pending are dropped without a failure, unlike in ScopedPrompts. gtest calls
  // listeners in reverse order for end events, so a failure added here is counted before the
  // default printer reports the test's result.
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const QString& line : prompts_->unexpected())
      ADD_FAILURE() << "Unscripted prompt: " << line.toStdString();
    prompts_->reset();
  }

private:
  ScriptedPrompts* prompts_;
};

// Forwards to the one fail-fast script, which lives as long as the program, so a test that
// replaces the service for good cannot leave the check above with a dangling script.
class ForwardingPrompts : public basekit::PromptService {
public:
  explicit ForwardingPrompts(ScriptedPrompts& target) : target_(target) {}
  int message(const basekit::MessageRequest& r) override { return target_.message(r); }
  int box(const basekit::BoxRequest& r) override { return target_.box(r); }
  QString inputText(const basekit::InputRequest& r, bool* cancelled) override {
    return target_.inputText(r, cancelled);
  }
  QString browseFolder(QWidget* owner, const QString& title) override {
    return target_.browseFolder(owner, title);
  }
  QString openFile(const basekit::FileOpenRequest& r) override { return target_.openFile(r); }

private:
  ScriptedPrompts& target_;
};

}  // namespace

// Call once, since each call appends another listener. gtest owns the listener, which only borrows
// the static script.
void installFailFastPrompts() {
  static ScriptedPrompts failFast;
  ::testing::UnitTest::GetInstance()->listeners().Append(new FailFastPromptCheck(&failFast));
  basekit::PromptService::install(std::make_unique<ForwardingPrompts>(failFast));
}

}  // namespace testsupport
