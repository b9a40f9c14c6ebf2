#pragma once
// A scratch company database carrying the general part, built by clsGenTableCreate in the
// order company creation uses, with stand-ins for the accounts and loan tables that the
// general procedures read or clear.
#include <QString>
#include "TestDatabase.h"

namespace schematest {

class GeneralSchemaDatabase : public testsupport::ScratchDatabase {
public:
  // withDefaultRows: also the default rows of a new company, as its creation writes them.
  explicit GeneralSchemaDatabase(bool withDefaultRows = false);
  QString cnn() const { return connectionString(); }
  int count(const QString& table) const;
};

}  // namespace schematest
