#pragma once
// The rights of a security type by menu key, in the order they were added.
#include <vector>
#include <QString>

class clsRight {
public:
  int RightSno() const { return rightSno_; }
  void setRightSno(int v) { rightSno_ = v; }
  const QString& MenuKey() const { return menuKey_; }
  void setMenuKey(const QString& v) { menuKey_ = v; }
  const QString& MatchKey() const { return matchKey_; }
  void setMatchKey(const QString& v) { matchKey_ = v; }
  bool Allowed() const { return allowed_; }
  void setAllowed(bool v) { allowed_ = v; }

private:
  int rightSno_ = 0;
  QString menuKey_;
  QString matchKey_;
  bool allowed_ = false;
};

class clsRights {
public:
  // An empty collectionKey means the menu key; a key already held keeps the first right.
  void Add(int rightSno, const QString& menuKey, const QString& matchKey, bool allowed,
           const QString& collectionKey = {});
  // The right under the key (case ignored); throws basekit::Error when there is none.
  const clsRight& Item(const QString& key) const;
  const clsRight* Find(const QString& key) const;  // null when absent
  int Count() const { return static_cast<int>(rights_.size()); }
  void Clear() { rights_.clear(); }

  auto begin() const { return rights_.begin(); }
  auto end() const { return rights_.end(); }

  // The XML document the security type procedures read:
  // <ROOT><ROW Rights_Name=".." Rights_mName=".." HasRights="1"/>...</ROOT>.
  QString RightsData() const;

private:
  std::vector<clsRight> rights_;
  std::vector<QString> keys_;  // the collection key of each right, lower case
};
