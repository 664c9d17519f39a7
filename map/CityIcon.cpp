/*
 * Draws a city's map icon for the current mode and turns a tap into an upgrade, an attack or a
 * defence. Initialize fetches the collider and sprite that SetStatus changes, so it has to run
 * first. SetStatus settles the look in turn by visibility, city 0, conquest and mode, and stores
 * the mode that OnPointerClick later acts on. For a battle the click applies the city's CityData
 * before calling the map controller.
 */
#include "map/CityIcon.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/physics/BoxCollider.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"
#include "map/Touch_Map.h"
#include "map/UIMapController.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
TutorialController* Tutorial() {
  if (UIMapController* map = LanternInjector::the().InjectInstance<UIMapController>()) return map->tutorialController();
  return nullptr;
}
// Without a live tutorial controller the step comes from the store, so the tutorial's limits on
// taps still hold.
int TutorialStep() {
  TutorialController* t = Tutorial();
  return t ? t->GetActualIndex() : TutorialController::ActualIndexFromStore();
}
}  // namespace

void CityIcon::Initialize(int index) {
  cityIndex = index;
  collider_ = GetComponent<engine::BoxCollider>();
  renderer_ = GetComponent<engine::SpriteRenderer>();
  SetStatus(false, MapMode::DefendColony);
}

std::optional<CityData> CityIcon::GetCityData() const { return CityData::Load(cityIndex, cityStrength, cityFaction); }

void CityIcon::SetStatus(bool visible, MapMode mapMode) {
  // Both values are kept even when the icon is hidden, because UpdateIcon replays them.
  isVisible = visible;
  settedMapMode = mapMode;
  gameObject()->SetActive(visible);
  if (!visible) return;
  engine::SpriteRenderer* sprite = renderer_.get();
  if (sprite) sprite->SetEnabled(true);
  engine::ui::Text* label = labelText.get();
  auto showLabel = [&](bool on) {
    if (engine::GameObject* l = labelObject.get()) l->SetActive(on);
  };
  const size_t i = static_cast<size_t>(cityIndex);
  if (cityIndex == 0) {
    if (label) label->text.clear();
    showLabel(false);
    return;
  }
  engine::SpriteRenderer* stars = rendererStars.get();
  if (!isConquered) {
    // An unconquered city in this mode keeps whatever sprite, label and collider it had.
    if (mapMode == MapMode::DefendColony) return;
    if (engine::BoxCollider* c = collider_.get()) {
      // The box is larger than a colony's because the released icon is smaller: 2 wide at scale
      // 0.2 gives 0.4, against 1.2 at 0.5, which gives 0.6.
      c->SetCenter({-0.25f, 0, 0});
      c->SetSize({2, 3, 3});
    }
    if (label) label->text = std::to_string(cityStrength);
    if (engine::GameObject* plus = objectPlus.get()) plus->SetActive(false);
    if (stars) stars->SetEnabled(false);
    return;
  }
  // The clamp keeps the level within the five entries of cityIcon.
  const int level = std::clamp(P::CitiesLevel[i], 0, 4);
  if (mapMode == MapMode::Invasion) {
    if (sprite) sprite->sprite = cityIcon[static_cast<size_t>(level)];
    if (stars) stars->SetEnabled(false);
    showLabel(false);
    if (label) label->text.clear();
  } else {
    if (stars) stars->SetEnabled(true);
    if (sprite) sprite->sprite = cityIconDefenceColony;
    // Star counts below 0 count as 0 and those above 3 use the fourth sprite, so a stored 5 looks
    // like 3.
    const int s = std::max(0, P::CitiesStars[i]);
    if (stars) stars->sprite = cityIconStars[static_cast<size_t>(std::min(s, 3))];
    if (s >= 3) {
      if (stars) stars->transform().SetLocalPosition({0, -0.07f, 0});
      showLabel(false);
      if (label) label->text.clear();
    } else {
      const float y = s == 0 ? 0.0f : (s == 1 ? -0.03f : -0.07f);
      if (stars) stars->transform().SetLocalPosition({0, y, 0});
      if (engine::GameObject* power = transformPowerContainer.get()) {
        power->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
        power->transform().SetLocalPosition({0.02f, 0.05f, 0});
      }
      showLabel(true);
      if (label) label->text = std::to_string(cityStrength);
    }
  }
  // Only conquered cities get this far. The scale equals their ReleasedScale, so a press that ends
  // returns the icon to this size.
  transform().SetLocalScale({0.5f, 0.5f, 0.5f});
  if (engine::BoxCollider* c = collider_.get()) {
    c->SetSize({1.2f, 1.2f, 1.2f});
    c->SetCenter({0, 0, 0});
  }
  // Level 4 is the top of the clamped range, so the plus shows for levels 0 to 3 in invasion mode
  // only.
  if (engine::GameObject* plus = objectPlus.get()) plus->SetActive(level <= 3 && mapMode == MapMode::Invasion);
}

void CityIcon::ScaleTo(float scale) {
  engine::Tween::Scale(gameObject(), {scale, scale, scale}, 0.01f).SetIgnoreTimeScale(true);
}

void CityIcon::OnPointerDown(engine::ui::PointerEventData&) { ScaleTo(isConquered ? 0.55f : 0.25f); }
void CityIcon::OnPointerExit(engine::ui::PointerEventData&) { ScaleTo(ReleasedScale()); }

void CityIcon::OnPointerClick(engine::ui::PointerEventData& e) {
  UILayersController* layers = LanternInjector::the().InjectInstance<UILayersController>();
  if (layers && !layers->onBaseLayer()) return;
  // A tap through an interface element lying over the city is the element's.
  if (!engine::ui::UI::RaycastAll(e.position).empty()) return;
  if (Touch_Map* camera = LanternInjector::the().InjectInstance<Touch_Map>()) camera->SaveCameraPosition();
  ScaleTo(ReleasedScale());
  UIMapController* map = LanternInjector::the().InjectInstance<UIMapController>();
  // Read before the map controller is called, so the check after the action uses the step at which
  // the tap began.
  const int step = TutorialStep();
  if (settedMapMode == MapMode::Invasion) {
    // Step 25 accepts only city 1, and that tap moves the tutorial to 26 unless its data could not
    // be loaded.
    if (step == 25 && cityIndex != 1) return;
    if (isConquered) {
      if (cityIndex != 0 && map) map->ButtonCityUpgrade(this);
    } else {
      std::optional<CityData> data = GetCityData();
      if (!data) return;  // logged; a city that cannot be fought opens nothing
      // ButtonCityAttack is given no city, so the set-up has to be applied first.
      data->ApplyInvasion();
      if (map) map->ButtonCityAttack();
    }
    if (step == 25 && cityIndex == 1)
      if (TutorialController* t = Tutorial()) t->ActivateStep(26);
    return;
  }
  if (!isConquered) return;
  std::optional<CityData> data = GetCityData();
  if (!data) return;
  data->ApplyDefendColony(PlayerPrefsController::CitiesStars[static_cast<size_t>(cityIndex)]);
  if (map) map->ButtonCityDefend(this);
}

}  // namespace castra
