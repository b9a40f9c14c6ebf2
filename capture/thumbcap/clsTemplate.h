#pragma once
// One enrolled finger: its serialized template and the finger's bit in the mask.
#include <QByteArray>

class clsTemplate {
public:
  const QByteArray& Template() const { return template_; }
  void setTemplate(const QByteArray& value) { template_ = value; }
  int MaskIndex() const { return maskIndex_; }
  void setMaskIndex(int value) { maskIndex_ = value; }

private:
  QByteArray template_;
  int maskIndex_ = 0;
};
