/*
 * Fills one window for a hero or a mercenary, puts it on the shared layer stack and handles the
 * two ways out of it. Initialize has to run first: it sets the type, index and callback that the
 * button handlers read, and clears closed_. Both exits pass through CloseTop, which sets closed_,
 * so a second press or a back key after closing does nothing.
 */
#include "progression/UIUnlockCharacter.h"

#include "battle/HeroUnitData.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {

void Play(SfxUI sound) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(sound);
}

// An index below 0 or past the end yields an empty string. That string is static, so the returned
// reference outlives the call.
const std::string& At(const std::vector<std::string>& list, int i) {
  static const std::string none;
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : none;
}

}  // namespace

void UIUnlockCharacter::Initialize(ArmyType type, int index, std::function<void()> onClose) {
  characterType = type;
  characterIndex = index;
  closed_ = false;
  onCloseAction_ = std::move(onClose);
  // Hero 3 still leads to the store and hero 4 is the first tavern one; mercenary 4 is not,
  // because the type is tested too.
  isTavernHero = type == ArmyType::Heroe && index > 3;
  if (!heroesData) heroesData = ConfigHeroesData::Load();
  if (isTavernHero) {
    if (auto* b = buttonChest.get()) b->gameObject()->SetActive(false);
    if (auto* b = buttonClose.get()) b->gameObject()->SetActive(true);
    if (auto* o = tavernHeroObject.get()) o->SetActive(true);
    const HeroUnitData* hero = heroesData ? heroesData->Hero(index) : nullptr;
    if (auto* t = textDescription.get()) t->text = hero ? hero->powerDescription() : std::string();
  }
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  const bool mercenary = type == ArmyType::Mercenary;
  if (auto* img = imageCharacter.get()) img->sprite = At(mercenary ? spriteMercenaries : spriteHeroes, index);
  engine::Prefs::SetInt(IndexedKey(mercenary ? keys::kTutorialMercenaryPrefix : keys::kTutorialHeroPrefix, index), 1);
  if (auto* t = textTitle.get())
    t->text = engine::Localization::Get(mercenary ? "MAP/title_unlock_mercenary" : "MAP/title_unlock_hero");
  if (auto* t = textName.get())
    t->text = mercenary ? ConfigPrefsController::GetMercenaryName(index)
                        : engine::Localization::Get("MAP/invasion_unit_hero") + std::to_string(index);
  if (auto* img = imageButtonStore.get()) img->sprite = mercenary ? spriteButtonMercenaries : spriteButtonHeroes;
  PlayerPrefsController::CheckpointSave();
  Play(SfxUI::CharacterUnlock);
  if (UILayersController* stack = layers_.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIUnlockCharacter::CloseTop() {
  closed_ = true;
  if (UILayersController* stack = layers_.get()) stack->CloseLastLayer(false);
  else gameObject()->SetActive(false);
}

void UIUnlockCharacter::ButtonPressStore() {
  if (closed_) return;
  if (isTavernHero) {
    ButtonPressClose();
    return;
  }
  const bool hero = characterType == ArmyType::Heroe;
  const int panel = hero ? 2 : 3;
  // CloseTop is used here instead of ButtonPressClose, so going to the store neither plays the
  // close sound nor runs onCloseAction_.
  CloseTop();
  // The map's display when the scene has one, else the main display: whichever registered.
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->OpenStore(panel, hero && characterIndex == 2);
}

void UIUnlockCharacter::ButtonPressClose() {
  if (closed_) return;
  Play(SfxUI::ClickClose);
  CloseTop();
  if (onCloseAction_) {
    // The callback is moved out and the member cleared before the call, so a callback that runs
    // Initialize again keeps the new action it passes in.
    auto action = std::move(onCloseAction_);
    onCloseAction_ = nullptr;
    action();
  }
}

void UIUnlockCharacter::Update() {
  // The back key leads on, whatever window is on top.
  if (engine::Input::GetBackKeyDown()) ButtonPressStore();
}

}  // namespace castra
