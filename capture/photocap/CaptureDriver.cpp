/*
 * Holds one program-wide factory: makeCaptureDriver calls it when it is set and otherwise builds
 * the Qt Multimedia driver, so replacing it affects only drivers made afterwards.
 */
#include "CaptureDriver.h"
#include "QtCameraDriver.h"

namespace photocap {
namespace {
CaptureDriverFactory& installedFactory() {
  static CaptureDriverFactory factory;
  return factory;
}
}  // namespace

void setCaptureDriverFactory(CaptureDriverFactory factory) {
  installedFactory() = std::move(factory);
}

std::unique_ptr<CaptureDriver> makeCaptureDriver() {
  if (installedFactory()) return installedFactory()();
  return std::make_unique<QtCameraDriver>();
}

}  // namespace photocap
