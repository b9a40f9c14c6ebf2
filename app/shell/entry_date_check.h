#pragma once
// The entry date rules, apart from where their values come from.
#include <optional>
#include <QString>
#include "DayNumber.h"

struct EntryDateLimits {
  core::DayNumber bookFrom = 0;
  core::DayNumber yearFrom = 0;
  core::DayNumber yearTo = 0;
  core::DayNumber today = 0;  // a User-level user dates back at most daysForBackDt from it
  core::DayNumber lockedUpto = 0;  // 0: nothing locked
  int daysForBackDt = 0;
  int accessLevel = 0;  // 1: User level, limited in back-dating
  // The last day an entry may carry; 0: no such limit. A collection taken in the field cannot
  // be dated after the day it is brought in.
  core::DayNumber notAfter = 0;
};

struct DateRefusal {
  QString message;
  int kind;  // the ShowMessage kind
};

// The first rule the typed date breaks, or nothing when it is accepted.
std::optional<DateRefusal> checkEntryDate(const QString& text, bool isOpening, bool isAlter,
                                          const EntryDateLimits& limits);
// The same rules for a date already read.
std::optional<DateRefusal> checkEntryDay(core::DayNumber day, bool isOpening, bool isAlter,
                                         const EntryDateLimits& limits);
