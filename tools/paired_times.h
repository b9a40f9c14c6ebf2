#pragma once
// Figures from times taken side by side. The shared host's speed swings by half and more for
// seconds at a time (a fixed loop of arithmetic took 86 ms and 147 ms within one minute); a
// ratio of two times taken one after the other is spared most of that swing, where a ratio of
// the medians of two separate series carries it whole.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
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

// Growth from a smaller book to a larger one is judged against the floor's own growth in the
// same run, never against the growth in loans: a join or a sort of ten times the rows takes more
// than ten times as long on this host for plain SQL as well (tools/host_growth.sh). A member may
// grow at most this many times as much as its floor.
constexpr double MaxGrowthOverFloor = 1.25;

// A member's and its floor's growth from the smaller book's times to the larger's, each the
// median of the paired ratios, and whether the member's stays within its bound.
struct Growth {
  double member = 0;
  double floor = 0;
  bool within() const { return floor > 0 && member <= MaxGrowthOverFloor * floor; }
};

inline Growth pairedGrowth(const std::vector<double>& small, const std::vector<double>& large,
                           const std::vector<double>& floorSmall, const std::vector<double>& floorLarge) {
  return {pairedRatio(large, small), pairedRatio(floorLarge, floorSmall)};
}

// The peak resident memory a process may reach: 1 GB on the 100,000-loan book, what a report
// may take on an office PC that runs its server beside it.
constexpr double PeakTargetMb = 1024;

inline double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The process's peak resident memory since the last reset below, in KB (0 when the kernel does
// not tell it).
inline long peakResidentSinceResetKb() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  long kb = 0;
  char line[256];
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(status);
  return kb;
}

// What the process holds now, in MB.
inline double residentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Starts the peak anew from what the process holds now.
inline void resetPeak() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// Gives freed memory back first, so that a call's peak is its own and not that of the checks, its
// floor or the calls before it.
inline void giveBackAndResetPeak() {
  malloc_trim(0);
  resetPeak();
}

// Prints the process's peak memory with its target, marking it missed; true when within.
inline bool printPeakMemory(double targetMb = PeakTargetMb) {
  const double peakMb = peakResidentMb();
  std::printf("peak memory: %.1f MB (target below %.0f MB)%s\n", peakMb, targetMb,
              peakMb > targetMb ? "  << target missed" : "");
  return peakMb <= targetMb;
}

}  // namespace devtools
