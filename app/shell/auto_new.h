#pragma once
// A shared object that comes into being the first time it is used and lives until released.
// The pointer is type-erased, so a header may declare one for a class it only forward-declares;
// only the code that uses the object needs the full class.
#include <memory>

template <class T>
class AutoNew {
public:
  T& operator*() {
    if (!object_) object_ = std::make_shared<T>();
    return *object_;
  }
  T* operator->() { return &**this; }
  // Without creating it: whether the object exists.
  explicit operator bool() const { return static_cast<bool>(object_); }
  // Replaces the object (a null pointer releases it; the next use creates a fresh one).
  void reset(std::shared_ptr<T> object = {}) { object_ = std::move(object); }
  const std::shared_ptr<T>& shared() const { return object_; }

private:
  std::shared_ptr<T> object_;
};
