/*
 * Passes gServerSettings at the moment of each call, so nothing is cached here.
 */
#include "company_connection.h"

#include "clsDbServer.h"
#include "shell/globals.h"

namespace company {

QString connectionString(const QString& database) {
  return clsDbServer::shared().ConnectionString(database, gServerSettings);
}

}  // namespace company
