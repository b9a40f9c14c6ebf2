#pragma once
// The working period (the open company's YearFrom and YearTo) that reports and registers take
// their dates and date limits from. After Company > Change Period every open screen that
// follows it takes the new period's dates at once (those it would take on opening) and loads
// again, whichever window is active.
#include <functional>
#include <QString>

class QWidget;
namespace vorn {
class Txt;
}

// `takeNewPeriod` runs (outside any wait) after each change of the period while the screen lives.
void followWorkingPeriod(QWidget* screen, std::function<void()> takeNewPeriod);
// Called once the period changed; each following screen takes it from the event loop.
void announceWorkingPeriod();

// Bounds an entry's date box by the working period, now and after every change of it: the
// limits move, the date typed stays (leaving the box names the new period if it lies outside).
void boundByWorkingPeriod(vorn::Txt& date);

// "01/04/2025 To 31/03/2026": the working period as the title strip and the refusals name it.
QString workingPeriodText();
