#pragma once
// The per-user settings store: values kept as text under application, section and key.
#include <QString>
#include <QVariant>

class clsSettings {
public:
  // The stored text, or the default as text (numbers as decimal text).
  static QString GetValue(const QString& application, const QString& section, const QString& key,
                          const QVariant& defaultValue = QString());
  // Stores the value as text and flushes; false when the store reports an error.
  static bool SaveValue(const QString& application, const QString& section, const QString& key,
                        const QVariant& value);
  static bool SaveValue(const QString& application, const QString& section, const QString& key,
                        const QVariant& value, bool& ok);
  // Removes the value; true when it is gone (also when there was none).
  static bool DeleteValue(const QString& application, const QString& section, const QString& key);
};
