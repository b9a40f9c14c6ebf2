#pragma once
// The ordered record list behind the component libraries' collection classes: positions from
// 1, each record under an optional unique key compared without regard to case. An unknown
// position or key throws std::out_of_range, a repeated key std::invalid_argument, each naming
// it with the record's noun ("no receipt line at position 4").
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <QSet>
#include <QString>

namespace basekit {

template <typename T>
class RecordCollection {
  struct Entry {
    QString key;  // case-folded; empty for a record without a key
    std::shared_ptr<T> record;
  };
  using Entries = std::vector<Entry>;

public:
  std::shared_ptr<T> Item(int position) const { return entries_[checkedIndex(position)].record; }
  std::shared_ptr<T> Item(const QString& key) const { return entries_[keyIndex(key)].record; }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Exists(const QString& key) const { return !key.isEmpty() && keys_.contains(key.toCaseFolded()); }

  void Remove(int position) { eraseAt(checkedIndex(position)); }
  // Appends the other collection's records, without their keys (a list read whole before it
  // joins this one).
  void appendAll(const RecordCollection& other) {
    for (const Entry& entry : other.entries_) entries_.push_back(Entry{QString(), entry.record});
  }
  void Remove(const QString& key) { eraseAt(keyIndex(key)); }

  // Walks the records in list order.
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::shared_ptr<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::shared_ptr<T>*;
    using reference = const std::shared_ptr<T>&;

    explicit const_iterator(typename Entries::const_iterator inner) : inner_(inner) {}
    const std::shared_ptr<T>& operator*() const { return inner_->record; }
    const_iterator& operator++() {
      ++inner_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++inner_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return inner_ == other.inner_; }

  private:
    typename Entries::const_iterator inner_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

protected:
  explicit RecordCollection(std::string noun) : noun_(std::move(noun)) {}

  // Appends the record, under sKey when that is not empty.
  std::shared_ptr<T> append(std::shared_ptr<T> record, const QString& sKey) {
    const QString folded = sKey.toCaseFolded();
    if (!folded.isEmpty()) {
      if (keys_.contains(folded))
        throw std::invalid_argument(noun_ + " key already held: " + sKey.toStdString());
      keys_.insert(folded);
    }
    entries_.push_back(Entry{folded, record});
    return record;
  }

private:
  std::size_t checkedIndex(int position) const {
    if (position < 1 || position > Count())
      throw std::out_of_range("no " + noun_ + " at position " + std::to_string(position));
    return static_cast<std::size_t>(position - 1);
  }

  std::size_t keyIndex(const QString& key) const {
    const QString folded = key.toCaseFolded();
    if (!folded.isEmpty() && keys_.contains(folded)) {
      for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == folded) return i;
    }
    throw std::out_of_range("no " + noun_ + " under key " + key.toStdString());
  }

  void eraseAt(std::size_t index) {
    keys_.remove(entries_[index].key);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  std::string noun_;
  Entries entries_;
  QSet<QString> keys_;
};

}  // namespace basekit
