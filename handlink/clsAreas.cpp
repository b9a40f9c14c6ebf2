/*
 * Builds an area record from the caller's values and hands it, with its key, to the inherited
 * append.
 */
#include "clsAreas.h"

namespace handlink {

std::shared_ptr<clsArea> clsAreas::Add(const QString& Sno, const QString& Name, qint16 Index,
                                       const QString& sKey) {
  auto record = std::make_shared<clsArea>();
  record->setSno(Sno);
  record->setName(Name);
  record->setIndex(Index);
  return append(record, sKey);
}

}  // namespace handlink
