#pragma once
// Capture tests on the simulated camera: settings and "temp.bmp" in a scratch home, every
// prompt scripted, and the icon of each box kept.
#include <memory>
#include <vector>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "ScriptedPrompts.h"
#include "SimulatedCamera.h"

namespace phototest {

// While it lives, a service in front of the scripted prompts keeps the icon of every box.
class BoxIconLog {
public:
  BoxIconLog();
  ~BoxIconLog();
  BoxIconLog(const BoxIconLog&) = delete;
  BoxIconLog& operator=(const BoxIconLog&) = delete;
  const std::vector<basekit::BoxIcon>& icons() const { return icons_; }

private:
  class Forwarder;
  std::vector<basekit::BoxIcon> icons_;
};

// Settings and "temp.bmp" in a scratch home, every prompt scripted.
class PhotocapTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  static void saveSetting(const QString& section, const QString& key, const QString& value);
  static QString setting(const QString& section, const QString& key);
  void clearSettings() const;
  QString tempFile() const;

  // Sends a key to whatever has the focus, as a person types it.
  static void type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  QTemporaryDir home_;
  testsupport::ScopedPrompts prompts;
  BoxIconLog boxIcons;

private:
  QByteArray previousHome_;
  bool hadHome_ = false;
};

// The same on the simulated camera.
class CaptureTest : public PhotocapTest {
protected:
  photocap::SimulatedCamera camera;
};

}  // namespace phototest
