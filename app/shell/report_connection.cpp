#include "report_connection.h"
#include "globals.h"
#include "server_settings.h"
#include "standby_reads.h"

QString reportCnnStr() {
  const QString cnn = basekit::reportConnectionString(gCnnStr, gServerSettings);
  // A load that read through it says how old the standby's copy is (vorn::LoadProgress).
  if (cnn != gCnnStr) basekit::noteStandbyRead(cnn);
  return cnn;
}
