#pragma once
// One tracked signal with the class and line that created it, for the signal inspector.
// Plain record: signals neither fill nor register these.
#include <string>
#include <vector>

#include "framework/LanternSignalCallbackDebugData.h"

namespace castra {

struct LanternSignalDebugData {
  LanternSignalDebugData(const void* signal, std::string className, int classLine)
      : signal(signal), className(std::move(className)), classLine(classLine) {}

  const void* signal;
  std::string className;
  int classLine;
  std::vector<LanternSignalCallbackDebugData> callbackDebug;
};

}  // namespace castra
