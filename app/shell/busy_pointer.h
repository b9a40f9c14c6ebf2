#pragma once
// The main window's mouse pointer: 99 is the busy pointer shown during long work, 0 normal.

void setMousePointer(int pointer);
int mousePointer();

// While a window asks the user in the middle of long work (the login, the branch choice of a
// company's opening), the normal pointer; the pointer before comes back when it closes.
class NormalPointerWhileAsking {
public:
  NormalPointerWhileAsking() : before_(mousePointer()) { setMousePointer(0); }
  ~NormalPointerWhileAsking() { setMousePointer(before_); }
  NormalPointerWhileAsking(const NormalPointerWhileAsking&) = delete;
  NormalPointerWhileAsking& operator=(const NormalPointerWhileAsking&) = delete;

private:
  int before_;
};
