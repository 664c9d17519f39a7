#include "progression/BankController.h"

#include "framework/LanternInjector.h"

namespace castra {

void BankController::Initialize() {
  initialized_ = true;
  LanternInjector::the().SetObject<BankController>(this);
}

void BankController::OnDestroy() {
  if (LanternInjector::the().InjectInstance<BankController>() == this) LanternInjector::the().RemoveObject<BankController>();
}

}  // namespace castra
