#pragma once
// "Verify the Identity": listens for touches and compares each with the enrolled templates;
// the last touch decides.
#include <memory>
#include "clsTemplates.h"
#include "reader_dialog.h"

class QLabel;

class frmFpVerificationDialog : public thumbcap::ReaderDialog {
  Q_OBJECT

public:
  explicit frmFpVerificationDialog(QWidget* parent = nullptr);
  ~frmFpVerificationDialog() override;
  // The dialog of the running call, if any.
  static frmFpVerificationDialog* current();

  // True when the last touch matched one of the templates. Templates the reader cannot load,
  // or that belong to another reader, are skipped; with none left nothing can match.
  bool Verify(const std::shared_ptr<clsTemplates>& Templates, const QString& strFingerIndex);

  QLabel* label1() const { return label1_; }
  // Green after a matching touch, red after one that matched nothing.
  QLabel* matchIndicator() const { return indicator_; }

private:
  void OnComplete(bool matched);
  void Close_Click() override;

  QLabel* label1_ = nullptr;
  QLabel* indicator_ = nullptr;
  bool result_ = false;
};
