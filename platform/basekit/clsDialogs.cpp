/*
 * Asks for one line of text through the prompt service and builds a seven-row day list in memory;
 * neither keeps state between calls, and the caller owns the returned recordset.
 */
#include "clsDialogs.h"
#include "app_name.h"
#include "message_service.h"

QString clsDialogs::InputText(const QString& prompt, int /*kind*/, int textCase, int maxLength,
                              const QString& defaultText, bool* cancelled) {
  basekit::InputRequest request;
  request.prompt = prompt;
  request.title = basekit::appName();
  request.defaultText = defaultText;
  request.upperCase = textCase == 1;
  // A negative limit is taken as 0, so the cut below is skipped.
  request.maxLength = std::max(maxLength, 0);
  bool wasCancelled = false;
  QString text = basekit::PromptService::current().inputText(request, &wasCancelled);
  if (cancelled) *cancelled = wasCancelled;
  if (wasCancelled) return {};
  // Upper-casing comes before the cut because it can lengthen the text: "ß" becomes "SS", which a
  // limit of 1 then cuts to "S".
  if (request.upperCase) text = text.toUpper();
  if (request.maxLength > 0) text.truncate(request.maxLength);
  return text;
}

std::unique_ptr<db::Recordset> clsDialogs::WeekDayList() {
  static const char* const Names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
  auto rows = std::make_unique<db::Recordset>(std::vector<db::FieldInfo>{
      {QStringLiteral("Day_mName"), db::FieldType::Text},
      {QStringLiteral("Day_Name"), db::FieldType::Text},
      {QStringLiteral("Day_Sno"), db::FieldType::Int}});
  for (int day = 1; day <= 7; ++day) {
    const QString name = QLatin1String(Names[day - 1]);
    rows->appendRow({name.toUpper(), name, day});
  }
  rows->MoveFirst();
  return rows;
}
