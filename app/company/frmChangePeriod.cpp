/*
 * Lets the user retype the open company's working period in two date boxes. Each finished entry
 * runs ApplyPeriod(), whose result tells the box whether the entry stands: From is only checked,
 * while To hands both dates to company::ChangePeriod(). After a successful change the main
 * window's date text is renewed, the open screens are told, and this screen closes.
 */
#include "frmChangePeriod.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "key_codes.h"
#include "key_router.h"
#include "period_change.h"
#include "shell/Mdi.h"
#include "shell/MdiMen.h"
#include "shell/globals.h"
#include "shell/screen_host.h"
#include "shell/working_period.h"
#include "twips_geometry.h"

frmChangePeriod::frmChangePeriod(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmChangePeriod"));
  vorn::setScreenSizeTwips(this, 2535, 1440);
  buildUi();
  txt_[0]->setText(clsUtility::DateToText(gCompany->YearFrom(), 0));
  txt_[1]->setText(clsUtility::DateToText(gCompany->YearTo(), 0));
}

void frmChangePeriod::buildUi() {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Change Period"), this);
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("color: darkred; background: yellow;"));
  layout->addWidget(title);
  auto* form = new QFormLayout;
  const QString captions[2] = {QStringLiteral("&From"), QStringLiteral("&To")};
  for (int i = 0; i < 2; ++i) {
    txt_[i] = new vorn::Txt(this);
    txt_[i]->setIndex(i);
    txt_[i]->settexttype(vorn::Txt::Date);
    txt_[i]->setAlignment(Qt::AlignCenter);
    txt_[i]->setFirstText(i == 0);
    form->addRow(captions[i], txt_[i]);
    connect(txt_[i], &vorn::Txt::EntryDone, this, [this](int index, bool& valid) { valid = ApplyPeriod(index); });
  }
  layout->addLayout(form);
  clsUtility::SetupSmallForm(this);
  vorn::setKeyPreview(this, {[this](int& keyCode, int shift) { keyDown(keyCode, shift); }, {}});
}

bool frmChangePeriod::ApplyPeriod(int index) {
  const core::DayNumber from = clsUtility::TextToDate(txt_[0]->text());
  // Tested for either box, so finishing To with an unacceptable From is refused as well, before
  // anything is stored.
  const QString startRefusal = company::startRefusal(from, gCompany->CompFrom());
  if (!startRefusal.isEmpty()) {
    clsUtility::ShowMessage(startRefusal, 1, true);
    return false;
  }
  if (index == 0) return true;
  QString error;
  // Read before ChangePeriod() runs, so that announceWorkingPeriod() can be given the period that
  // was in force until now.
  const DaySpan before{gCompany->YearFrom(), gCompany->YearTo()};
  if (!company::ChangePeriod(from, clsUtility::TextToDate(txt_[1]->text()), error)) {
    // A refused period announces nothing, and the screen stays open for another try.
    clsUtility::ShowMessage(error, 1, true);
    return false;
  }
  if (Mdi::exists()) Mdi::instance().MDIDate(workingPeriodText());
  // The open reports and registers take the new period's dates and load them, once.
  announceWorkingPeriod(before);
  closeScreen(this);
  return true;
}

void frmChangePeriod::keyDown(int& keyCode, int shift) {
  if (keyCode == vorn::KeyCode::Esc) {
    keyCode = 0;
    closeScreen(this);
  } else if (MdiMen::forwardFunctionKey(keyCode, shift)) {
    // Cleared only when the menu bar took the key; other keys keep their code.
    keyCode = 0;
  }
}
