#pragma once
// A scratch program folder and a simulated device folder (ZAVCOL_FIELDPAD names it), a clock
// the test sets, and scripted prompts checked at the end of each test.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include "ScriptedPrompts.h"

class DeviceTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  QString device() const { return deviceDir_.path() + "/pad"; }
  QString work() const;     // the program folder's Device_Data
  QString archive() const;  // its Trn_BKP
  QString home() const { return homeDir_.path(); }
  // Takes the device away: no ZAVCOL_FIELDPAD and no mount root that holds one.
  void unplug();

  // The day file of the clock's date on the device, and in the work folder.
  QString deviceDayFile() const;
  QString workDayFile() const;

  // Pushes agent A1 and two accounts (LN001 with 1500, LN002 with 2750.5); true when pushed.
  bool pushSmallMasters();

  QDateTime now = QDateTime(QDate(2026, 12, 10), QTime(9, 5), Qt::UTC);
  testsupport::ScopedPrompts prompts;

private:
  QTemporaryDir homeDir_;
  QTemporaryDir deviceDir_;
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
QStringList filesIn(const QString& folder);
// A well-formed 17-field day file line.
QByteArray dayLine(const QByteArray& receipt, const QByteArray& account, const QByteArray& amount,
                   const QByteArray& agent = "A1");
