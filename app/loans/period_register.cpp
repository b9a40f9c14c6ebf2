/*
 * Holds the period twice: fromDt_ and toDt_ are the dates the list's query is given, while the
 * boxes may hold text not yet applied. When the To box reports its entry done, onToDone compares
 * the two and reloads on a change; the setters write field and box together. Deleting goes through
 * the derived screen's deleteNumbered, and the list is reloaded whether that succeeds or is
 * refused.
 */
#include "period_register.h"
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <exception>
#include "Msf.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "helpers.h"
#include "register_grid.h"
#include "screen_host.h"
#include "working_period.h"
#include "latest_entry_day.h"

PeriodRegisterScreen::PeriodRegisterScreen(const QString& objectName, const QString& title, QWidget* parent,
                                           QSize designTwips)
    : RegisterScreen(objectName, parent, designTwips, false, Kind::Master) {
  titleLine_ = new QHBoxLayout;
  lbHeading_ = new QLabel(title, this);
  titleLine_->addWidget(lbHeading_, 1);
  const QString captions[] = {QStringLiteral("&From"), QStringLiteral("&To")};
  for (int i = 0; i < 2; ++i) {
    auto* box = new vorn::Txt(this);
    box->setIndex(i);
    box->settexttype(vorn::Txt::Date);
    box->setdatebound(true);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    auto* label = new QLabel(captions[i], this);
    label->setBuddy(box);
    // Room for the caption in the bold face the screen set-up may give it.
    QFont bold = label->font();
    bold.setBold(true);
    label->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(QStringLiteral("From")) + 8);
    titleLine_->addWidget(label);
    titleLine_->addWidget(box);
    (i == 0 ? fromBox_ : toBox_) = box;
  }
  // Index 0 puts the title line above what the base class has laid out. The cast relies on the
  // base class using a box layout.
  static_cast<QBoxLayout*>(layout())->insertLayout(0, titleLine_);
  connect(toBox_, &vorn::Txt::EntryDone, this, [this](int, bool& valid) { onToDone(valid); });
  // A register loaded already lists the new period's day, as it opens.
  followWorkingPeriod(this, [this] {
    if (!loaded()) return;
    // With both dates at 0, SetDates takes the default day for each instead of keeping the old
    // period.
    fromDt_ = toDt_ = 0;
    SetDates();
    LoadData();
  });
}

void PeriodRegisterScreen::setFromDt(core::DayNumber day) {
  fromDt_ = day;
  fromBox_->setText(clsUtility::DateToText(day));
}

void PeriodRegisterScreen::setToDt(core::DayNumber day) {
  toDt_ = day;
  toBox_->setText(clsUtility::DateToText(day));
}

void PeriodRegisterScreen::SetDates() {
  for (vorn::Txt* box : {fromBox_, toBox_}) boundByWorkingPeriod(*box);
  // The default is looked up only when From is 0. With From already set, byDefault is 0 and a To
  // date of 0 stays 0.
  const core::DayNumber byDefault = fromDt_ == 0 ? company::defaultReportDay() : 0;
  setFromDt(fromDt_ == 0 ? byDefault : fromDt_);
  setToDt(toDt_ == 0 ? byDefault : toDt_);
}

void PeriodRegisterScreen::onToDone(bool& valid) {
  const core::DayNumber from = clsUtility::TextToDate(fromBox_->text());
  const core::DayNumber to = clsUtility::TextToDate(toBox_->text());
  // Passing through the To box with both dates unchanged neither reloads the list nor moves the
  // focus.
  if (from == fromDt_ && to == toDt_) return;
  fromDt_ = from;
  if (from > to) {
    toBox_->setText(clsUtility::DateToText(toDt_));
    valid = false;
    return;
  }
  toDt_ = to;
  LoadData();
  focusGrid();
}

void PeriodRegisterScreen::focusGrid() {
  if (msf_->isVisible()) msf_->setFocus();
}

void PeriodRegisterScreen::alterRecord() {
  alterRowRecord([this](int number) { openRecord(number); });
}

void PeriodRegisterScreen::deleteRecord() {
  if (gCompany->IsGroup()) return;
  const int number = registerRowNumber(*msf_);
  if (number == 0) return;
  if (!clsUtility::ShowMessage(QStringLiteral("Are You Sure..?"), 4)) {
    focusGrid();
    return;
  }
  QString refusal;
  if (!deleteNumbered(number, listedVersions(number), refusal)) {
    clsUtility::ShowMessage(refusal, 1);
    // What is stored now: the row may have been changed or deleted at another desk.
    LoadData();
    focusGrid();
    return;
  }
  clsUtility::ShowMessage(QStringLiteral("Deleted Successfully.."), 1);
  // The row position is taken before the reload and set again after it, so the cursor stays at the
  // same place in the list, not on the same record.
  curRow_ = msf_->Row();
  LoadData();
  msf_->setRow(curRow_);
  focusGrid();
}

ListedRowSource PeriodRegisterScreen::periodRows(const QString& sql, const QString& table,
                                                 const QString& keyColumn) const {
  // The two dates bind to $1 and $2 in this order. They come from the applied fields, not from the
  // boxes' text.
  return {sql, {db::Value::integer(fromDt_), db::Value::integer(toDt_)}, table, keyColumn, {}, {}, true};
}

void PeriodRegisterScreen::escapePressed() { closeScreen(this); }
