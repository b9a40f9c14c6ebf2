#pragma once
// A form's indexed controls: Txt(3).text(). Each control keeps its own Index for its events.
#include <map>
#include <stdexcept>
#include <QPointer>
#include <QString>

namespace vorn {

template <typename T>
class ControlArray {
public:
  // Adds a control under an index and tells it that index.
  T* add(int index, T* control) {
    control->setIndex(index);
    controls_[index] = control;
    return control;
  }
  T& operator()(int index) const {
    auto it = controls_.find(index);
    if (it == controls_.end() || !it->second)
      throw std::out_of_range("control array has no element " + std::to_string(index));
    return *it->second;
  }
  bool contains(int index) const {
    auto it = controls_.find(index);
    return it != controls_.end() && it->second;
  }
  int lowerBound() const { return controls_.empty() ? 0 : controls_.begin()->first; }
  int upperBound() const { return controls_.empty() ? -1 : controls_.rbegin()->first; }

private:
  std::map<int, QPointer<T>> controls_;
};

}  // namespace vorn
