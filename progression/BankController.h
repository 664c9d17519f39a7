#pragma once
#include "engine/Component.h"

namespace castra {

// The bank as the main scene needs it: started once at scene start-up and registered so
// that the display and the windows find it. Its filling, paying and timers come later.
// It never pays anything before it is initialised.
class BankController : public engine::Component {
 public:
  // Starts the bank and registers it.
  void Initialize();
  bool initialized() const { return initialized_; }
  void OnDestroy() override;

 private:
  bool initialized_ = false;
};

}  // namespace castra
