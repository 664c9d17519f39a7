#pragma once
// A holder with no commands; its three panel templates are read by nothing.
#include "devtools/AbstractCommanderHolder.h"

namespace castra {

class DebugPanelsCommand : public AbstractCommanderHolder {
 public:
  DebugPanelsCommand() { tabName = "Panels"; }
  std::string typeName() const override { return "DebugPanelsCommand"; }
};

}  // namespace castra
