#include "clsTemplates.h"
#include <stdexcept>

std::shared_ptr<clsTemplate> clsTemplates::Add(const QByteArray& Template, int MaskIndex, const QString& sKey) {
  if (!sKey.isEmpty() && Exists(sKey)) throw std::invalid_argument("key already present: " + sKey.toStdString());
  auto item = std::make_shared<clsTemplate>();
  item->setTemplate(Template);
  item->setMaskIndex(MaskIndex);
  items_.push_back(item);
  keys_.push_back(sKey);
  return item;
}

int clsTemplates::indexOf(const QString& key) const {
  if (key.isEmpty()) return -1;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return static_cast<int>(i);
  return -1;
}

std::size_t clsTemplates::checkedIndex(int position) const {
  if (position < 1 || position > Count())
    throw std::out_of_range("no template at position " + std::to_string(position));
  return static_cast<std::size_t>(position - 1);
}

std::shared_ptr<clsTemplate> clsTemplates::Item(int position) const { return items_[checkedIndex(position)]; }

std::shared_ptr<clsTemplate> clsTemplates::Item(const QString& key) const {
  const int index = indexOf(key);
  if (index < 0) throw std::out_of_range("no template under key " + key.toStdString());
  return items_[static_cast<std::size_t>(index)];
}

void clsTemplates::Remove(int position) {
  const std::size_t index = checkedIndex(position);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

void clsTemplates::Remove(const QString& key) {
  const int index = indexOf(key);
  if (index < 0) throw std::out_of_range("no template under key " + key.toStdString());
  Remove(index + 1);
}
