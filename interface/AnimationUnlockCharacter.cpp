/*
 * Fills the banner with a portrait and a name, starts its timer and puts it on the window stack.
 * unlockType must be set before Initialize, which chooses the sprite list and the name by it.
 */
#include "interface/AnimationUnlockCharacter.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"
#include "state/ConfigPrefsController.h"

namespace castra {

void AnimationUnlockCharacter::Initialize(int index) {
  uiLayersController = LanternInjector::the().InjectInstance<UILayersController>();
  characterIndex = index;
  const auto& sprites = unlockType == CardUnlock::Mercenary ? spriteMercenaries : spriteHeroes;
  // An index outside the list leaves the portrait as it was; the name and the timer are still set.
  if (index >= 0 && index < static_cast<int>(sprites.size())) {
    if (auto* portrait = imagePortrait.get()) portrait->sprite = sprites[index];
  } else {
    engine::Log::Warning("UI - no portrait for character " + std::to_string(index));
  }
  const std::string name = unlockType == CardUnlock::Mercenary
                               ? ConfigPrefsController::GetMercenaryName(index)
                               : engine::Localization::Get("MAP/invasion_unit_hero") + std::to_string(index);
  if (auto* text = textName.get()) text->text = name;
  // Unscaled, so the banner also closes while the game's time is stopped.
  Invoke("CloseLayer", timeToDestroy, [this] { CloseLayer(); }, /*unscaled*/ true);
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void AnimationUnlockCharacter::CloseLayer() {
  // The handle kept from AddLayer names the slot to close.
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  engine::Destroy(gameObject());
}

}  // namespace castra
