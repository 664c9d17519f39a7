#pragma once
// The desktop store's confirmation: one accept/cancel dialog per purchase naming the
// product and its price. Buy confirms; Cancel, the back key or the dialog going away
// unanswered (a scene change) cancels.
#include "engine/Component.h"
#include "services/SimulatedPurchases.h"

namespace castra {

class UIInteractableDialog;

class SimulatedStoreDialog : public engine::Component {
 public:
  // The simulator's confirmDialog.
  static UIInteractableDialog* Ask(const StoreProduct& product, SimulatedPurchases::Decide decide);

  void OnDestroy() override;

 private:
  void Buy() { Answer(true); }
  void Cancel() { Answer(false); }
  void Answer(bool buy);
  SimulatedPurchases::Decide decide_;
};

}  // namespace castra
