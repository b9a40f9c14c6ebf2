#pragma once
// Small input dialogs and fixed pick lists.
#include <memory>
#include <QString>
#include "Recordset.h"

class clsDialogs {
public:
  // One-line input through the prompt service, showing defaultText. kind 1 is free text;
  // textCase 1 upper-cases as typed, any other keeps it; maxLength 0 = no limit.
  // Returns the text; "" when cancelled, and then *cancelled is true.
  static QString InputText(const QString& prompt, int kind, int textCase, int maxLength,
                           const QString& defaultText, bool* cancelled = nullptr);
  // Pick-list shape, Sunday to Saturday: Day_mName (hidden key), Day_Name, Day_Sno (1 to 7).
  static std::unique_ptr<db::Recordset> WeekDayList();
};
