#pragma once
// The player state on the headless world, with recording analytics registered and the
// card multipliers and slots as a fresh process has them.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "map/CardsController.h"
#include "state/OfferPackTable.h"
#include "state/StateFixture.h"

namespace castra::test {

class EventLog : public engine::Component, public IAnalytics {
 public:
  struct Event {
    std::string name;
    Params params;
  };
  void SendCustomAnalitic(const std::string& e, const Params& p) override { events.push_back({e, p}); }
  std::vector<Event> Named(const std::string& name) const {
    std::vector<Event> out;
    for (const auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  static std::string Param(const Event& e, const std::string& name) {
    for (const auto& [k, v] : e.params)
      if (k == name) return v;
    return {};
  }
  std::vector<Event> events;
};

class MapTest : public StateTest {
 protected:
  MapTest() {
    CardsController::ClearSelectedCards();
    services = engine::GameObject::Create("Services");
    analytics = services->AddComponent<EventLog>();
    LanternInjector::the().SetObject<IAnalytics>(analytics);
  }
  ~MapTest() override {
    LanternInjector::the().RemoveObject<IAnalytics>();
    CardsController::ClearSelectedCards();
  }
  // Gives the player `n` cards of (effect, grade), saved.
  static void Own(CardEffect e, CardGrade g, int n = 1) {
    for (int i = 0; i < n; ++i) CardsController::AddToCollection(CardBase(e, g));
    PlayerPrefsController::SaveCards();
  }
  static void Slot(int i, CardEffect e, CardGrade g) {
    PlayerPrefsController::cardsActivated[static_cast<size_t>(i)] = CardBase(e, g);
  }

  engine::Ref<engine::GameObject> services;
  EventLog* analytics = nullptr;
};

}  // namespace castra::test

#include "engine/Prefs.h"
#include "interface/UILayersController.h"
#include "map/OfferPacksManager.h"
#include "services/FakeTimeRetriever.h"
#include "state/PrefsKeys.h"

namespace castra::test {

// The offers' scene: window stack, server time (not yet answered), the manager, and a
// table of `n` packs whose products are "p0".."pN".
class OffersTest : public MapTest {
 protected:
  OffersTest() {
    ui = engine::GameObject::Create("UI");
    stack = ui->AddComponent<UILayersController>();
    time = services->AddComponent<FakeTimeRetriever>();
    LanternInjector::the().SetObject<ILanternEngineTimeRetriever>(time);
    ConfigPrefsController::variableOfferPackTime = 60;
    ConfigPrefsController::offerPackInterval = 5;
    ConfigPrefsController::offerPackMinWave = 10;
    ConfigPrefsController::offerspacks_enabled = true;
    OfferPackTable::loaded = true;  // the packs are the test's
    Packs({true, true, true, true, true});
    manager = services->AddComponent<OfferPacksManager>();
  }
  ~OffersTest() override {
    LanternInjector::the().RemoveObject<ILanternEngineTimeRetriever>();
    ConfigPrefsController::offerPacks.clear();
    OfferPackTable::loaded = false;
  }
  static void Packs(std::vector<bool> enabled) {
    ConfigPrefsController::offerPacks.clear();
    for (size_t i = 0; i < enabled.size(); ++i) {
      OfferPackDefinition p;
      p.offerEnabled = enabled[i];
      p.name = "pack" + std::to_string(i);
      p.IapName = "p" + std::to_string(i);
      p.discount = 20;
      p.Items = {{PackItemTypes::GEMS, PackSubItemTypes::NONE, 50 + static_cast<int>(i)}};
      ConfigPrefsController::offerPacks.push_back(p);
    }
  }
  // Past the tutorial, at a wave the popup allows, with its countdown spent.
  static void ReadyForPopup() {
    engine::Prefs::SetInt(IndexedKey(keys::kTutorialStepPrefix, 27), 1);
    PlayerPrefsController::playerWave(20);
    engine::Prefs::SetInt(OfferPacksManager::WAVES_BETWEEN_OFFERS_KEY, 0);
  }

  engine::Ref<engine::GameObject> ui;
  UILayersController* stack = nullptr;
  FakeTimeRetriever* time = nullptr;
  OfferPacksManager* manager = nullptr;
};

}  // namespace castra::test
