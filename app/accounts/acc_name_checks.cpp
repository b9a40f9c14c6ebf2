/*
 * Runs one look-up for both masters through a template that needs only LoadByName and ErrorText
 * from the type.
 */
#include "acc_name_checks.h"
#include "clsLedGroup.h"
#include "clsLedger.h"

namespace {

template <class Master>
QString keyRefusal(const QString& cnn, const QString& key, const QString& matchKey, int alterSno) {
  if (key.isEmpty() || key == matchKey) return QString();
  Master master;
  bool found = false;
  int foundSno = 0;
  master.LoadByName(key, cnn, found, &foundSno);
  // With alterSno 12 a hit on record 12 passes and one on 15 is refused; with alterSno 0 each hit
  // is refused.
  if (!found || (alterSno > 0 && foundSno == alterSno)) return QString();
  return master.ErrorText();
}

}  // namespace

QString ledgerKeyRefusal(const QString& cnn, const QString& key, const QString& matchKey, int alterSno) {
  return keyRefusal<clsLedger>(cnn, key, matchKey, alterSno);
}

QString ledGroupKeyRefusal(const QString& cnn, const QString& key, const QString& matchKey, int alterSno) {
  return keyRefusal<clsLedGroup>(cnn, key, matchKey, alterSno);
}
