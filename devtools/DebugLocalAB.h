#pragma once
// A holder with no commands: its tab stays empty.
#include "devtools/AbstractCommanderHolder.h"

namespace castra {

class DebugLocalAB : public AbstractCommanderHolder {
 public:
  DebugLocalAB() { tabName = "LocalAB"; }
  std::string typeName() const override { return "DebugLocalAB"; }
};

}  // namespace castra
