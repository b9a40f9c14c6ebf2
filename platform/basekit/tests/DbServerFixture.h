#pragma once
// clsDbServer pointed at the test run's server through its stored settings, in a temporary
// program folder.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include "ConnectionString.h"
#include "TempHome.h"
#include "TestDatabase.h"
#include "clsDbServer.h"

class DbServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    const db::ConnectionString test = db::ConnectionString::parse(testsupport::serverConnectionString());
    QString host = test.value("host");
    if (host.isEmpty()) host = qEnvironmentVariable("PGHOST", "localhost");
    QString port = test.value("port");
    if (port.isEmpty()) port = qEnvironmentVariable("PGPORT");
    server.setServerName(port.isEmpty() ? host : host + ":" + port);
    server.setUserName(QString());
    server.setUseSqlExpress(false);
  }

  // A database name no other test uses.
  static QString uniqueName(const char* stem) {
    static int counter = 0;
    return QStringLiteral("zb_%1_%2_%3").arg(stem).arg(QCoreApplication::applicationPid()).arg(++counter);
  }

  TempHome home;
  clsDbServer server;
};
