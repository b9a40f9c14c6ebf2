#include "working_period.h"

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "globals.h"
#include "outside_waits.h"

namespace {

struct Follower {
  QPointer<QWidget> screen;
  std::function<void()> takeNewPeriod;
};

// The screens that follow the period, those that have gone left out.
std::vector<Follower>& followers() {
  static std::vector<Follower> list;
  std::erase_if(list, [](const Follower& follower) { return follower.screen.isNull(); });
  return list;
}

}  // namespace

void followWorkingPeriod(QWidget* screen, std::function<void()> takeNewPeriod) {
  followers().push_back({screen, std::move(takeNewPeriod)});
}

void announceWorkingPeriod() {
  for (const Follower& follower : followers()) vorn::postOutsideWaits(follower.screen, follower.takeNewPeriod);
}

void boundByWorkingPeriod(vorn::Txt& date) {
  const auto bound = [box = &date] {
    box->setMinDate(gCompany->YearFrom());
    box->setMaxDate(gCompany->YearTo());
  };
  bound();
  static const char* const Following = "followsWorkingPeriod";
  if (date.property(Following).toBool()) return;
  date.setProperty(Following, true);
  followWorkingPeriod(&date, bound);
}

QString workingPeriodText() {
  return clsUtility::DateToText(gCompany->YearFrom(), 0) + QStringLiteral(" To ") +
         clsUtility::DateToText(gCompany->YearTo(), 0);
}
