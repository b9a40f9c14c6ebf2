#pragma once
// The exchange company with a USB device played on a folder (the device simulator's side), a
// clock on 3 June 2024 and the USB device screen at hand.
#include <QDateTime>
#include <QPointer>
#include <QTemporaryDir>
#include "exchange_fixture.h"
#include "frmLoanImpExpMachine2.h"

namespace exchangetest {

class UsbDeviceFixture : public ExchangeFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  QString device() const { return deviceDir_.path() + QStringLiteral("/pad"); }
  QString dayFileName() const;
  QString workDayFile() const;
  QStringList archived() const;
  // A 17-field day file line; the agent is the fixture's agent unless given.
  QByteArray line(const QString& receipt, const QString& account, const QString& amount,
                  const QString& penalty = QStringLiteral("0"), const QString& date = QStringLiteral("03/06/2024"),
                  const QString& agentCode = QString()) const;
  // Appends lines to the device's day file, as the agent's collections.
  void collect(const QList<QByteArray>& lines);
  // The same to the day file of another day.
  void collectOn(QDate day, const QList<QByteArray>& lines);
  // The screen as the menu opens it, with "Export Data" set as given.
  frmLoanImpExpMachine2& openScreen(bool exportData);

  QDateTime now = QDateTime(QDate(2024, 6, 3), QTime(9, 0), Qt::UTC);
  QPointer<frmLoanImpExpMachine2> screen_;

private:
  QTemporaryDir deviceDir_;
};

}  // namespace exchangetest
