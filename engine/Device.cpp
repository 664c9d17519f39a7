#include "engine/Device.h"

namespace engine {

const char* BuildApplicationId() {
#ifdef CASTRA_RELEASE_PACKAGE
  return "org.castra.game";
#else
  return "org.castra.game.dev";
#endif
}

DeviceInfo& Device::Info() {
  static DeviceInfo info;
  return info;
}

}  // namespace engine
