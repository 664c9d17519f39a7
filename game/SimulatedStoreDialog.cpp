/*
 * Shows the purchase confirmation and passes its outcome to the decide callback. Both buttons and
 * the component's destruction end in Answer, which lets only the first of them through.
 */
#include "game/SimulatedStoreDialog.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "interface/UIInteractableDialog.h"

namespace castra {

UIInteractableDialog* SimulatedStoreDialog::Ask(const StoreProduct& product, SimulatedPurchases::Decide decide) {
  UIInteractableDialog* dialog = UIInteractableDialog::CreateGenericDialogInteractable(
      "STORE/simulator_title", "STORE/simulator_body", "STORE/simulator_buy", "NORMAL/cancel", 520, 300);
  if (!dialog) {
    engine::Log::Error("STORE SIMULATOR - the confirmation could not be shown; \"" + product.id + "\" not bought");
    // Without a dialog nobody can answer, so the purchase is declined here and the caller is not
    // left waiting.
    if (decide) decide(false);
    return nullptr;
  }
  if (engine::ui::Text* body = dialog->middleText.get())
    body->text = engine::Localization::Get("STORE/simulator_body", {product.id, product.priceText});
  auto* self = dialog->gameObject()->AddComponent<SimulatedStoreDialog>();
  self->decide_ = std::move(decide);
  dialog->onAcceptDialog.AddSingleCallback(self, &SimulatedStoreDialog::Buy);
  dialog->onCancelDialog.AddSingleCallback(self, &SimulatedStoreDialog::Cancel);
  return dialog;
}

void SimulatedStoreDialog::Answer(bool buy) {
  // Emptied before the call: if the callback destroys the dialog, OnDestroy finds nothing left to
  // answer.
  if (SimulatedPurchases::Decide d = std::move(decide_)) {
    decide_ = nullptr;
    d(buy);
  }
}

void SimulatedStoreDialog::OnDestroy() { Answer(false); }

}  // namespace castra
