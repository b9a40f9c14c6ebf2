#pragma once
// Helpers for control tests: a shown, active top-level form and prompts answered from a
// script, so no test waits on a modal box.
#include <memory>
#include <ostream>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "message_service.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* os) { *os << texts.join(" | ").toStdString(); }

namespace vorn::testing {

// Records every message and answers each with its safe answer (OK, No).
class RecordedPrompts : public basekit::PromptService {
public:
  QStringList messages;
  int message(const basekit::MessageRequest& request) override {
    messages << request.text;
    return basekit::safeAnswer(request.buttons());
  }
  int box(const basekit::BoxRequest& request) override {
    messages << request.text;
    return basekit::safeAnswer(request.buttons);
  }
  QString inputText(const basekit::InputRequest&, bool* cancelled) override {
    if (cancelled) *cancelled = true;
    return {};
  }
  QString browseFolder(QWidget*, const QString&) override { return {}; }
};

// Installs RecordedPrompts for the lifetime of the object.
class PromptScript {
public:
  PromptScript() {
    auto prompts = std::make_unique<RecordedPrompts>();
    recorded_ = prompts.get();
    previous_ = basekit::PromptService::install(std::move(prompts));
  }
  ~PromptScript() { basekit::PromptService::install(std::move(previous_)); }
  QStringList& messages() { return recorded_->messages; }

private:
  RecordedPrompts* recorded_;
  std::unique_ptr<basekit::PromptService> previous_;
};

// Each character as a keyboard sends it: the key named by the character's upper case, the
// character as the event's text.
inline void typeCharacters(QWidget* box, const QString& text) {
  for (const char32_t c : text.toUcs4())
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key(QChar::toUpper(c)), QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// Points the settings store at a fresh folder for the lifetime of the object.
class TemporaryHome {
public:
  TemporaryHome() : previous_(qgetenv("ZAVCOL_HOME")) { qputenv("ZAVCOL_HOME", folder_.path().toLocal8Bit()); }
  ~TemporaryHome() {
    if (previous_.isEmpty())
      qunsetenv("ZAVCOL_HOME");
    else
      qputenv("ZAVCOL_HOME", previous_);
  }

private:
  QTemporaryDir folder_;
  QByteArray previous_;
};

// Shows the form and waits until it is the active window.
inline bool showActive(QWidget& form) {
  form.resize(600, 400);
  form.show();
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}

}  // namespace vorn::testing
