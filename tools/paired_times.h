#pragma once
// Figures from times taken side by side. The shared host's speed swings by half and more for
// seconds at a time (a fixed loop of arithmetic took 86 ms and 147 ms within one minute); a
// ratio of two times taken one after the other is spared most of that swing, where a ratio of
// the medians of two separate series carries it whole.
#include <algorithm>
#include <vector>

namespace devtools {

inline double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median of times[i] / against[i]: the two series taken in turn, the i-th of each together.
inline double pairedRatio(const std::vector<double>& times, const std::vector<double>& against) {
  std::vector<double> ratios;
  for (size_t i = 0; i < times.size() && i < against.size(); ++i)
    if (against[i] > 0) ratios.push_back(times[i] / against[i]);
  return median(std::move(ratios));
}

}  // namespace devtools
