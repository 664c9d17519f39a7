/*
 * Draws the technology tree and carries out its purchases. The tables kBase, kArmy and kPowers tie
 * a button index to a stored level, its factor or price and its analytics name, so the same code
 * serves the technologies of a group. Initialize loads titles and unlock flags and opens the
 * powers tab; OpenWindow and the Select methods then set the group and index that
 * UpdateDescription draws and ButtonUpgrade buys. After a purchase the levels are saved and
 * UpdateWindow redraws badges, locks, tab and description from the stored state.
 */
#include "progression/UIGeneralTechnology.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/IAnalytics.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "interface/SfxUIController.h"
#include "interface/UIGemCounter.h"
#include "interface/UILayersController.h"
#include "interface/UIMenuHost.h"
#include "progression/UIIncomeColonies.h"
#include "state/ConfigPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {

using C = ConfigPrefsController;
using P = PlayerPrefsController;
using Group = UIGeneralTechnology::UpgradeSelected;

// One base or army technology: its stored level, the effective level and badge bonus of
// the six that events raise, its per-level factor, and the analytics name.
struct Tech {
  // A pointer to the stored level, not a copy: drawing reads the current value through it and
  // ButtonUpgrade raises it in place.
  int* level;
  // Null, like badgeBonus, for a technology without an event bonus; the stored level then also
  // counts as the effective one, and the badge adds 0.
  int (*effective)();
  int (*badgeBonus)();
  const float* perLevel;
  const char* name;
};

// The order is a contract: an entry's position must match BaseUpgrades, the button, badge and
// transform arrays of the window, and the number in the GENERAL/base title key. Moving an entry
// would make a button buy a different technology. kArmy is bound to ArmyUpgrades in the same way.
const Tech kBase[8] = {
    {&P::GeneralTechBase_TowerDamage, &P::UpgradeTowerDamageLevel, &P::eventTowerDamageBonusLevel,
     &C::generalBaseTowerDamagePerLevel, "TowerDamage"},
    {&P::GeneralTechBase_CatapultDamage, &P::UpgradeCatapultDamageLevel, &P::eventCatapultDamageBonusLevel,
     &C::generalBaseCatapultDamagePerLevel, "CatapultDamage"},
    {&P::GeneralTechBase_ArchersRange, nullptr, nullptr, &C::generalBaseArchersRangePerLevel, "ArchersRange"},
    {&P::GeneralTechBase_ArchersDamage, nullptr, nullptr, &C::generalBaseArchersDamagePerLevel, "ArchersDamage"},
    {&P::GeneralTechBase_WallHp, &P::UpgradeWallHealthLevel, &P::eventWallBonusLevel, &C::generalBaseWallHpPerLevel,
     "WallHp"},
    {&P::GeneralTechBase_IncomeColony, nullptr, nullptr, &C::generalBaseIncomeColonyPerLevel, "IncomeColony"},
    {&P::GeneralTechBase_IncomeKill, nullptr, nullptr, &C::generalBaseIncomeKillPerLevel, "IncomeKill"},
    {&P::GeneralTechBase_ExperienceKill, nullptr, nullptr, &C::generalBaseExperienceKillPerLevel, "ExperienceKill"},
};
const Tech kArmy[8] = {
    {&P::GeneralTechArmy_MeleeDamage, nullptr, nullptr, &C::generalArmyMeleeDamagePerLevel, "MeleeDamage"},
    {&P::GeneralTechArmy_RangedDamage, nullptr, nullptr, &C::generalArmyRangedDamagePerLevel, "RangedDamage"},
    {&P::GeneralTechArmy_SiegeDamage, nullptr, nullptr, &C::generalArmySiegeDamagePerLevel, "SiegeDamage"},
    {&P::GeneralTechArmy_SiegeHealth, &P::UpgradeSiegeHealthLevel, &P::eventSiegeHealthBonusLevel,
     &C::generalArmySiegeHealthPerLevel, "SiegeHealth"},
    {&P::GeneralTechArmy_SpawnCooldown, nullptr, nullptr, &C::generalArmySpawnCooldown, "SpawnCooldown"},
    {&P::GeneralTechArmy_HeroHealth, &P::UpgradeHeroHealthLevel, &P::eventHeroHealthBonusLevel,
     &C::generalArmyHeroHealthPerLevel, "HeroHealth"},
    {&P::GeneralTechArmy_HeroDamage, nullptr, nullptr, &C::generalArmyHeroDamagePerLevel, "HeroDamage"},
    {&P::GeneralTechArmy_MercenaryCost, nullptr, nullptr, &C::generalArmyMercenaryCostPerLevel, "MercenaryCost"},
};

// Powers differ from the other technologies in having a price of their own and an unlock table,
// whose entry n is the player level needed to go from level n to n + 1. badgeBonus must not be
// null here, because UpdateWindow calls it without a test; NoBonus fills the gap.
struct Power {
  int* level;
  const int* cost;
  const std::array<int, 10>* unlock;
  int (*effective)();
  int (*badgeBonus)();
  const char* name;
};
int NoBonus() { return 0; }
const Power kPowers[3] = {
    {&P::GeneralTechPowers_WarCry, &C::generalPowerCostUpgrade_WarCry, &C::generalPowerUnlock_WarCry, nullptr, &NoBonus,
     "Warcry"},
    {&P::GeneralTechPowers_CatapultsShower, &C::generalPowerCostUpgrade_Boulders, &C::generalPowerUnlock_Boulders,
     &P::UpgradeCatapultShowerLevel, &P::eventCatapultShowerBonusLevel, "CatapultShower"},
    {&P::GeneralTechPowers_ArchersShower, &C::generalPowerCostUpgrade_Arrows, &C::generalPowerUnlock_Arrows, nullptr,
     &NoBonus, "ArcherShower"},
};

// Null for the None and Power groups and for an index outside 0 to 7. Callers take null to mean
// that there is nothing to describe or buy.
const Tech* TechOf(Group g, int i) {
  if (i < 0 || i > 7) return nullptr;
  if (g == Group::Base) return &kBase[i];
  if (g == Group::Army) return &kArmy[i];
  return nullptr;
}
const Power* PowerOf(int i) { return i >= 0 && i < 3 ? &kPowers[i] : nullptr; }

std::string Fmt(float v, const char* end) { return LanternFormatter::FormatNumber(v, end); }
std::string Loc(const std::string& key) { return engine::Localization::Get(key); }
// This helper and the ones after it skip an empty reference, so the drawing code can run through
// its elements without testing each one.
void Set(const UIGeneralTechnology::TextRef& t, const std::string& s) {
  if (auto* p = t.get()) p->text = s;
}
void Show(const UIGeneralTechnology::ObjectRef& o, bool on) {
  if (auto* p = o.get()) p->SetActive(on);
}
void Enable(const UIGeneralTechnology::ImageRef& i, bool on) {
  if (auto* p = i.get()) p->SetEnabled(on);
}
void Interactable(const UIGeneralTechnology::ButtonRef& b, bool on) {
  if (auto* p = b.get()) p->SetInteractable(on);
}
void Play(SfxUI s) {
  if (auto* sfx = LanternInjector::the().InjectInstance<SfxUIController>()) sfx->PlaySound(s);
}
// The scene's tutorial, which lives with the flow controller.
TutorialController* Tutorial() {
  auto* main = LanternInjector::the().InjectInstance<MainController>();
  return main ? main->tutorialController() : nullptr;
}
// Without a live tutorial controller the step comes from the stored index, so the step checks in
// ButtonUpgrade and ButtonClose still work.
int TutorialStep() {
  TutorialController* t = Tutorial();
  return t ? t->GetActualIndex() : TutorialController::ActualIndexFromStore();
}
void Unique(const std::string& event) {
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic(event);
}

}  // namespace

// The war cry is a share shown as a percentage: a per-level factor of 0.05 at level 3 gives +15%.
// The other two are absolute damage, a base plus a step for each level. An unknown index gives an
// empty text.
std::string UIGeneralTechnology::PowerDamageText(int index, int level) {
  const float l = static_cast<float>(level);
  switch (index) {
    case 0: return "+" + Fmt(C::generalPowerWarCryDamagePerLevel * l * 100, "##0.#") + "%";
    case 1: return Fmt(C::generalPowerBouldersDamageBase + C::generalPowerBouldersDamagePerLevel * l, "##0.#");
    case 2: return Fmt(C::generalPowerArrowsDamageBase + C::generalPowerArrowsDamagePerLevel * l, "##0.#");
  }
  return {};
}

// The level sits in the divisor, so the time shrinks by less with each further level. With a
// cooldown of 60, a base of 1 and a per-level factor of 0.1, level 0 gives 60 seconds, level 5
// gives 60 / 1.5 = 40 and level 10 gives 60 / 2 = 30.
std::string UIGeneralTechnology::PowerCooldownText(int index, int level) {
  const float l = static_cast<float>(level);
  float s = 0;
  switch (index) {
    case 0: s = C::generalPowerWarCryCooldown / (C::generalPowerWarCryCooldownBase * (1 + C::generalPowerWarCryCooldownPerLevel * l)); break;
    case 1: s = C::generalPowerBouldersCooldown / (C::generalPowerBouldersCooldownBase * (1 + C::generalPowerBouldersCooldownPerLevel * l)); break;
    case 2: s = C::generalPowerArrowsCooldown / (C::generalPowerArrowsCooldownBase * (1 + C::generalPowerArrowsCooldownPerLevel * l)); break;
    default: return {};
  }
  return Fmt(s, "##0.0") + "s";
}

std::string UIGeneralTechnology::BonusText(UpgradeSelected group, int index, int level) {
  const Tech* t = TechOf(group, index);
  if (!t) return {};
  const float l = static_cast<float>(level);
  // The one entry shown as a time and not as a percentage. With an increment base of 0.05 and a
  // factor of 0.1, level 10 gives 0.5 / (0.05 * 2) = 5 seconds.
  if (group == Group::Army && index == static_cast<int>(ArmyUpgrades::SpawnCooldown)) {
    const float seconds = 0.5f / (C::spawnTimeIncrementBase * (1 + C::generalArmySpawnCooldown * l));
    return LanternFormatter::FormatPattern(seconds, "0.0", NumberCulture::Current()) + "s";
  }
  // The mercenary cost is a reduction, so its stored factor is shown with a minus: 0.02 at level 4
  // reads -8%.
  const char* sign = group == Group::Army && index == static_cast<int>(ArmyUpgrades::MercenaryCost) ? "-" : "+";
  return sign + Fmt(*t->perLevel * l * 100, "##0.##") + "%";
}

void UIGeneralTechnology::Awake() { LanternInjector::the().SetObject<UIGeneralTechnology>(this); }

void UIGeneralTechnology::OnDestroy() {
  if (LanternInjector::the().InjectInstance<UIGeneralTechnology>() == this)
    LanternInjector::the().RemoveObject<UIGeneralTechnology>();
}

void UIGeneralTechnology::Initialize() {
  layers_ = LanternInjector::the().InjectInstance<UILayersController>();
  // Maps a power's index to the number in its text keys, because the keys do not follow the order
  // of kPowers.
  const int powerKeys[3] = {0, 2, 1};  // the boulders use the keys numbered 2, the arrows 1
  for (int i = 0; i < 3; ++i) {
    titleUpgradePower[static_cast<size_t>(i)] = Loc("GENERAL/skill" + std::to_string(powerKeys[i]) + "_title");
    descriptionUpgradePower[static_cast<size_t>(i)] = Loc("GENERAL/skill" + std::to_string(powerKeys[i]) + "_description");
  }
  for (int i = 0; i < 8; ++i) {
    titleUpgradeBase[static_cast<size_t>(i)] = Loc("GENERAL/base" + std::to_string(i) + "_title");
    titleUpgradeArmy[static_cast<size_t>(i)] = Loc("GENERAL/army" + std::to_string(i) + "_title");
  }
  // City 0 does not count as a settlement. These flags are gathered with |=, so a further
  // Initialize can raise them but not lower them; SetLocks reads them at each redraw.
  for (int i = 1; i < P::kCityCount; ++i) anySettlementColonized |= P::CitiesConquered[static_cast<size_t>(i)];
  for (int lvl : P::heroeLvl) anyHeroUnlocked |= lvl > 0;
  for (bool owned : P::UnitsTechMercenary) anyMercenaryUnlocked |= owned;
  // Tab and group are set before the first draw, since UpdateWindow picks the visible tab from
  // windowOpened and its description from the selected group.
  windowOpened = Window::Powers;
  upgradeGroupSelected = UpgradeSelected::Power;
  SelectPower(0);
  UpdateWindow();
  if (P::GeneralTechPowers_WarCry == 0) SelectPower(0);
  Play(SfxUI::ClickDefault);
  // The returned layer is kept because Update hands it to BackKeyFor to learn whether the back key
  // is meant for this window.
  if (UILayersController* stack = layers_.get()) layer = stack->AddLayer(gameObject(), false);
}

// The badge shows the stored level plus the event bonus. Level 2 with a bonus of 3 reads 5 in the
// event colour; level 0 with a bonus of 3 reads 3 and is lit although nothing was bought; 0 and 0
// switch the image off and empty the text.
void UIGeneralTechnology::UpdateButton(engine::ui::Image* image, engine::ui::Text* text, int level, int eventBonus) {
  const int shown = level + eventBonus;
  if (image) image->SetEnabled(shown > 0);
  if (!text) return;
  text->text = shown > 0 ? std::to_string(shown) : std::string();
  text->color = shown > 0 && eventBonus > 0 ? eventModifiedColor : normalColor;
}

// Only the buttons named here are set; the other technologies have no condition in this method.
// The numbers are positions in kBase and kArmy, so base 5 is IncomeColony, army 5 and 6 are the
// two hero technologies and army 7 is MercenaryCost.
void UIGeneralTechnology::SetLocks() {
  auto lock = [](const ButtonRef& b, bool open) { Interactable(b, open); };
  lock(upgradeButtonsBase[0], P::WallLvl >= 3);
  lock(upgradeButtonsBase[1], P::WallLvl >= 21);
  lock(upgradeButtonsBase[5], anySettlementColonized);
  lock(upgradeButtonsArmy[1], P::UnitsTechSpear[1] >= 3);
  lock(upgradeButtonsArmy[2], P::UnitsTechRanged[1] >= 3);
  lock(upgradeButtonsArmy[3], P::UnitsTechRanged[1] >= 3);
  lock(upgradeButtonsArmy[5], anyHeroUnlocked);
  lock(upgradeButtonsArmy[6], anyHeroUnlocked);
  lock(upgradeButtonsArmy[7], anyMercenaryUnlocked);
}

void UIGeneralTechnology::UpdateWindow() {
  if (auto* gems = LanternInjector::the().InjectInstance<UIGemCounter>()) gems->UpdateUIGems(false);
  Set(textLevel, Fmt(static_cast<float>(P::playerLevel), LanternFormatter::kWhole));
  // All three tabs are first made clickable and hidden, then the switch below shows the open one
  // and disables its button. This way the previous tab need not be known.
  for (auto* b : {&buttonPowers, &buttonBase, &buttonArmy}) Interactable(*b, true);
  Interactable(buttonReset, P::CanResetXP());
  Show(windowPowers, false);
  Show(windowBase, false);
  Show(windowArmy, false);
  for (int i = 0; i < 3; ++i)
    UpdateButton(imagePowerIndex[static_cast<size_t>(i)].get(), textUpgradeLevelPower[static_cast<size_t>(i)].get(),
                 *kPowers[i].level, kPowers[i].badgeBonus());
  for (int i = 0; i < 8; ++i) {
    const auto u = static_cast<size_t>(i);
    // Base and army entries may have no bonus function, so unlike the powers they are tested
    // before the call.
    UpdateButton(imageBaseIndex[u].get(), textUpgradeLevelBase[u].get(), *kBase[i].level,
                 kBase[i].badgeBonus ? kBase[i].badgeBonus() : 0);
    UpdateButton(imageArmyIndex[u].get(), textUpgradeLevelArmy[u].get(), *kArmy[i].level,
                 kArmy[i].badgeBonus ? kArmy[i].badgeBonus() : 0);
  }
  SetLocks();
  switch (windowOpened) {
    case Window::Powers: Interactable(buttonPowers, false); Show(windowPowers, true); break;
    case Window::Base: Interactable(buttonBase, false); Show(windowBase, true); break;
    case Window::Army: Interactable(buttonArmy, false); Show(windowArmy, true); break;
  }
  Set(textExperiencePoints, std::to_string(P::playerExpPoints()));
  // Comes last and decides the state of the upgrade button, so a redraw after a purchase also
  // checks the remaining points and the new level against the next one.
  UpdateDescription();
}

void UIGeneralTechnology::OpenWindow(int windowOpen) {
  Play(SfxUI::ClickDefault);
  // A number that is no tab is dropped before the cast, leaving the open tab and the selection as
  // they were.
  if (windowOpen < 0 || windowOpen > 2) return;
  windowOpened = static_cast<Window>(windowOpen);
  // This draws the new tab while the selection still belongs to the old one; the Select call that
  // follows replaces the description and moves the marker.
  UpdateWindow();
  switch (windowOpened) {
    case Window::Powers: SelectPower(0); break;
    // Index 4 is WallHp, preselected before wave 7; from wave 7 on it is TowerDamage at index 0.
    case Window::Base: SelectBase(P::playerWave() < 7 ? 4 : 0); break;
    case Window::Army: SelectArmy(0); break;
  }
}

void UIGeneralTechnology::SelectPower(int index) { Select(UpgradeSelected::Power, index); }
void UIGeneralTechnology::SelectBase(int index) { Select(UpgradeSelected::Base, index); }
void UIGeneralTechnology::SelectArmy(int index) { Select(UpgradeSelected::Army, index); }

// The three public Select methods end here. Group and index must be stored before
// UpdateDescription, which takes no arguments and reads both. An index without a button still
// becomes the selection, but gets no marker.
void UIGeneralTechnology::Select(UpgradeSelected group, int index) {
  Play(SfxUI::ClickDefault);
  upgradeGroupSelected = group;
  upgradeIndexSelected = index;
  UpdateDescription();
  // The old marker goes before the search for a new target, and the reference is cleared at once,
  // so an early return below leaves neither a marker on the previous button nor a reference to a
  // destroyed object.
  if (engine::GameObject* old = selectedObject.get()) engine::Destroy(old);
  selectedObject = nullptr;
  engine::ui::RectTransform* target = nullptr;
  if (index >= 0 && index < 8) {
    const auto u = static_cast<size_t>(index);
    if (group == UpgradeSelected::Power && index < 3) target = powerTransform[u].get();
    if (group == UpgradeSelected::Base) target = baseTransform[u].get();
    if (group == UpgradeSelected::Army) target = armyTransform[u].get();
  }
  if (!target) return;
  const char* path = group == UpgradeSelected::Power ? "UI/WindowTechs/SelectorPower" : "UI/WindowTechs/SelectorUpgrade";
  engine::GameObject* marker = engine::Resources::Instantiate(path, target->gameObject());
  if (!marker) return;
  marker->transform().SetLocalScale({1, 1, 1});
  if (auto* rt = marker->GetComponent<engine::ui::RectTransform>()) {
    // Taking over the target's anchors, pivot and size with a zero offset makes the marker cover
    // the button, whatever size that button has.
    rt->SetAnchors(target->anchorMin(), target->anchorMax());
    rt->SetPivot(target->pivot());
    rt->SetSizeDelta(target->sizeDelta());
    rt->SetAnchoredPosition({0, 0});
  }
  selectedObject = marker;
}

// Points the three shared references at the chosen row, then shows the left object alone, the
// right one alone or all three. The references keep pointing at that row afterwards, and
// ResetSkillInfoState acts on it.
void UIGeneralTechnology::UpdateSkillInfoState(SkillInfoLabel label, SkillInfoState state) {
  switch (label) {
    case SkillInfoLabel::PrimaryTop: leftObject = primaryLeft; centerObject = primaryCenter; rightObject = primaryRight; break;
    case SkillInfoLabel::PrimaryBottom: leftObject = secondaryLeft; centerObject = secondaryCenter; rightObject = secondaryRight; break;
    case SkillInfoLabel::Seconday: leftObject = statsLeft; centerObject = statsCenter; rightObject = statsRight; break;
  }
  // An incomplete row is left untouched as a whole, so it is not shown half switched.
  if (!leftObject.get() || !centerObject.get() || !rightObject.get()) {
    engine::Log::Warning("Missing Object When update Skill Tree Visuals");
    return;
  }
  switch (state) {
    case SkillInfoState::Left: Show(leftObject, true); Show(centerObject, false); Show(rightObject, false); break;
    case SkillInfoState::Default: Show(leftObject, true); Show(centerObject, true); Show(rightObject, true); break;
    case SkillInfoState::Right: Show(leftObject, false); Show(centerObject, false); Show(rightObject, true); break;
  }
}

// Reaches only the row that UpdateSkillInfoState handled last; after a power was described that is
// the secondary row, not the primary one.
void UIGeneralTechnology::ResetSkillInfoState() {
  for (auto* o : {&leftObject, &centerObject, &rightObject})
    if (engine::GameObject* go = o->get(); go && !go->activeSelf()) go->SetActive(true);
}

// Two levels are at work here. L is the stored level and decides the maximum, the unlock
// requirement and the button label; E is the effective level with events counted in and is used
// for the effect texts. With L at 3 and E at 5, the texts compare levels 5 and 6 while the
// purchase is judged as going from 3 to 4.
void UIGeneralTechnology::UpdateDescription() {
  const Group g = upgradeGroupSelected;
  const int i = upgradeIndexSelected;
  const bool power = g == Group::Power;
  Show(statsPowers, power);
  Show(statsSkills, g == Group::Base || g == Group::Army);
  Enable(arrowBonus, g == Group::Base || g == Group::Army);
  Enable(arrowsPower[0], power);
  Enable(arrowsPower[1], power);
  TextRef* powerTexts[] = {&textEffectPowerDescription, &textEffectPowerA, &textEffectPowerDataAOld, &textEffectPowerDataANew,
                           &textEffectPowerB,           &textEffectPowerDataBOld, &textEffectPowerDataBNew};
  const std::string maxText = Loc("NORMAL/max_big");
  int L = 0, max = 0;
  // With nothing selected the texts are emptied and buying is disabled. The return comes before
  // the row states are set, so those objects stay as they were.
  if (g == Group::None) {
    for (auto* t : {&textDescriptionTitle, &textDescriptionCost, &textEffectBonusDataOld, &textEffectBonusDataNew,
                    &textPowerLvlRequired})
      Set(*t, "");
    for (auto* t : powerTexts) Set(*t, "");
    Set(textButtonUpgrade, Loc("NORMAL/upgrade"));
    Show(objectLvlRequired, false);
    Interactable(buttonUpgrade, false);
    return;
  }
  if (power) {
    const Power* p = PowerOf(i);
    L = p ? *p->level : 0;
    max = C::generalPowerMaxUpgrade;
    const int E = p && p->effective ? p->effective() : L;
    const int cost = p ? *p->cost : 0;
    Set(textDescriptionTitle, p ? titleUpgradePower[static_cast<size_t>(i)] : "");
    Set(textEffectBonusDataOld, "");
    Set(textEffectBonusDataNew, "");
    Set(textDescriptionCost, Fmt(static_cast<float>(cost), LanternFormatter::kWhole));
    Set(textEffectPowerDescription, p ? descriptionUpgradePower[static_cast<size_t>(i)] : "");
    Set(textEffectPowerA, Loc("NORMAL/damage"));
    Set(textEffectPowerB, Loc("GENERAL/cooldown"));
    const std::string aNext = PowerDamageText(i, E + 1), bNext = PowerCooldownText(i, E + 1);
    // A power not bought yet shows the values of its next level here too, since its state further
    // down leaves only the left object of each row active.
    Set(textEffectPowerDataAOld, L < 1 ? aNext : PowerDamageText(i, E));
    Set(textEffectPowerDataBOld, L < 1 ? bNext : PowerCooldownText(i, E));
    int required = 0;
    if (L < max && p && L >= 0 && static_cast<size_t>(L) < p->unlock->size()) {
      // Entry L is the requirement for the next purchase: at level 0 it is the first entry, at
      // level 3 the fourth. The test above keeps L inside the table.
      required = (*p->unlock)[static_cast<size_t>(L)];
      Set(textEffectPowerDataANew, aNext);
      Set(textEffectPowerDataBNew, bNext);
      Set(textPowerLvlRequired, Loc("GENERAL/required_level_power") + " " + std::to_string(required));
      Show(objectLvlRequired, P::playerLevel < required);
    } else {
      Set(textEffectPowerDataANew, maxText);
      Set(textEffectPowerDataBNew, maxText);
      Set(textPowerLvlRequired, "");
      Show(objectLvlRequired, false);
    }
    // Points equal to the cost are enough and leave 0. Of the three groups only the powers also
    // demand a player level.
    Interactable(buttonUpgrade, p && L < max && P::playerLevel >= required && P::playerExpPoints() >= cost);
  } else {
    const Tech* t = TechOf(g, i);
    L = t ? *t->level : 0;
    const bool base = g == Group::Base;
    max = base ? C::generalBaseMaxUpgrade : C::generalArmyMaxUpgrade;
    const int cost = base ? C::generalBaseCostUpgrade : C::generalArmyCostUpgrade;
    const int E = t && t->effective ? t->effective() : L;
    Set(textDescriptionTitle, t ? (base ? titleUpgradeBase : titleUpgradeArmy)[static_cast<size_t>(i)] : "");
    Set(textDescriptionCost, Fmt(static_cast<float>(cost), LanternFormatter::kWhole));
    // Empties what an earlier selected power wrote into these texts.
    for (auto* pt : powerTexts) Set(*pt, "");
    const std::string next = BonusText(g, i, E + 1);
    Set(textEffectBonusDataOld, L <= 0 ? next : BonusText(g, i, E));
    // At the maximum there is no next level to compare with, so the word for it takes the place of
    // the value.
    Set(textEffectBonusDataNew, L >= max ? maxText : next);
    Interactable(buttonUpgrade, t && L < max && P::playerExpPoints() >= cost);
  }
  // The starting values stand for a finished technology and are kept when neither test below
  // applies. With a maximum of 10, level 0 gives Left and unlock, levels 1 to 9 give Default and
  // upgrade, and level 10 stays Right.
  SkillInfoState state = SkillInfoState::Right;
  std::string label = "NORMAL/max_big";
  if (L < 1) {
    state = SkillInfoState::Left;
    label = "NORMAL/unlock";
  } else if (L < max) {
    state = SkillInfoState::Default;
    label = "NORMAL/upgrade";
  }
  // A power has two values, damage and cooldown, so both of its rows take the state; base and army
  // technologies have a single row.
  if (power) {
    UpdateSkillInfoState(SkillInfoLabel::PrimaryTop, state);
    UpdateSkillInfoState(SkillInfoLabel::PrimaryBottom, state);
  } else {
    UpdateSkillInfoState(SkillInfoLabel::Seconday, state);
  }
  Set(textButtonUpgrade, Loc(label));
}

void UIGeneralTechnology::ButtonUpgrade() {
  Play(SfxUI::ClickBuy);
  const Group g = upgradeGroupSelected;
  const int i = upgradeIndexSelected;
  // Stays empty when the selection matches no technology, and so tells the code below that no
  // level was raised and no points are due.
  std::string name;
  int cost = 0;
  if (g == Group::Power) {
    if (const Power* p = PowerOf(i)) {
      *p->level += 1;
      cost = *p->cost;
      name = p->name;
    }
  } else if (const Tech* t = TechOf(g, i)) {
    *t->level += 1;
    cost = g == Group::Base ? C::generalBaseCostUpgrade : C::generalArmyCostUpgrade;
    name = t->name;
    // The level has already been raised at this point, so the wall life and, below, the colony
    // income can be worked out from the new value.
    if (g == Group::Base && i == static_cast<int>(BaseUpgrades::WallHp))
      if (auto* main = LanternInjector::the().InjectInstance<MainController>()) main->SetWallLife();
    if (g == Group::Base && i == static_cast<int>(BaseUpgrades::IncomeColony))
      if (auto* income = LanternInjector::the().InjectInstance<UIIncomeColonies>()) income->CalculateIncome();
  }
  if (!name.empty()) {
    // The cost was read from the same table entry or group as the price on display, so the player
    // pays what UpdateDescription showed.
    P::playerExpPoints(P::playerExpPoints() - cost);
    if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
      a->SendCustomAnalitic("spentPoint", {{"currentWave", std::to_string(P::playerWave())},
                                           {"abilityName", name},
                                           {"abilityCost", std::to_string(cost)}});
  }
  P::SaveBoughtGeneralTech();
  P::UpdateSkills();
  // A purchase during step 13 moves the tutorial on to step 14. The tab is set before the
  // UpdateWindow call below, which then shows the powers.
  if (TutorialStep() == 13) {
    windowOpened = Window::Powers;
    if (TutorialController* t = Tutorial()) t->ActivateStep(14);
    Unique("TutorialStep_17");
  }
  UpdateWindow();
}

void UIGeneralTechnology::ButtonReset() {
  Play(SfxUI::ClickDefault);
  engine::Resources::Instantiate("Windows/CanvasResetXP");
}

void UIGeneralTechnology::ButtonClose() {
  if (engine::GameObject* marker = selectedObject.get()) engine::Destroy(marker);
  selectedObject = nullptr;
  // An inactive close button blocks closing altogether. The check is needed here and not only on
  // the button, because the back key reaches this method through Update.
  if (engine::GameObject* close = tutorialButtonClose.get(); close && !close->activeSelf()) return;
  // Read before the window is closed and the host takes over, so the event goes with the step
  // during which the player closed it.
  if (TutorialStep() == 14) Unique("TutorialStep_18");
  Play(SfxUI::ClickClose);
  if (UILayersController* stack = layers_.get()) stack->CloseLayer(stack->currentLayerIndex, false);
  if (auto* host = LanternInjector::the().InjectInstance<UIMenuHost>()) host->BackFromUpgradeWindow();
}

void UIGeneralTechnology::Update() {
  if (UILayersController* stack = layers_.get(); stack && stack->BackKeyFor(layer)) ButtonClose();
}

}  // namespace castra
