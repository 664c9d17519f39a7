/*
 * Wall time comes from system_clock, which can jump when adjusted; steady_clock never goes back,
 * so it suits measuring intervals.
 */
#include "engine/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::UnixSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::MonotonicSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
