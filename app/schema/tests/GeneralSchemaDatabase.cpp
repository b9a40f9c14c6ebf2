#include "GeneralSchemaDatabase.h"

#include <QFile>
#include <gtest/gtest.h>
#include "clsGenTableCreate.h"

namespace schematest {

GeneralSchemaDatabase::GeneralSchemaDatabase(bool withDefaultRows) {
  clsGenTableCreate builder;
  const QString cnn = connectionString();
  EXPECT_TRUE(builder.CreateTBL(cnn)) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateVI(cnn)) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateUDF(cnn)) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateSTP(cnn)) << builder.ErrorText().toStdString();
  EXPECT_TRUE(builder.CreateIDX(cnn)) << builder.ErrorText().toStdString();
  QFile neighbours(QStringLiteral(":/schematest/neighbour_tables.sql"));
  EXPECT_TRUE(neighbours.open(QIODevice::ReadOnly));
  exec(QString::fromUtf8(neighbours.readAll()));
  if (withDefaultRows) {
    EXPECT_TRUE(builder.AddDefaultData(cnn)) << builder.ErrorText().toStdString();
  }
}

int GeneralSchemaDatabase::count(const QString& table) const {
  return query(QStringLiteral("SELECT count(*) FROM ") + table).cell(0, 0).toInt();
}

}  // namespace schematest
