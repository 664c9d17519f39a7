/*
 * Arranges the hero preview: the hero, a horse and shadow, and an escort of soldiers whose open
 * figures depend on the hero's level. RefreshPreview redoes the arrangement for the hero it is
 * given, using Tint for colour and Dress for the animation set. The cohort type decides scale,
 * position and which list of sets the soldiers draw from, and the unit's technology tier picks the
 * entry in it.
 */
#include "progression/HeroPreviewManager.h"

#include <algorithm>

#include "battle/HeroUnitData.h"
#include "battle/UpgradesController.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "framework/LanternInjector.h"
#include "state/ConfigPrefsController.h"

namespace castra {

namespace {

void Tint(engine::GameObject* go, engine::Color c) {
  if (!go) return;
  for (auto* g : go->GetComponentsInChildren<engine::ui::Graphic>(true)) g->color = c;
}

void Dress(engine::GameObject* go, const std::vector<std::string>& sets, size_t index) {
  // An empty list must leave here, because size() - 1 below would wrap round to a huge index.
  if (!go || sets.empty()) return;
  auto* animator = go->GetComponent<engine::Animator>();
  if (!animator) animator = go->AddComponent<engine::Animator>();
  // A tier past the end uses the last set: with three sets, index 5 takes entry 2. A shorter list
  // is therefore allowed.
  animator->SetController(sets[std::min(index, sets.size() - 1)]);
}

}  // namespace

void HeroPreviewManager::Awake() { LanternInjector::the().SetObject<HeroPreviewManager>(this); }

void HeroPreviewManager::OnDestroy() {
  if (LanternInjector::the().InjectInstance<HeroPreviewManager>() == this)
    LanternInjector::the().RemoveObject<HeroPreviewManager>();
}

void HeroPreviewManager::RefreshPreview(const HeroUnitData* hero) {
  heroData = hero;
  // A null hero is remembered, but the figures and the unlocked count stay as the previous hero
  // left them.
  if (!hero) return;
  const bool mounted = hero->cohortType == UnitType::Mounted;
  const float s = mounted ? 1.2f : 1.35f;
  const float y = mounted ? -1.35f : -1.1f;
  if (auto* h = heroAnimator.get()) {
    h->transform().SetLocalScale({s, s, s});
    h->transform().SetLocalPosition({-1.6f, y, 0});
    if (!hero->animator.empty()) Dress(h, {hero->animator}, 0);
  }
  if (auto* horse = heroHorse.get()) {
    horse->transform().SetLocalScale({s, s, s});
    horse->transform().SetLocalPosition({-1.6f, y, 1});
    // This horse depends on the hero's type, not on the mounted cohort, so another mounted hero is
    // shown without it.
    horse->SetActive(hero->heroType == HeroeType::RomanCommander);
  }
  if (auto* shadow = heroShadow.get()) shadow->transform().SetLocalPosition({-1.65f, mounted ? -1.3f : -1.05f, 2});

  // One figure per twelve levels; a hero without a level has none (the count of a plain
  // cohort, which the same formula gives for level 0, is not an escort).
  const int level = hero->currentLevel();
  const int escort = level > 0 ? ConfigPrefsController::GetSoldierAmmount(level) : 0;
  const int tier = UpgradesController::GetUnitTechIndex(UpgradesController::GetUnitTechTree(hero->cohortType));
  if (auto* c = horseContainer.get()) c->SetActive(mounted);
  const float figureScale = mounted ? 0.75f : 1.0f;
  unlockedFigures_ = 0;
  for (size_t i = 0; i < soldiers.size(); ++i) {
    engine::GameObject* figure = soldiers[i].get();
    if (!figure) continue;
    // With an escort of 3, figures 0 to 2 are open and those from 3 on take the locked colour.
    // Empty slots are skipped and not counted, so the unlocked count can be below the escort.
    const bool open = static_cast<int>(i) < escort;
    unlockedFigures_ += open;
    const engine::Color color = open ? engine::Color::White() : soldierLockedColor;
    figure->transform().SetLocalScale({figureScale, figureScale, figureScale});
    Tint(figure, color);
    // Horses pair with soldiers by index, and a soldier beyond the last horse simply has none. The
    // horse sets repeat in turn: with two sets, horse 3 takes set 1.
    if (mounted && i < horses.size()) {
      Tint(horses[i].get(), color);
      if (!horseAnimator.empty()) Dress(horses[i].get(), {horseAnimator[i % horseAnimator.size()]}, 0);
    }
    // A negative tier is raised to 0 before the cast; as an unsigned value it would be huge, and
    // Dress would pick the last set instead of the first.
    const auto t = static_cast<size_t>(std::max(tier, 0));
    switch (hero->cohortType) {
      case UnitType::Archer: Dress(figure, rangedAnimator, t); break;
      case UnitType::Spear: Dress(figure, spearAnimator, t); break;
      case UnitType::Sword: Dress(figure, meleeAnimator, t); break;
      case UnitType::Mounted: Dress(figure, mountedAnimator, t); break;
      // No set is applied here, so the figures keep the animation they had.
      case UnitType::Siege: break;
    }
  }
}

}  // namespace castra
