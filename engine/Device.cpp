#include "engine/Device.h"

namespace engine {

DeviceInfo& Device::Info() {
  static DeviceInfo info;
  return info;
}

}  // namespace engine
