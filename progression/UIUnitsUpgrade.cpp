/*
 * Runs the window that sells unit upgrades by family. A family's progress is a row of saved tiers,
 * each counting steps up to 3, and the first tier below 3 is the one on sale. ButtonPressUpgrade
 * raises that step, takes the money and saves, then UpdateWindowStatus works out everything shown
 * from the saved state again. Update calls it too whenever the whole amount of money changes, so
 * the buttons follow money earned or spent elsewhere.
 */
#include "progression/UIUnitsUpgrade.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "progression/AchievementsCheck.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {
using C = ConfigPrefsController;
using P = PlayerPrefsController;
void Play(SfxUI s) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
std::string Whole(float v) { return LanternFormatter::FormatNumber(v, LanternFormatter::kWhole); }
void Unique(const std::string& e) {
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic(e);
}
}  // namespace

// The tiers refer to the saved values and are not a copy: ButtonPressUpgrade changes the player's
// progress by adding to them. An index outside 0 to 3 gives the siege family.
UIUnitsUpgrade::Family UIUnitsUpgrade::FamilyAt(int index) {
  switch (index) {
    case 0: return {P::UnitsTechMelee, CohortType::Mixed, CohortSubType::None, "UNITS/melee", "Upgrarde Melee Soldier"};
    case 1: return {P::UnitsTechSpear, CohortType::Mixed, CohortSubType::Spear, "UNITS/spear", "Upgrade Lancer"};
    case 2: return {P::UnitsTechRanged, CohortType::Ranged, CohortSubType::Javaline, "UNITS/ranged", "Upgrade Ranged Soldier"};
    case 3: return {P::UnitsTechMounted, CohortType::Mixed, CohortSubType::Mounted, "UNITS/mounted", "Upgrade Cavalry"};
    default: return {P::UnitsTechSiege, CohortType::Siege, CohortSubType::None, "UNITS/siege", "Upgrade Siege"};
  }
}

// Counts the finished tiers from the front, which is also the index of the tier in progress: 3, 3,
// 1, 0 gives 2. When all are finished it returns the size, so callers must check the result before
// indexing.
int UIUnitsUpgrade::CurrentTier(std::span<const int> tiers) {
  int n = 0;
  while (static_cast<size_t>(n) < tiers.size() && tiers[static_cast<size_t>(n)] >= 3) ++n;
  return n;
}

// The last tier already counts as complete at step 2: with four tiers, 3, 3, 3, 1 can still be
// upgraded but 3, 3, 3, 2 can't. Testing for an empty family first keeps back() from being called
// on one.
bool UIUnitsUpgrade::AtMaximum(std::span<const int> tiers) {
  const int tier = CurrentTier(tiers);
  return tiers.empty() || static_cast<size_t>(tier) >= tiers.size() ||
         (static_cast<size_t>(tier) == tiers.size() - 1 && tiers.back() >= 2);
}

// Each area waits for one particular tier to be finished: area 1 opens when the spear tier at
// index 1 reaches step 3. An unknown area stays closed.
bool UIUnitsUpgrade::AreaOpen(int area) {
  switch (area) {
    case 0: return P::UnitsTechMelee[0] == 3;
    case 1: return P::UnitsTechSpear[1] == 3;
    case 2: return P::UnitsTechSpear[2] == 3;
    case 3: return P::UnitsTechRanged[1] == 3;
  }
  return false;
}

void UIUnitsUpgrade::Awake() { LanternInjector::the().SetObject<UIUnitsUpgrade>(this); }

void UIUnitsUpgrade::OnDestroy() {
  if (LanternInjector::the().InjectInstance<UIUnitsUpgrade>() == this) LanternInjector::the().RemoveObject<UIUnitsUpgrade>();
}

// Runs each time the window is shown, because ButtonPressClose closes the layer and deactivates
// the object. Every opening therefore needs a new layer.
void UIUnitsUpgrade::OnEnable() {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  Play(SfxUI::ClickDefault);
  UpdateWindowStatus();
  if (UILayersController* stack = layers_.get()) layer = stack->AddLayer(gameObject(), false);
}

void UIUnitsUpgrade::UpdateWindowStatus() {
  const std::string max = engine::Localization::Get("NORMAL/max_big");
  for (int f = 0; f < kFamilies; ++f) {
    const Family fam = FamilyAt(f);
    FamilyView& v = families[static_cast<size_t>(f)];
    const int tier = CurrentTier(fam.tiers);
    actualIndex[static_cast<size_t>(f)] = tier;
    const bool atMax = AtMaximum(fam.tiers);
    // Cleared first, because the code below writes nothing for a finished family or for a step
    // without a gain, and the old text would stay.
    for (auto& t : v.textStatsOld)
      if (auto* p = t.get()) p->text.clear();
    for (auto& t : v.textStatsNew)
      if (auto* p = t.get()) p->text.clear();
    const bool inside = static_cast<size_t>(tier) < fam.tiers.size();
    const int s = inside ? fam.tiers[static_cast<size_t>(tier)] : 0;
    if (inside) {
      const float now[3] = {C::GetUnitsRomanHealth(fam.type, fam.subType, tier, s),
                            C::GetUnitsRomanAttack(fam.type, fam.subType, tier, s),
                            C::GetUnitsRomanDefence(fam.type, fam.subType, tier, s)};
      // Compares with the next step of the same tier, even when that step finishes it: at step 2
      // the gain shown is that of step 3, not of the next tier's start.
      const float next[3] = {C::GetUnitsRomanHealth(fam.type, fam.subType, tier, s + 1),
                             C::GetUnitsRomanAttack(fam.type, fam.subType, tier, s + 1),
                             C::GetUnitsRomanDefence(fam.type, fam.subType, tier, s + 1)};
      for (size_t k = 0; k < 3; ++k) {
        if (auto* t = v.textStatsOld[k].get()) t->text = Whole(now[k]);
        if (auto* t = v.textStatsNew[k].get(); t && !atMax && next[k] - now[k] > 0) t->text = "+" + Whole(next[k] - now[k]);
      }
    }
    // Marks count from step 0, so the first is lit as soon as a tier begins and step 2 lights
    // three.
    for (size_t i = 0; i < v.imageUpgradeLvl.size(); ++i)
      if (auto* pip = v.imageUpgradeLvl[i].get()) pip->SetEnabled(s >= static_cast<int>(i));
    if (auto* img = v.imagePortrait.get(); img && static_cast<size_t>(tier) < v.spritePortrait.size())
      img->sprite = v.spritePortrait[static_cast<size_t>(tier)];
    // The key ends in the tier's index from 0, such as UNITS/melee1 for the second tier, while the
    // Roman number below counts from 1.
    if (auto* t = v.textName.get()) t->text = engine::Localization::Get(fam.nameKey + std::to_string(tier));
    const int price = C::GetUpgradeUnitPrice(fam.type, fam.subType, tier);
    if (auto* t = v.textButtonPrice.get()) t->text = atMax ? max : Whole(static_cast<float>(price));
    if (auto* b = v.buttonUpgrade.get()) b->SetInteractable(!atMax && static_cast<float>(price) <= P::playerMoney());
    SetPortraitHistory(v, tier, static_cast<int>(fam.tiers.size()));
    if (auto* t = v.textNumber.get()) t->text = LanternFormatter::GetRomanNumber(tier + 1);
  }
  for (int k = 0; k < 4; ++k) {
    const bool open = AreaOpen(k);
    if (auto* o = objectAreaUnlocked[static_cast<size_t>(k)].get()) o->SetActive(open);
    if (auto* o = objectAreaLocked[static_cast<size_t>(k)].get()) o->SetActive(!open);
  }
}

// Shows the cards up to the current tier, plus the next one as a locked preview. At tier 2, cards
// 0 and 1 have the old size and color, card 2 is white at the current size, card 3 is locked and
// later ones are hidden.
void UIUnitsUpgrade::SetPortraitHistory(FamilyView& v, int tier, int tierCount) {
  for (size_t i = 0; i < v.transformHistory.size(); ++i) {
    auto* rt = v.transformHistory[i].get();
    if (!rt) continue;
    auto* img = i < v.imageHistory.size() ? v.imageHistory[i].get() : nullptr;
    auto* lock = i < v.objectHistoryLock.size() ? v.objectHistoryLock[i].get() : nullptr;
    const int n = static_cast<int>(i);
    if (n > tier) {
      const bool next = n == tier + 1;
      rt->gameObject()->SetActive(next);
      if (lock) lock->SetActive(next);
      if (next) {
        rt->SetSizeDelta(nextSizeHistoryPortrait);
        if (img) img->color = oldHistoryColor;
      }
    } else {
      rt->gameObject()->SetActive(true);
      if (lock) lock->SetActive(false);
      rt->SetSizeDelta(n == tier ? actualSizeHistoryPortrait : oldSizeHistoryPortrait);
      if (img) img->color = n == tier ? engine::Color::White() : oldHistoryColor;
    }
  }
  auto* content = v.transformContentScroll.get();
  if (!content) return;
  // Index of the last visible card. The final tier has no next card to preview: with four tiers,
  // tier 1 gives 2 but tier 3 stays at 3.
  const int shown = tier + 1 < tierCount ? tier + 1 : tier;
  const float width = distanceEdges + distanceBetweenCards * static_cast<float>(shown);
  content->SetSizeDelta({width, 0});
  // Content narrower than the limit keeps its position. Otherwise it moves so that its own x plus
  // the card's x equals magicRestToFeet, which puts the newest card at the same spot whatever its
  // index.
  if (width >= visibleContentMaxWidth && static_cast<size_t>(shown) < v.transformHistory.size())
    if (auto* newest = v.transformHistory[static_cast<size_t>(shown)].get())
      content->SetAnchoredPosition({magicRestToFeet - newest->anchoredPosition().x, 0});
}

void UIUnitsUpgrade::ButtonPressUpgrade(int upgradeIndex) {
  Play(SfxUI::ClickBuy);
  if (upgradeIndex >= 0 && upgradeIndex < kFamilies) {
    const Family fam = FamilyAt(upgradeIndex);
    // Tier and price are fixed before the step rises. Going from 2 to 3 finishes the tier, and
    // CurrentTier would then point to the next one.
    const int tier = CurrentTier(fam.tiers);
    if (static_cast<size_t>(tier) < fam.tiers.size()) {
      const int price = C::GetUpgradeUnitPrice(fam.type, fam.subType, tier);
      fam.tiers[static_cast<size_t>(tier)] += 1;
      AnaliticConstants::SendSpendSoftAnalitic(fam.analytics, static_cast<float>(price));
      P::playerMoney(P::playerMoney() - static_cast<float>(price));
    }
  }
  P::SaveBoughtUnitTech();
  UpdateWindowStatus();
  // From step 8 the tutorial moves on only if the first melee tier has a step, so buying for
  // another family alone leaves it waiting.
  if (TutorialController::ActualIndexFromStore() == 8 && P::UnitsTechMelee[0] > 0) {
    Unique("TutorialStep_11");
    if (auto* main = LanternInjector::the().InjectInstance<MainController>())
      if (TutorialController* t = main->tutorialController()) t->ActivateStep(9);
  }
  // Opening the ranged and spear tiers are achievements.
  if (auto* a = LanternInjector::the().InjectInstance<AchievementsCheck>()) a->CheckAchievementsWave();
}

void UIUnitsUpgrade::ButtonPressClose() {
  // An inactive tutorial close button blocks closing altogether, the back key included, since
  // Update calls this method for it.
  if (engine::GameObject* close = tutorialButtonClose.get(); close && !close->activeSelf()) return;
  if (TutorialController::ActualIndexFromStore() == 10) Unique("TutorialStep_12");
  Play(SfxUI::ClickClose);
  if (UILayersController* stack = layers_.get()) stack->CloseLayer(stack->currentLayerIndex, false);
  gameObject()->SetActive(false);
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->BackFromUpgradeWindow();
}

void UIUnitsUpgrade::ButtonInfo() { engine::Resources::Instantiate("Canvas/CanvasInfoBonusWeapon"); }

void UIUnitsUpgrade::Update() {
  const float money = std::floor(P::playerMoney());
  // Comparing whole amounts avoids a redraw for each fraction earned. The cap keeps the cast
  // within the range of int: 3e9 becomes 2100000000.
  const int whole = money >= 2.1e9f ? 2100000000 : static_cast<int>(money);
  if (whole != lastPlayerMoney) {
    if (auto* t = goldText.get()) t->text = Whole(static_cast<float>(whole));
    UpdateWindowStatus();
    lastPlayerMoney = whole;
  }
  if (UILayersController* stack = layers_.get(); stack && stack->BackKeyFor(layer)) ButtonPressClose();
}

}  // namespace castra
