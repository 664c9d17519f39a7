/*
 * Drives the purchase through the live UI instead of calling store logic directly: Run loads the
 * home scene, presses the buy and confirm buttons, then steps the world while polling for the
 * ceremony's objects to appear and go. What was spent and won is worked out from
 * PlayerPrefsController's shared static state, by comparing the gem balance and the card arrays
 * before and after. ToJson then prints the filled report as either a result or a shortage.
 */
#include "game/HeadlessChest.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/LanternInjector.h"
#include "game/MainController.h"
#include "game/GameSetup.h"
#include "game/MainScene.h"
#include "map/ChestController.h"
#include "map/ChestUI.h"
#include "map/UIStoreChests.h"
#include "map/UIStoreMenu.h"
#include "map/UIWindowStoreChest.h"
#include "state/ConfigPrefsController.h"
#include "state/PlayerPrefsController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;

template <class T>
T* Live() {
  // An object marked as destroying counts as gone, which the waits for windows to open or close
  // rely on.
  for (T* t : engine::World::Current().FindObjectsOfType<T>())
    if (!t->gameObject()->destroying()) return t;
  return nullptr;
}

// Steps until `done` holds or `seconds` of frames have passed.
template <class F>
bool StepUntil(float dt, double seconds, F done) {
  engine::World& world = engine::World::Current();
  // The time bound becomes a step count, so dt must be above zero: 5 s at 0.25 s a frame allows 21
  // steps. `done` is tested before each step, so a condition that already holds costs no frame.
  for (long long i = 0; i < static_cast<long long>(seconds / dt) + 1; ++i) {
    if (done()) return true;
    world.Step(dt);
  }
  return done();
}
}  // namespace

std::string ChestReport::ToJson() const {
  // The shortage line reads the current balance from the player state, so it is right only if
  // printed before the gems change again.
  if (shortOfGems) {
    char line[160];
    std::snprintf(line, sizeof line, "{\"chest\":%d,\"error\":\"short of gems\",\"gems\":%d,\"price\":%d}", chest,
                  P::playerGems(), ConfigPrefsController::storePriceChest[static_cast<size_t>(chest)]);
    return line;
  }
  std::string cardsText;
  for (const CardBase& c : cards) {
    if (!cardsText.empty()) cardsText += ",";
    cardsText += std::string("{\"effect\":\"") + CardEffectName(c.effect) + "\",\"grade\":\"" + CardGradeName(c.grade) + "\"}";
  }
  char line[128];
  std::snprintf(line, sizeof line, "],\"collection_size\":%d,\"time_scale_after\":%.2f}", collectionSize,
                static_cast<double>(timeScaleAfter));
  return "{\"chest\":" + std::to_string(chest) + ",\"gems_spent\":" + std::to_string(gemsSpent) + ",\"cards\":[" +
         cardsText + line;
}

bool HeadlessChest::Run(int chestIndex, float dt, ChestReport& report) {
  report.chest = chestIndex;
  engine::World& world = engine::World::Current();
  SetUpGame(world);
  MainController::worldScreen = WorldScreen::Upgrade;
  if (!world.scenes().LoadScene("MainScene")) return false;
  world.Step(dt);
  world.Step(dt);
  UIStoreMenu* store = UIStoreMenu::OpenStore(static_cast<int>(UIStoreMenu::WindowPanel::Chests));
  auto* panel = store && store->panelObject ? store->panelObject->GetComponent<UIStoreChests>() : nullptr;
  if (!panel) {
    engine::Log::Error("STORE - the store's chest panel did not open");
    return false;
  }
  // Taken before the first press, so the difference holds whichever button takes the gems.
  const int gemsBefore = P::playerGems();
  panel->ButtonBuyChest(chestIndex);
  UIWindowStoreChest* confirm = Live<UIWindowStoreChest>();
  // Without a confirm window, landing on the Crystals panel is a valid outcome and returns true;
  // anything else is a failure.
  if (!confirm) {
    report.shortOfGems = store->panelSelected == UIStoreMenu::WindowPanel::Crystals;
    return report.shortOfGems;
  }
  const size_t before = P::cardEffectArray.size();
  confirm->ButtonOk();
  report.gemsSpent = gemsBefore - P::playerGems();
  if (!StepUntil(dt, 10, [] { return Live<ChestUI>() != nullptr; })) return false;
  for (int side = 0; side < 2; ++side) {
    ChestUI* ui = Live<ChestUI>();
    if (!ui) return false;
    ui->PressCardFlip(side);
    StepUntil(dt, 5, [ui] { return !ui->turning(); });
  }
  // Running out of time here is not an error: the report is filled either way.
  StepUntil(dt, 10, [] { return Live<ChestController>() == nullptr; });
  // Cards are appended, so those from the old size on are new: 12 before and 14 after gives
  // entries 12 and 13. Effect and grade share an index, hence both bounds.
  for (size_t i = before; i < P::cardEffectArray.size() && i < P::cardGradeArray.size(); ++i)
    report.cards.emplace_back(P::cardEffectArray[i], P::cardGradeArray[i]);
  report.collectionSize = static_cast<int>(P::cardEffectArray.size());
  report.timeScaleAfter = engine::Time::timeScale();
  return true;
}

}  // namespace castra
