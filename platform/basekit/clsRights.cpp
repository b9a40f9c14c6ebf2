/*
 * Collects rights under lower-cased keys and turns them into the XML text that
 * clsSecurityType::Save passes on. Add goes through Find to refuse a key already held. Item is
 * Find with an exception in place of null.
 */
#include "clsRights.h"
#include "basekit_error.h"
#include "xml_documents.h"

void clsRights::Add(int rightSno, const QString& menuKey, const QString& matchKey, bool allowed,
                    const QString& collectionKey) {
  const QString key = (collectionKey.isEmpty() ? menuKey : collectionKey).toLower();
  if (Find(key)) return;
  clsRight right;
  right.setRightSno(rightSno);
  right.setMenuKey(menuKey);
  right.setMatchKey(matchKey);
  right.setAllowed(allowed);
  rights_.push_back(right);
  keys_.push_back(key);
}

// The pointer goes into rights_, so a later Add that grows the vector can invalidate it.
const clsRight* clsRights::Find(const QString& key) const {
  const QString wanted = key.toLower();
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == wanted) return &rights_[i];
  return nullptr;
}

const clsRight& clsRights::Item(const QString& key) const {
  if (const clsRight* right = Find(key)) return *right;
  throw basekit::Error(QStringLiteral("No right for %1..").arg(key));
}

QString clsRights::RightsData() const {
  std::vector<basekit::XmlRow> rows;
  // A denied right is written too, with HasRights "0", so the document holds more than the granted
  // ones.
  for (const clsRight& right : rights_)
    rows.push_back({{{QStringLiteral("Rights_Name"), right.MenuKey()},
                     {QStringLiteral("Rights_mName"), right.MatchKey()},
                     {QStringLiteral("HasRights"), right.Allowed() ? QStringLiteral("1") : QStringLiteral("0")}}});
  return basekit::rowsDocument(rows);
}
