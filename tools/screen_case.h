#pragma once
// One screen's load measured in the loan report benchmark, beside its floor.
#include <functional>
#include <string>

namespace devtools {

struct ScreenCase {
  std::string name;
  double target = 0;              // the load may take at most this many times its floor; 0: information only
  std::function<void()> prepare;  // sets the globals the load reads (the book, the branch); may be empty
  std::function<int()> load;      // the screen's whole load; the rows it showed, wrote or printed
  std::function<int()> floor;     // the floor; the rows it fetched
};

}  // namespace devtools
