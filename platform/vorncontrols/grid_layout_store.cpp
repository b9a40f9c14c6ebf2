/*
 * Turns column widths and captions into one text and back, and keeps that text in clsSettings
 * under a settings key and a layout name; without either of them nothing is written or read.
 */
#include "grid_layout_store.h"

#include <QStringList>

#include "clsSettings.h"

namespace vorn {
namespace {
const QString application = QStringLiteral("ZavCol");
}

QString layoutText(const std::vector<StoredColumn>& columns) {
  QStringList parts;
  for (const StoredColumn& column : columns) parts << QString::number(column.widthTwips) + u',' + column.caption;
  return parts.join(u'\t');
}

std::vector<StoredColumn> readLayoutText(const QString& text) {
  std::vector<StoredColumn> columns;
  // Splitting an empty text would still give one part, and so a column of width -1 without a
  // caption.
  if (text.isEmpty()) return columns;
  for (const QString& part : text.split(u'\t')) {
    // The first comma parts the fields, so "1440,Name, first" gives 1440 and the caption "Name,
    // first"; a width that is no number becomes -1.
    const qsizetype comma = part.indexOf(u',');
    bool ok = false;
    const int width = part.left(comma < 0 ? part.size() : comma).toInt(&ok);
    columns.push_back({ok ? width : -1, comma < 0 ? QString() : part.mid(comma + 1)});
  }
  return columns;
}

void saveLayout(const QString& settingsKey, const QString& layoutName, const std::vector<StoredColumn>& columns) {
  if (settingsKey.isEmpty() || layoutName.isEmpty()) return;
  clsSettings::SaveValue(application, settingsKey, layoutName, layoutText(columns));
}

std::vector<StoredColumn> loadLayout(const QString& settingsKey, const QString& layoutName) {
  if (settingsKey.isEmpty() || layoutName.isEmpty()) return {};
  return readLayoutText(clsSettings::GetValue(application, settingsKey, layoutName));
}

}  // namespace vorn
