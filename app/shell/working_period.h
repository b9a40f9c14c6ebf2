#pragma once
// The working period (the open company's YearFrom and YearTo) that reports and registers take
// their dates and date limits from. After Company > Change Period every open screen that
// follows it takes the new period's dates at once (the same span of the new period, or those it
// would take on opening) and loads again, whichever window is active.
#include <functional>
#include <optional>
#include <QString>
#include "period_span.h"

class QWidget;
namespace vorn {
class Txt;
}

// `takeNewPeriod` runs (outside any wait) after each change of the period while the screen lives.
void followWorkingPeriod(QWidget* screen, std::function<void()> takeNewPeriod);
// Called once the period changed from `before`, before the period screen goes: each following
// screen takes it now (or, inside a wait, once the wait is over), so the activation its going
// brings finds every screen loaded on the new period instead of reloading the old one.
void announceWorkingPeriod(DaySpan before);
// Dates a screen showed of the working period before its last change, carried to the same span
// of the one now open (spanInNewPeriod): the year to the year, a month to the same month; none
// when nothing of them lies in it.
std::optional<DaySpan> spanInChangedPeriod(DaySpan shown);

// Bounds an entry's date box by the working period, now and after every change of it: the
// limits move, the date typed stays (leaving the box names the new period if it lies outside).
void boundByWorkingPeriod(vorn::Txt& date);

// "01/04/2025 To 31/03/2026": the working period as the title strip and the refusals name it.
QString workingPeriodText();
