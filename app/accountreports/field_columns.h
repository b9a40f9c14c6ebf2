#pragma once
// The columns of a recordset's named fields, found once per load instead of once per record:
// a long list reads every field of every record.
#include <vector>
#include <QString>
#include "Recordset.h"

namespace accountreports {

class FieldColumns {
public:
  FieldColumns(const db::Recordset& rows, std::initializer_list<const char*> names) : rows_(rows) {
    for (const char* name : names) {
      columns_.push_back(rows.fieldIndex(QString::fromLatin1(name)));
      names_.push_back(QString::fromLatin1(name));
    }
  }
  // The field of the current record; a field the recordset lacks throws as reading it by name does.
  db::Field operator[](int which) const {
    const int column = columns_[static_cast<size_t>(which)];
    return column < 0 ? rows_.Fields(names_[static_cast<size_t>(which)]) : rows_.Fields(column);
  }

private:
  const db::Recordset& rows_;
  std::vector<int> columns_;
  std::vector<QString> names_;
};

}  // namespace accountreports
