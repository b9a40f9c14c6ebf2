#pragma once
// How long a screen's load left the event loop unserved: while the loop is not served the
// window does not paint, so its progress bar stands still and Cancel cannot be pressed. A timer
// due at every pass of the loop stamps the time each time the loop serves it; the longest gap
// between two stamps, from the watch's start to its end, is the longest the screen stood still.
#include <QElapsedTimer>
#include <QTimer>

namespace devtools {

class StillWatch {
public:
  StillWatch();
  // Ends the watch: serves the loop once, as it is served when the load returns to it (the
  // screen's first paint after the load counts), and answers the longest still in milliseconds.
  double finish();
  // Where the longest still began and ended, in milliseconds from the watch's start.
  double longestFromMs() const { return longestFrom_; }
  double longestToMs() const { return longestFrom_ + longest_; }

private:
  void stamp();

  QTimer ticks_;
  QElapsedTimer clock_;
  double last_ = 0;
  double longest_ = 0;
  double longestFrom_ = 0;
};

}  // namespace devtools
