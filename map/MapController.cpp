/*
 * Keeps the world map's state in step with the save and handles what happens on entering the map.
 * Awake numbers the city icons, draws the current mode and registers the controller with the
 * injector. Start then runs the achievement check, the interstitial, the defence reward and the
 * offer, in that order. The mode and the victory flag are static, so they carry over from one map
 * scene to the next.
 */
#include "map/MapController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/tween/Tween.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "interface/TimeController.h"
#include "map/AchievementsController.h"
#include "map/CityIcon.h"
#include "map/OfferPacksManager.h"
#include "map/UIMapController.h"
#include "state/AnaliticConstants.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/IGameAnalytics.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "state/PrefsKeys.h"
#include "tavern/TutorialController.h"

namespace castra {

namespace {
using P = PlayerPrefsController;
}

void MapController::Awake() {
  uiMapController_ = GetComponent<UIMapController>();
  tutorialController_ = GetComponent<TutorialController>();
  TutorialController* tutorial = tutorialController_.get();
  bool isTutorial = false;
  // Waiting at step 19 means the tour has just reached the map: step 20 begins, and the first
  // drawing shows only the tour's two cities instead of the conquered ones.
  if (tutorial && tutorial->GetActualIndex() == 19) {
    tutorial->ActivateStep(20);
    isTutorial = true;
  }
  // The map may be entered from a fast or a frozen battle.
  if (TimeController* time = LanternInjector::the().InjectInstance<TimeController>()) time->SetNormalSpeed();
  ConfigPrefsController::PrepareTranslations();
  // A city's number is its position in citiesArray. Numbers are handed out before UpdateMapStatus
  // first touches the icons.
  for (size_t i = 0; i < citiesArray.size(); ++i)
    if (CityIcon* city = citiesArray[i].get()) city->Initialize(static_cast<int>(i));
  UpdateMapStatus(isTutorial);
  LanternInjector::the().SetObject<MapController>(this);
}

void MapController::OnDestroy() {
  // Only its own registration is removed, so a newer map that has already registered stays
  // reachable.
  if (LanternInjector::the().InjectInstance<MapController>() == this) LanternInjector::the().RemoveObject<MapController>();
}

void MapController::Start() {
  if (AchievementsController* a = LanternInjector::the().InjectInstance<AchievementsController>()) a->CheckAchievementsMap();
  TryShowInterstitial();
  if (ComingFromDefenceVictory) WonDefenceColony();
  if (OfferPacksManager* packs = LanternInjector::the().InjectInstance<OfferPacksManager>()) packs->TryShowOffer();
}

void MapController::ChangeMapMode() {
  mapMode = mapMode == MapMode::Invasion ? MapMode::DefendColony : MapMode::Invasion;
  UpdateMapStatus(false);
}

// Swings the icon between its present scale and `to` without end. The target is an absolute scale:
// cities are built at 0.2, so 0.25 is a slight swell and 0.65 more than triples them. An unknown
// city number does nothing.
void MapController::Pulse(int city, float to) {
  if (city < 0 || static_cast<size_t>(city) >= citiesArray.size()) return;
  if (CityIcon* icon = citiesArray[static_cast<size_t>(city)].get())
    engine::Tween::Scale(icon->gameObject(), {to, to, to}, 1.0f).SetEase(engine::Ease::InOutSine).SetLoopPingPong();
}

void MapController::UpdateMapStatus(bool isTutorial) {
  // Conquest is copied from the save on each redraw; a city beyond the end of CitiesConquered
  // counts as not conquered.
  for (size_t i = 0; i < citiesArray.size(); ++i)
    if (CityIcon* city = citiesArray[i].get()) city->isConquered = i < P::CitiesConquered.size() && P::CitiesConquered[i];
  auto show = [&](size_t i, bool on) {
    if (i < citiesArray.size())
      if (CityIcon* city = citiesArray[i].get()) city->SetStatus(on, mapMode);
  };
  if (mapMode == MapMode::Invasion) {
    if (isTutorial) {
      show(0, true);
      show(1, true);
      Pulse(1, 0.25f);
      return;
    }
    // A conquered city also shows its neighbours, and that makes the frontier. If only city 0 is
    // conquered and it connects to 1, both appear. This pass only switches icons on.
    for (size_t i = 0; i < citiesArray.size(); ++i) {
      CityIcon* city = citiesArray[i].get();
      if (!city || !city->isConquered) continue;
      city->SetStatus(true, mapMode);
      for (const auto& next : city->citiesConnected)
        if (CityIcon* n = next.get()) n->SetStatus(true, mapMode);
    }
    TutorialController* tutorial = tutorialController_.get();
    if (tutorial && tutorial->GetActualIndex() == 23) {
      show(1, true);
      Pulse(1, 0.65f);
      tutorial->ActivateStep(24);
    }
    return;
  }
  // Passes false as well as true, so frontier cities shown by the invasion mode are switched off
  // here.
  for (size_t i = 0; i < citiesArray.size(); ++i)
    if (CityIcon* city = citiesArray[i].get()) city->SetStatus(city->isConquered, mapMode);
}

void MapController::TryShowInterstitial() {
  using C = ConfigPrefsController;
  if (!P::tutorialSteps[27] || P::playerWave() < C::adsWaveStart || P::gameAdModel != AdModel::Android ||
      C::adsInterstitialCounter < C::adsWaveFlag)
    return;
  engine::Log::Info("MAP - SHOULD SHOW INTERSTITIAL");
  if (engine::Prefs::GetInt(keys::kVipUser, 0) != 0) {
    engine::Log::Info("MAP - NO INTERSTITIAL - USER IS VIP");
    return;
  }
  if (IGameAnalytics* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) {
    a->SetCurrentVideoSource(CurrentVideoSource::Map);
    a->BroadCastAnalytic("\tAds_Interstitial_Request", {{"Source", "Map"}});
  }
  if (ILanternEngine* e = LanternInjector::the().InjectInstance<ILanternEngine>()) e->ShowMediationInterstitial();
}

void MapController::WonDefenceColony() {
  // Cleared before the checks, so neither a paid nor a refused reward comes up again at the next
  // map entry.
  ComingFromDefenceVictory = false;
  const int city = EnemyPrefsController::LevelIndex;
  if (city < 0 || city >= P::kCityCount) {
    engine::Log::Error("MAP - the defended colony " + std::to_string(city) + " is no city; no reward");
    return;
  }
  // The flow added the won star before the map loaded: this pays for the stars the
  // colony had when the defence began.
  const int stars = P::CitiesStars[static_cast<size_t>(city)];
  const auto& table = ConfigPrefsController::colonyCrystalsReward;
  if (stars < 1 || static_cast<size_t>(stars) > table.size()) {
    engine::Log::Error("MAP - a colony with " + std::to_string(stars) + " stars has no defence reward");
    return;
  }
  // Stars count from 1 and the table from 0: two stars pay table[1]. The range check above must
  // stay ahead of this read.
  const int amount = table[static_cast<size_t>(stars - 1)];
  P::playerGems(P::playerGems() + amount);
  // Saved before the report and the display, so the gems are kept even when neither of those is
  // present.
  P::CheckpointSave();
  if (IAnalytics* a = LanternInjector::the().InjectInstance<IAnalytics>())
    a->SendCustomAnalitic("earnHard", {{"hardEarnSource", "Defending Colony"},
                                       {"currentWave", std::to_string(P::playerWave())},
                                       {"amountRangeHard", AnaliticConstants::GetRangeHard(static_cast<float>(amount))}});
  if (UIMapController* map = uiMapController_.get()) map->GiveCrystals(amount);
}

}  // namespace castra
