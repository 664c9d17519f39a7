#pragma once
// The player state on the headless world, with recording analytics registered and the
// card multipliers and slots as a fresh process has them.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "map/CardsController.h"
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
