#pragma once
// One callback of a tracked signal, as the developer tools' signal inspector lists it.
// Plain record: signals neither fill nor register these.
#include <string>

namespace castra {

struct LanternSignalCallbackDebugData {
  LanternSignalCallbackDebugData(const void* signal, const void* callback, std::string className, int classLine)
      : signal(signal), callback(callback), className(std::move(className)), classLine(classLine) {}

  const void* signal;
  const void* callback;
  std::string className;
  int classLine;
};

}  // namespace castra
