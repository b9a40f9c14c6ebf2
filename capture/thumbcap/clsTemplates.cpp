/*
 * Builds a template record from its bytes and mask index, then appends it.
 */
#include "clsTemplates.h"

std::shared_ptr<clsTemplate> clsTemplates::Add(const QByteArray& Template, int MaskIndex, const QString& sKey) {
  auto item = std::make_shared<clsTemplate>();
  item->setTemplate(Template);
  item->setMaskIndex(MaskIndex);
  return append(item, sKey);
}
