/*
 * Joins a command's non-empty parts into a menu key (mMas, Party, Cre give mMas_Party_Cre) and
 * runs that key's row.
 */
#include "command_dispatcher.h"
#include "globals.h"
#include "screen_host.h"

void MenuClick(const QString& part1, QString& part2, QString& part3) {
  gReloadLists = false;
  closeScreenNamed(QStringLiteral("frmCompany_Sel"));
  QString key = part1;
  if (!part2.isEmpty()) key += u'_' + part2;
  if (!part3.isEmpty()) key += u'_' + part3;
  const auto& rows = commandRows();
  if (auto row = rows.find(key); row != rows.end()) row->second();
}
