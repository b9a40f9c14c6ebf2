#pragma once
// Fingerprint enrolment and verification, each in a modal dialog over the active window.
#include <memory>
#include <QString>
#include "clsTemplates.h"

class clsFingerPrint {
public:
  // Enrols fingers on the reader. Templates (null = none) comes back never null, changed in
  // place; MaxCount as used (0 means 10); Mask as enrolled. True when a finger is enrolled.
  bool EnrollFingerPrint(std::shared_ptr<clsTemplates>& Templates, int& MaxCount, int& Mask);
  // True when the last touch matched one of the templates; strFingerIndex is shown as the prompt.
  bool VerifyFingerPrint(const std::shared_ptr<clsTemplates>& Templates, const QString& strFingerIndex);
};
