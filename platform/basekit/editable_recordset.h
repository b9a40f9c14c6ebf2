#pragma once
// Rows read by clsDbServer::OpenRecordset. When every column comes from one table the
// current row can be changed (SetValue, then Update) or a new one added (AddNew, SetValue,
// Update). The row to change is found again by the values read, so Update refuses a row
// that another session changed, or one that cannot be told apart from another.
#include <map>
#include <optional>
#include <vector>
#include <QString>
#include <QVariant>
#include "Recordset.h"

namespace db {
class Connection;
}

namespace basekit {

class EditableRecordset : public db::Recordset {
public:
  struct SourceTable {
    QString qualifiedName;        // "schema"."table", quoted
    std::vector<QString> columns;  // the table column behind each field, quoted
    bool wholeRow = false;         // every column of the table was read
  };

  EditableRecordset() = default;
  EditableRecordset(db::Recordset rows, QString connectionString,
                    std::optional<SourceTable> source);

  bool isEditable() const { return source_.has_value(); }
  void SetValue(const QString& field, const QVariant& value);
  void setValue(const QString& field, const QVariant& value) { SetValue(field, value); }
  void AddNew();
  // Writes the pending change or new row in one transaction (or the open scope's).
  // Throws basekit::Error when the row cannot be located, db::DbError on a server refusal.
  void Update();
  void CancelUpdate();

private:
  void requireEditable() const;
  void updateRow();
  void insertRow();

  QString connectionString_;
  std::optional<SourceTable> source_;
  std::optional<std::vector<QVariant>> original_;  // the current row as read, once changed
  int editedPosition_ = 0;
  std::optional<std::map<int, QVariant>> adding_;  // field -> value of a new row
};

// The one table behind every field of the rows, when there is one.
std::optional<EditableRecordset::SourceTable> sourceTableOf(db::Connection& connection,
                                                            const db::Recordset& rows);

}  // namespace basekit
