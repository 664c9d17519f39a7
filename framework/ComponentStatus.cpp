/*
 * Turns a service status into its enumerator's name as text, so 2 gives "INITIALIZED".
 */
#include "framework/ComponentStatus.h"

namespace castra {

const char* ToString(ComponentStatus s) {
  switch (s) {
    case ComponentStatus::OFF:
      return "OFF";
    case ComponentStatus::INITIALIZING:
      return "INITIALIZING";
    case ComponentStatus::INITIALIZED:
      return "INITIALIZED";
    case ComponentStatus::ERROR:
      return "ERROR";
    case ComponentStatus::TIME_OUT:
      return "TIME_OUT";
  }
  // Reached when a cast put another number in the enum, such as 7.
  return "?";
}

}  // namespace castra
