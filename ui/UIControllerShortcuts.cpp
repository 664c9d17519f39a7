// The home screen's shortcut helpers: the ammunition pictures of the tower and catapult
// shortcuts, the highlights the tavern and the bank ask for, the pulse of the marks, the
// colony set-up's placement of the shortcuts over the field, and the marks of a segmented
// progress bar.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Resources.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/UILayersController.h"
#include "progression/BankController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "ui/UIController.h"

namespace castra {

using engine::GameObject;
using engine::Tween;
using engine::Vec3;

namespace {
// The cast to size_t covers both ends of the range check: a negative value turns into a huge
// index, so the single test k < sprites.size() refuses it along with values past the list. A
// refused value leaves the old sprite on the button.
template <class V>
void Picture(const engine::Ref<engine::ui::Button>& button, const std::vector<std::string>& sprites, V ammo) {
  const size_t k = static_cast<size_t>(ammo);
  if (engine::ui::Button* b = button.get(); b && k < sprites.size())
    if (auto* img = b->GetComponent<engine::ui::Image>()) img->sprite = sprites[k];
}
}  // namespace

// Run again whenever the screen or the stored ammunition changes, since nothing here watches them.
// Upgrade reads the player's set-up, Defend the colony's, and on other screens the pictures stay
// as they were. Each loop ends at the shorter of its button list and its ammunition list, so the
// two need not match in length.
void UIController::UpdateAmmoPictures() {
  const WorldScreen screen = MainController::worldScreen;
  if (screen == WorldScreen::Upgrade) {
    for (size_t i = 0; i < buttonUpgradeTower.size() && i < PlayerPrefsController::TowerAmmo.size(); ++i)
      Picture(buttonUpgradeTower[i], spriteTowerAmmo, PlayerPrefsController::TowerAmmo[i]);
    for (size_t i = 0; i < buttonUpgradeCatapult.size() && i < PlayerPrefsController::CatapultAmmo.size(); ++i)
      Picture(buttonUpgradeCatapult[i], spriteCatapultAmmo, PlayerPrefsController::CatapultAmmo[i]);
  } else if (screen == WorldScreen::Defend) {
    // The colony's own set-up.
    for (size_t i = 0; i < buttonUpgradeTower.size() && i < EnemyPrefsController::TowerAmmo.size(); ++i)
      Picture(buttonUpgradeTower[i], spriteTowerAmmo, EnemyPrefsController::TowerAmmo[i]);
    for (size_t i = 0; i < buttonUpgradeCatapult.size() && i < EnemyPrefsController::CatapultAmmo.size(); ++i)
      Picture(buttonUpgradeCatapult[i], spriteCatapultAmmo, EnemyPrefsController::CatapultAmmo[i]);
  }
}

// --- Highlights ---------------------------------------------------------------------------------

void UIController::HighlightSelectedButton(GameObject* highlight) {
  // Clearing comes before the null test, so a call with null still switches the old highlight off.
  // At most one element is remembered, which is why everything shown this way has to go through
  // here.
  TryClearHighlight();
  if (!highlight) return;
  highlight->SetActive(true);
  _previousHighlightedElement = highlight;
}

// The reference is dropped even when its object is already gone, so a second call does nothing.
void UIController::TryClearHighlight() {
  if (GameObject* last = _previousHighlightedElement.get()) last->SetActive(false);
  _previousHighlightedElement = nullptr;
}

void UIController::TryHighlightBankButton(GameObject* highlight) {
  // A bank with money waiting pays at once: nothing to point at.
  BankController* bank = LanternInjector::the().InjectInstance<BankController>();
  // A missing bank and one that is not ready count as having nothing to pay, so the highlight goes
  // on. With a ready bank, 0 waiting highlights and 1 does not. In that last case
  // HighlightSelectedButton is not called, so an earlier highlight stays lit.
  if (!bank || !bank->IsReady() || bank->GetRewardAccumulated() < 1) HighlightSelectedButton(highlight);
}

void UIController::CloseAllLayers() {
  if (auto* stack = LanternInjector::the().InjectInstance<UILayersController>()) stack->CloseAllLayers();
}

void UIController::Pulse(GameObject* go, float scale, int cycles) {
  if (!go) return;
  // The order matters. A pulse cut off halfway leaves the object at an in-between size, and a new
  // one begun from there would swing between that size and the target. Cancelling first and then
  // going back to 1 gives each pulse the same base.
  Tween::CancelAll(go);
  go->transform().SetLocalScale({1, 1, 1});
  Tween::Scale(go, {scale, scale, 1}, 0.5f).SetEase(engine::Ease::InOutSine).SetLoopPingPong(cycles);
}

// --- The colony set-up's shortcuts over the field -----------------------------------------------

void UIController::PlaceShortcutsOverColony() {
  // In these tables x and y are anchored coordinates and z is a local depth; place() below writes
  // them in two separate steps.
  static constexpr Vec3 kTowers[6] = {{96.5f, -58.7f, 246.3f},  {82.3f, 8.9f, 304.2f},     {169.6f, -24.3f, 705.3f},
                                      {189.53f, -44.4f, 656.07f}, {590.5f, -4.6f, 688.7f}, {160.85f, -41.5f, 692.61f}};
  static constexpr Vec3 kCatapults[2] = {{116.6f, -25.5f, 263.34f}, {181, -43.4f, 100}};
  static constexpr Vec3 kHeroes[2] = {{34, 0, 50}, {0, 0, 100}};
  // The anchored position is set first and the local position read afterwards, so the x and y that
  // the anchoring produced are kept and only z is replaced. The first tower gets anchored (96.5,
  // -58.7) and then depth 246.3. Writing p.x and p.y as local coordinates would undo the
  // anchoring. An object with no RectTransform changes in depth only.
  auto place = [](const engine::Ref<GameObject>& go, Vec3 p) {
    GameObject* g = go.get();
    if (!g) return;
    if (auto* rt = g->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition({p.x, p.y});
    const Vec3 lp = g->transform().localPosition();
    g->transform().SetLocalPosition({lp.x, lp.y, p.z});
  };
  auto turn = [](const engine::Ref<GameObject>& go) {
    if (GameObject* g = go.get()) g->transform().SetLocalEulerAngles({0, 20, 0});
  };
  // The bounds 6, 2 and 2 are the table sizes above and have to change together with them.
  for (size_t i = 0; i < 6; ++i) place(buttonTransformUpgradeTower[i], kTowers[i]);
  for (size_t i = 0; i < 2; ++i) place(buttonTransformUpgradeCatapult[i], kCatapults[i]);
  for (size_t i = 0; i < 2; ++i) place(buttonTransformUpgradeHeroe[i], kHeroes[i]);
  for (const auto& g : buttonTransformMainUpgradeTower) turn(g);
  for (const auto& g : buttonTransformMainUpgradeCatapult) turn(g);
  for (const auto& g : buttonTransformMainUpgradeHeroe) turn(g);
}

// --- Segmented bars -----------------------------------------------------------------------------

int UIController::SetProgressBarSeparators(GameObject* progressBar, int amountSeparators, const std::string& objectPath,
                                           float sizeOffset) {
  auto* bar = progressBar ? progressBar->GetComponent<engine::ui::RectTransform>() : nullptr;
  // With no bar there is nothing to divide, and 0 marks are reported. The child list below is
  // copied before the walk, because destroying marks changes the bar's own list.
  if (!bar) return 0;
  // A bar drawn again gets its marks anew, not a second set.
  for (GameObject* child : std::vector<GameObject*>(progressBar->children()))
    if (child->name() == kSeparatorName) engine::DestroyImmediate(child);
  const engine::Vec2 size = bar->size();
  const float n = static_cast<float>(amountSeparators);
  int made = 0;
  // A bar of n parts has n - 1 inner borders, so counting starts at 1, and an amount of 1 or less
  // makes no marks.
  for (int i = 1; i < amountSeparators; ++i) {
    GameObject* mark = engine::Resources::Instantiate(objectPath, progressBar);
    // Every mark comes from the same path, so one failure ends the loop. The returned count can
    // then be lower than amountSeparators - 1.
    if (!mark) break;
    // This name is how the next call finds the marks it has to remove.
    mark->SetName(kSeparatorName);
    if (auto* rt = mark->GetComponent<engine::ui::RectTransform>()) {
      // x is measured from the middle of the bar, hence the half width taken off. For a width of
      // 200 and 4 parts the marks land at -50, 0 and 50.
      rt->SetAnchoredPosition({size.x / n * static_cast<float>(i) - size.x / 2, 0});
      // The mark keeps its own width; its height follows the bar, so a bar 20 high with sizeOffset
      // 0.5 gives 10.
      rt->SetSizeDelta({rt->sizeDelta().x, size.y * sizeOffset});
    }
    // Behind the fill.
    mark->SetAsFirstSibling();
    ++made;
  }
  return made;
}

}  // namespace castra
