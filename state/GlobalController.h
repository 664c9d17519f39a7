#pragma once
// An object of the start-up scenes that stays for the whole run, registered under its own
// type.
#include "engine/Component.h"

namespace castra {

class GlobalController : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace castra
