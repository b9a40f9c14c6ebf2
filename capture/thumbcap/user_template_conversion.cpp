/*
 * Converts stored rows into a keyed collection and back, keeping the order of the members.
 */
#include "user_template_conversion.h"

namespace thumbcap {

clsTemplates fromUserTemplates(const basekit::UserTemplates& rows) {
  clsTemplates templates;
  for (const basekit::UserTemplate& row : rows) {
    const QString key = QString::number(row.MaskIndex);
    // Add throws on a taken key, so the earlier row must go first.
    if (templates.Exists(key)) templates.Remove(key);
    templates.Add(row.Template, row.MaskIndex, key);
  }
  return templates;
}

basekit::UserTemplates toUserTemplates(const clsTemplates& templates) {
  basekit::UserTemplates rows;
  for (const auto& item : templates) rows.push_back({item->MaskIndex(), item->Template()});
  return rows;
}

}  // namespace thumbcap
