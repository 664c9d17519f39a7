#pragma once
// The headless world plus a clean player state: every static of the state classes back to
// a fresh process, the hooks empty, listeners of the money and gem signals recorded.
#include <string>
#include <utility>
#include <vector>

#include "framework/LanternEventHandler.h"
#include "state/BalancePrefsController.h"
#include "state/ConfigPrefsController.h"
#include "state/EnemyPrefsController.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra::test {

class StateTest : public TestWorld {
 protected:
  StateTest() {
    PlayerPrefsController::ResetToProcessStart();
    PlayerPrefsController::hooks = {};
    EnemyPrefsController::ResetToProcessStart();
    ConfigPrefsController::pandemoniumActivated = false;
    ConfigPrefsController::offerPacks.clear();
    LanternEventHandler::onMoneyGained.AddCallback([this](float v) { money.push_back(v); });
    LanternEventHandler::onMoneySpent.AddCallback([this](float v) { money.push_back(v); });
    LanternEventHandler::onCurrencyGained.AddCallback([this](int v) { gems.push_back(v); });
    LanternEventHandler::onCurrencySpent.AddCallback([this](int v) { gems.push_back(v); });
  }
  ~StateTest() override {
    LanternEventHandler::onMoneyGained.RemoveAllCallbacks();
    LanternEventHandler::onMoneySpent.RemoveAllCallbacks();
    LanternEventHandler::onCurrencyGained.RemoveAllCallbacks();
    LanternEventHandler::onCurrencySpent.RemoveAllCallbacks();
    PlayerPrefsController::hooks = {};
    engine::Prefs::UseMemoryStore();
  }
  // One frame in which play time advances, as the engine singleton does it.
  void Frame(float dt = 1.0f / 30.0f) {
    PlayerPrefsController::playTime += dt;
    Step(dt);
  }

  // A fresh process and an empty store, the recorded signals forgotten; hooks stay.
  void ResetState() {
    engine::Prefs::UseMemoryStore();
    PlayerPrefsController::ResetToProcessStart();
    money.clear();
    gems.clear();
  }

  std::vector<float> money;  // every money signal's payload, in order
  std::vector<int> gems;
};

}  // namespace castra::test
