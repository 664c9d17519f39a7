#pragma once
// The signal self-test: a permanent, a twice-counted and a one-shot listener over three
// dispatches, then the permanent one removed by an equal callback, each step in the log.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "framework/LanternSignal.h"

namespace castra {

class SignalsTest : public engine::Component {
 public:
  LanternSignal testSignal1;
  static std::vector<std::string> ExpectedLines();
  void Start() override;

 private:
  void Permanent();
  void Twice();
  void Once();
};

}  // namespace castra
