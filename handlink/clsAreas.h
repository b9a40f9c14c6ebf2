/*
 * Pairs a plain value record with a collection that fills it in one call and stores it through
 * basekit::RecordCollection, under a key the caller may leave out.
 */
#pragma once
// A collection area, and its collection.
#include <QString>
#include <memory>
#include "record_collection.h"

namespace handlink {

class clsArea {
 public:
  const QString& Sno() const { return sno_; }
  void setSno(const QString& value) { sno_ = value; }
  const QString& Name() const { return name_; }
  void setName(const QString& value) { name_ = value; }
  qint16 Index() const { return index_; }
  void setIndex(qint16 value) { index_ = value; }

 private:
  QString sno_;
  QString name_;
  // Initialized because a qint16 in an area declared as a local would otherwise hold an
  // indeterminate value.
  qint16 index_ = 0;
};

class clsAreas : public basekit::RecordCollection<clsArea> {
 public:
  clsAreas() : RecordCollection("area") {}
  std::shared_ptr<clsArea> Add(const QString& Sno, const QString& Name, qint16 Index,
                               const QString& sKey = QString());
};

}  // namespace handlink
