#pragma once
// Result sets built in memory for the row builders' tests: one row per map, the fields typed
// by their values (int, money, text).
#include <map>
#include <memory>
#include <vector>
#include <QVariant>
#include "Money.h"
#include "Recordset.h"

namespace enquirytest {

using MemoryRow = std::map<QString, QVariant>;

inline QVariant money(const char* text) { return QVariant::fromValue(*core::Money::parse(QString::fromLatin1(text))); }

inline std::unique_ptr<db::Recordset> memoryRows(const std::vector<MemoryRow>& rows, const MemoryRow& shape = {}) {
  const MemoryRow& first = rows.empty() ? shape : rows.front();
  std::vector<db::FieldInfo> fields;
  for (const auto& [name, value] : first) {
    const db::FieldType type = value.metaType() == QMetaType::fromType<core::Money>() ? db::FieldType::Money
                               : value.metaType() == QMetaType::fromType<int>()       ? db::FieldType::Int
                                                                                       : db::FieldType::Text;
    fields.push_back({name, type});
  }
  auto set = std::make_unique<db::Recordset>(fields);
  for (const MemoryRow& row : rows) {
    std::vector<QVariant> values;
    for (const db::FieldInfo& field : fields) values.push_back(row.at(field.name));
    set->appendRow(std::move(values));
  }
  return set;
}

}  // namespace enquirytest
