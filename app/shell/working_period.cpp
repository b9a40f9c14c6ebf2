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

// The working period before the last change.
DaySpan& periodBefore() {
  static DaySpan period;
  return period;
}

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

void announceWorkingPeriod(DaySpan before) {
  periodBefore() = before;
  // A copy: a screen taking the period may start following it with another of its boxes.
  const std::vector<Follower> now = followers();
  for (const Follower& follower : now)
    if (follower.screen) vorn::runOutsideWaits(follower.screen, follower.takeNewPeriod);
}

std::optional<DaySpan> spanInChangedPeriod(DaySpan shown) {
  return spanInNewPeriod(shown, periodBefore(), {gCompany->YearFrom(), gCompany->YearTo()});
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
