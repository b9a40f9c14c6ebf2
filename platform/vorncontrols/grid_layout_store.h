#pragma once
// Column layouts kept in the settings store: columns joined by TAB, each "width,caption"
// (width in twips). Restoring matches by caption, so a layout of another column set never
// moves widths onto the wrong columns.
#include <vector>
#include <QString>

namespace vorn {

struct StoredColumn {
  int widthTwips = 0;
  QString caption;
};

QString layoutText(const std::vector<StoredColumn>& columns);
std::vector<StoredColumn> readLayoutText(const QString& text);

void saveLayout(const QString& settingsKey, const QString& layoutName, const std::vector<StoredColumn>& columns);
// Nothing when either key is empty or nothing is stored.
std::vector<StoredColumn> loadLayout(const QString& settingsKey, const QString& layoutName);

}  // namespace vorn
