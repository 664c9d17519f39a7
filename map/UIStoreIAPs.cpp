/*
 * Fills the gem packs' labels and passes a tap on to the purchase service. Initialize has to run
 * first for the click sound, as it stores the sound controller.
 */
#include "map/UIStoreIAPs.h"

#include "engine/ui/Text.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "map/LanternEngineIAP.h"
#include "state/ConfigPrefsController.h"

namespace castra {

void UIStoreIAPs::Initialize(SfxUIController* sfxUIController) {
  sfx_ = sfxUIController;
  LanternEngineIAP* iap = LanternInjector::the().InjectInstance<LanternEngineIAP>();
  // A label's position is its pack index, so the order of the labels must match the indexes the
  // buttons pass. Without the service the prices stay blank, while the rewards below still come
  // from the config.
  for (size_t i = 0; i < textPriceIAP.size(); ++i)
    if (auto* t = textPriceIAP[i].get()) t->text = iap ? iap->GetPrice(static_cast<int>(i), false) : std::string{};
  for (size_t i = 0; i < textRewardIAP.size() && i < ConfigPrefsController::iapReward.size(); ++i)
    if (auto* t = textRewardIAP[i].get())
      t->text = LanternFormatter::FormatNumber(static_cast<float>(ConfigPrefsController::iapReward[i]), "##0");
}

void UIStoreIAPs::ButtonBuyIAP(int iapIndex) {
  if (SfxUIController* s = sfx_.get()) s->PlaySound(SfxUI::ClickDefault);
  // Only asks for the purchase; no gems are added in this method.
  if (LanternEngineIAP* iap = LanternInjector::the().InjectInstance<LanternEngineIAP>()) iap->PurchaseIAP(iapIndex);
}

}  // namespace castra
