/*
 * Changes the player's progress by three routes: the static fields and setters of
 * PlayerPrefsController, the matching Prefs keys, and live controllers found through the injector.
 * Commands that set a plain field often write its key or call a save as well, because assigning
 * the field stores nothing by itself. Related commands share one path: the wave increment goes
 * through CMD_SetWave, and the three chest commands go through DrawCards.
 */
#include "devtools/DebugGameplayCommand.h"

#include <algorithm>

#include "battle/UIWaveController.h"
#include "battle/UpgradesController.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "map/CardsController.h"
#include "progression/BankController.h"
#include "progression/MoneyForVideo.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
using C = ConfigPrefsController;
namespace k = keys;

// Asks the injector on each call and keeps nothing, so no controller pointer outlives the command
// that fetched it. The result can be null, and each caller checks it.
template <class T>
T* Find() {
  return LanternInjector::the().InjectInstance<T>();
}
// Builds the key of one slot by appending its zero-based index, so index 3 gives the prefix
// followed by 3.
std::string Key(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }
}  // namespace

DebugGameplayCommand::DebugGameplayCommand() {
  tabName = "Gameplay";
  Command("CMD_IncrementExperience", [this] { CMD_IncrementExperience(); });
  Command<float>("CMD_SetExperience", [this](float v) { CMD_SetExperience(v); });
  Command("CMD_IncrementLevel", [this] { CMD_IncrementLevel(); });
  Command<int>("CMD_SetLevel", [this](int v) { CMD_SetLevel(v); });
  Command("CMD_IncrementWave", [this] { CMD_IncrementWave(); });
  Command<int>("CMD_SetWave", [this](int v) { CMD_SetWave(v); });
  Command("CMD_IncrementGold", [this] { CMD_IncrementGold(); });
  Command<float>("CMD_SetGold", [this](float v) { CMD_SetGold(v); });
  Command("CMD_IncrementCurrency", [this] { CMD_IncrementCurrency(); });
  Command<int>("CMD_SetCurrency", [this](int v) { CMD_SetCurrency(v); });
  Command<int, int>("CMD_SetHeroLevel", [this](int hero, int level) { CMD_SetHeroLevel(hero, level); });
  Command<int>("CMD_SetAllHeroLevels", [this](int v) { CMD_SetAllHeroLevels(v); });
  Command<int>("CMD_UnlockMercenaries", [this](int v) { CMD_UnlockMercenaries(v); });
  Command("CMD_ForceMoneyForVideo", [this] { CMD_ForceMoneyForVideo(); });
  Command("CMD_ForceVideoRewardDamage", [this] { CMD_ForceVideoRewardDamage(); });
  Command("CMD_ForceRatePopup", [this] { CMD_ForceRatePopup(); });
  Command<int>("CMD_AllGeneralHabilities", [this](int v) { CMD_AllGeneralHabilities(v); });
  Command("CMD_ClearCards", [this] { CMD_ClearCards(); });
  Command<int>("CMD_AddBronzeCards", [this](int v) { CMD_AddBronzeCards(v); });
  Command<int>("CMD_AddSilverCards", [this](int v) { CMD_AddSilverCards(v); });
  Command<int>("CMD_AddGoldCards", [this](int v) { CMD_AddGoldCards(v); });
  Command<int>("CMD_SetBankPendingReward", [this](int v) { CMD_SetBankPendingReward(v); });
  Command<int>("CMD_SetBankMaxPendingReward", [this](int v) { CMD_SetBankMaxPendingReward(v); });
  // All three inputs are int, so the compiler would not notice a swapped order: effect, then
  // grade, then count.
  Command<int, int, int>("CMD_AddCard", [this](int e, int g, int n) { CMD_AddCard(e, g, n); });
  Command<int>("CMD_SetWallLevel", [this](int v) { CMD_SetWallLevel(v); });
}

void DebugGameplayCommand::CMD_IncrementExperience() {
  if (auto* main = Find<MainController>()) main->AddExpAndTryLevelUp(10);
}

void DebugGameplayCommand::CMD_SetExperience(float value) {
  engine::Prefs::SetFloat(k::kPlayerExp, value);
  P::playerExp = value;
  // Adding 0 lets the controller test for a level-up against the value just written. The field and
  // the key are set first, so the new experience stands even without a controller.
  if (auto* main = Find<MainController>()) main->AddExpAndTryLevelUp(0);
}

void DebugGameplayCommand::CMD_IncrementLevel() {
  if (auto* main = Find<MainController>()) main->LevelUp();
}

// Sets the level directly instead of going through MainController. Experience restarts at 0, and
// the points are recomputed from the level rather than added to: at 3 points per level, level 10
// would give 30, whatever was there before.
void DebugGameplayCommand::CMD_SetLevel(int level) {
  P::playerLevel = level;
  P::playerExp = 0;
  P::playerExpPoints(level * C::playerExperiencePointsPerLevel);
  engine::Prefs::SetInt(k::kPlayerLevel, level);
  engine::Prefs::SetFloat(k::kPlayerExp, 0);
  P::CheckpointSave();
}

void DebugGameplayCommand::CMD_IncrementWave() { CMD_SetWave(P::playerWave() + 1); }

void DebugGameplayCommand::CMD_SetWave(int wave) {
  P::playerWave(wave);
  // The bar is refreshed after the wave is set, so that it can show the new number; outside a
  // battle there is no bar to refresh.
  if (auto* bar = Find<UIWaveController>()) bar->UpdateTopBar();
}

void DebugGameplayCommand::CMD_IncrementGold() { P::playerMoney(P::playerMoney() + 1000); }
void DebugGameplayCommand::CMD_SetGold(float gold) { P::playerMoney(gold); }
void DebugGameplayCommand::CMD_IncrementCurrency() { P::playerGems(P::playerGems() + 100); }
void DebugGameplayCommand::CMD_SetCurrency(int currency) { P::playerGems(currency); }

void DebugGameplayCommand::CMD_SetHeroLevel(int heroIndex, int level) {
  // Checked before the cast below, since -1 turned into size_t would index far past the array. The
  // level itself is stored as given.
  if (heroIndex < 0 || heroIndex >= kHeroCount) {
    Error("DEVTOOLS - CMD_SetHeroLevel: hero index " + std::to_string(heroIndex) + " is not one of the " +
          std::to_string(kHeroCount) + " heroes");
    return;
  }
  P::heroeLvl[static_cast<size_t>(heroIndex)] = level;
  engine::Prefs::SetInt(Key(k::kHeroLevelPrefix, heroIndex), level);
}

void DebugGameplayCommand::CMD_SetAllHeroLevels(int level) {
  for (int i = 0; i < kHeroCount; ++i) {
    P::heroeLvl[static_cast<size_t>(i)] = level;
    engine::Prefs::SetInt(Key(k::kHeroLevelPrefix, i), level);
  }
  // Besides the levels, this replaces the player's two chosen heroes with a fixed pair and stores
  // them under slots 0 and 1.
  P::heroeSelected = {HeroeType::Arcani, HeroeType::BarbarianCommander};
  for (int i = 0; i < 2; ++i)
    engine::Prefs::SetInt(Key(k::kHeroSelectedPrefix, i), static_cast<int>(P::heroeSelected[static_cast<size_t>(i)]));
  P::SaveBoughtBuilding();
  // Comes last so that the battlefield, if there is one, is set up from the new values.
  if (auto* field = Find<UpgradesController>()) field->SetInitialStructure(true);
}

// The argument works as a count, not an index: 3 unlocks mercenaries 0, 1 and 2 and locks the
// rest. Zero or less locks them all, and a number above the total unlocks them all.
void DebugGameplayCommand::CMD_UnlockMercenaries(int mercenaryIndex) {
  for (int i = 0; i < P::kMercenaryCount; ++i) P::UnitsTechMercenary[static_cast<size_t>(i)] = i < mercenaryIndex;
}

void DebugGameplayCommand::CMD_ForceMoneyForVideo() {
  engine::GameObject* window = engine::Resources::Instantiate("Canvas/CanvasMoneyForVideo");
  if (!window) return;
  // A window without this component still opens; it is just not given its data here.
  if (auto* prompt = window->GetComponent<MoneyForVideo>()) prompt->SetData();
}

void DebugGameplayCommand::CMD_ForceVideoRewardDamage() { engine::Resources::Instantiate("Canvas/CanvasDamageForVideo"); }

void DebugGameplayCommand::CMD_ForceRatePopup() {
  if (auto* main = Find<MainController>()) main->CreateRateOffer();
}

// One level is asked for, but each branch is held to its own maximum. If the maxima were 10, 5 and
// 3, a level of 7 would set 7, 5 and 3; a negative level sets 0 everywhere. Saving and
// UpdateSkills wait until the three groups are written, so both work on the complete set.
void DebugGameplayCommand::CMD_AllGeneralHabilities(int level) {
  const int base = std::clamp(level, 0, C::generalBaseMaxUpgrade);
  const int army = std::clamp(level, 0, C::generalArmyMaxUpgrade);
  const int powers = std::clamp(level, 0, C::generalPowerMaxUpgrade);
  for (int* t : {&P::GeneralTechBase_TowerDamage, &P::GeneralTechBase_CatapultDamage, &P::GeneralTechBase_WallHp,
                 &P::GeneralTechBase_ArchersDamage, &P::GeneralTechBase_ArchersRange, &P::GeneralTechBase_IncomeColony,
                 &P::GeneralTechBase_IncomeKill, &P::GeneralTechBase_ExperienceKill})
    *t = base;
  for (int* t : {&P::GeneralTechArmy_MeleeDamage, &P::GeneralTechArmy_RangedDamage, &P::GeneralTechArmy_SiegeDamage,
                 &P::GeneralTechArmy_SiegeHealth, &P::GeneralTechArmy_SpawnCooldown, &P::GeneralTechArmy_HeroHealth,
                 &P::GeneralTechArmy_HeroDamage, &P::GeneralTechArmy_MercenaryCost})
    *t = army;
  for (int* t : {&P::GeneralTechPowers_WarCry, &P::GeneralTechPowers_CatapultsShower, &P::GeneralTechPowers_ArchersShower})
    *t = powers;
  P::SaveBoughtGeneralTech();
  P::UpdateSkills();
}

// The two arrays are parallel: entry i of each describes the same card, so they must be emptied
// together.
void DebugGameplayCommand::CMD_ClearCards() {
  P::cardGradeArray.clear();
  P::cardEffectArray.clear();
  engine::Prefs::SetInt(k::kPlayerCards, 0);
}

// The grade passed in is the chest's; the stored grade is the one the drawn card came with.
// Without a cards controller nothing is drawn or logged. A request for 5000 logs an error and
// draws 1000, while zero or less adds no card. The save runs once, after the loop.
void DebugGameplayCommand::DrawCards(int count, int chestGrade) {
  if (!Find<CardsController>()) return;
  if (count > kMaxCardsPerCommand) {
    Error("DEVTOOLS - " + std::to_string(count) + " cards asked for; drawing " + std::to_string(kMaxCardsPerCommand));
    count = kMaxCardsPerCommand;
  }
  for (int i = 0; i < count; ++i) {
    const CardBase card = CardsController::DrawCard(chestGrade);
    P::cardGradeArray.push_back(card.grade);
    P::cardEffectArray.push_back(card.effect);
  }
  P::SaveCards();
}

void DebugGameplayCommand::CMD_AddBronzeCards(int count) { DrawCards(count, static_cast<int>(CardGrade::Bronze)); }
void DebugGameplayCommand::CMD_AddSilverCards(int count) { DrawCards(count, static_cast<int>(CardGrade::Silver)); }
void DebugGameplayCommand::CMD_AddGoldCards(int count) { DrawCards(count, static_cast<int>(CardGrade::Gold)); }

void DebugGameplayCommand::CMD_SetBankPendingReward(int value) { P::pendingBankReward(value); }

// The argument is how far below the full bank to land: with a capacity of 500, 20 leaves 480
// pending and 600 leaves 0. The capacity comes from the stored bank level, taken as 0 when none is
// stored.
void DebugGameplayCommand::CMD_SetBankMaxPendingReward(int minus) {
  auto* bank = Find<BankController>();
  if (!bank) {
    Error("DEVTOOLS - CMD_SetBankMaxPendingReward: no bank controller in this scene");
    return;
  }
  const int capacity = bank->GetMaxReward(engine::Prefs::GetInt(k::kBankCheckLevel, 0));
  const int value = std::max(0, capacity - minus);
  P::pendingBankReward(value);
  Info("Bank reward pending set, value: " + std::to_string(value));
}

// Adds copies of one exact card and needs no cards controller, unlike DrawCards. The check treats
// ExtraWallLife as the last effect, so an effect placed after it is refused until the bound is
// moved. The count is capped without a message.
void DebugGameplayCommand::CMD_AddCard(int effect, int grade, int count) {
  // A card of no known effect or grade would break every card view that draws it.
  if (effect < 0 || effect > static_cast<int>(CardEffect::ExtraWallLife) || grade < 0 || grade > kCardGradeLast) {
    Error("DEVTOOLS - CMD_AddCard: effect " + std::to_string(effect) + " or grade " + std::to_string(grade) +
          " is not a card; nothing added");
    return;
  }
  count = std::min(count, kMaxCardsPerCommand);
  for (int i = 0; i < count; ++i) {
    P::cardEffectArray.push_back(static_cast<CardEffect>(effect));
    P::cardGradeArray.push_back(static_cast<CardGrade>(grade));
  }
  P::SaveCards();
}

// Updates the field and its key together; no controller is told.
void DebugGameplayCommand::CMD_SetWallLevel(int level) {
  P::WallLvl = level;
  engine::Prefs::SetInt(k::kWallLvl, level);
}

}  // namespace castra
