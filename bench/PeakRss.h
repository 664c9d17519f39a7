#pragma once
// The process's peak resident memory in megabytes, as the benchmarks report it.
#include <sys/resource.h>

namespace castra::bench {

inline double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace castra::bench
