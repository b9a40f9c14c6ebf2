#pragma once
// The enrolled templates a caller holds on to: ordered, positions from 1, each member under an
// optional unique text key.
#include <memory>
#include <QString>
#include "clsTemplate.h"
#include "record_collection.h"

class clsTemplates : public basekit::RecordCollection<clsTemplate> {
public:
  clsTemplates() : RecordCollection("template") {}
  // Appends a new member (under sKey when it is not empty); a key already present throws
  // std::invalid_argument.
  std::shared_ptr<clsTemplate> Add(const QByteArray& Template, int MaskIndex, const QString& sKey = QString());
};
