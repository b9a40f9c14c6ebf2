#pragma once
// The enrolled templates a caller holds on to: ordered, positions from 1, each member under an
// optional unique text key.
#include <memory>
#include <vector>
#include <QString>
#include "clsTemplate.h"

class clsTemplates {
  using Items = std::vector<std::shared_ptr<clsTemplate>>;

public:
  // Appends a new member (under sKey when it is not empty); a key already present throws
  // std::invalid_argument.
  std::shared_ptr<clsTemplate> Add(const QByteArray& Template, int MaskIndex, const QString& sKey = QString());
  // A missing position or key throws std::out_of_range.
  std::shared_ptr<clsTemplate> Item(int position) const;
  std::shared_ptr<clsTemplate> Item(const QString& key) const;
  void Remove(int position);
  void Remove(const QString& key);
  int Count() const { return static_cast<int>(items_.size()); }
  bool Exists(const QString& key) const { return indexOf(key) >= 0; }

  // The members in the order they were added.
  Items::const_iterator begin() const { return items_.begin(); }
  Items::const_iterator end() const { return items_.end(); }

private:
  int indexOf(const QString& key) const;
  std::size_t checkedIndex(int position) const;

  Items items_;
  std::vector<QString> keys_;  // beside items_; empty for a member without a key
};
