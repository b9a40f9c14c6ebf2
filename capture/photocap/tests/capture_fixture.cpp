/*
 * Gives each test a scratch home, keys that reach the focused window and a log of box icons. SetUp
 * points ZAVCOL_HOME at the scratch directory and TearDown puts back what was there. The log wraps
 * the installed prompt service, so it has to be built after the scripted prompts and destroyed
 * before them, which the order of the fixture's members ensures.
 */
#include "capture_fixture.h"
#include <QApplication>
#include <QSettings>
#include <QTest>
#include "clsSettings.h"

namespace phototest {

class BoxIconLog::Forwarder : public basekit::PromptService {
public:
  // Keeps a reference to the log's vector, so it must not outlive the log.
  Forwarder(std::unique_ptr<basekit::PromptService> behind, std::vector<basekit::BoxIcon>& icons)
      : behind_(std::move(behind)), icons_(icons) {}
  std::unique_ptr<basekit::PromptService> takeBehind() { return std::move(behind_); }

  int message(const basekit::MessageRequest& request) override {
    return behind_->message(request);
  }
  int box(const basekit::BoxRequest& request) override {
    icons_.push_back(request.icon);
    return behind_->box(request);
  }
  QString inputText(const basekit::InputRequest& request, bool* cancelled) override {
    return behind_->inputText(request, cancelled);
  }
  QString browseFolder(QWidget* owner, const QString& title) override {
    return behind_->browseFolder(owner, title);
  }

private:
  std::unique_ptr<basekit::PromptService> behind_;
  std::vector<basekit::BoxIcon>& icons_;
};

BoxIconLog::BoxIconLog() {
  // Installing null hands back the current service with its ownership, which the forwarder then
  // takes over.
  std::unique_ptr<basekit::PromptService> behind = basekit::PromptService::install(nullptr);
  basekit::PromptService::install(std::make_unique<Forwarder>(std::move(behind), icons_));
}

BoxIconLog::~BoxIconLog() {
  std::unique_ptr<basekit::PromptService> front = basekit::PromptService::install(nullptr);
  // The cast holds only while the forwarder is still the installed service, so one installed later
  // must be removed first.
  basekit::PromptService::install(static_cast<Forwarder&>(*front).takeBehind());
}

void PhotocapTest::SetUp() {
  ASSERT_TRUE(home_.isValid());
  // Kept apart from the value so that TearDown can tell an unset variable from an empty one.
  hadHome_ = qEnvironmentVariableIsSet("ZAVCOL_HOME");
  previousHome_ = qgetenv("ZAVCOL_HOME");
  qputenv("ZAVCOL_HOME", home_.path().toLocal8Bit());
}

void PhotocapTest::TearDown() {
  if (hadHome_)
    qputenv("ZAVCOL_HOME", previousHome_);
  else
    qunsetenv("ZAVCOL_HOME");
}

void PhotocapTest::saveSetting(const QString& section, const QString& key, const QString& value) {
  ASSERT_TRUE(clsSettings::SaveValue(QStringLiteral("Photocap"), section, key, value));
}

QString PhotocapTest::setting(const QString& section, const QString& key) {
  return clsSettings::GetValue(QStringLiteral("Photocap"), section, key);
}

void PhotocapTest::clearSettings() const {
  // The temporary writes the emptied file when it is destroyed at the end of this statement.
  QSettings(home_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat).clear();
}

QString PhotocapTest::tempFile() const { return home_.filePath(QStringLiteral("temp.bmp")); }

void PhotocapTest::type(int key, Qt::KeyboardModifiers modifiers) {
  // Keys go to the window on top once it has taken the focus, which comes a moment after it
  // shows. The offscreen platform has no window manager to give the focus back to the window
  // under a dialog that closed, so that is done here as a desktop would.
  QWidget* top = QApplication::activeModalWidget();
  const auto topIsActive = [top] {
    return top ? QApplication::activeWindow() == top : QApplication::activeWindow() != nullptr;
  };
  if (!QTest::qWaitFor(topIsActive, 200) && top) top->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor(topIsActive, 2000)) << "no window takes the key";
  QWidget* target = QApplication::focusWidget();
  // A window without a focused child gets the key itself.
  if (!target) target = QApplication::activeWindow();
  QTest::keyClick(target, Qt::Key(key), modifiers);
}

}  // namespace phototest
