/*
 * Sends one "gameStarted" analytics event per hub, at the first main-scene start after the hub
 * wakes. Awake registers the hub, looks up analytics and queues the send; the player's state is
 * read through the process-wide provider only when the event goes out.
 */
#include "framework/LanternEventHandler.h"

#include "engine/Log.h"
#include "framework/LanternFormatter.h"
#include "framework/LanternInjector.h"

namespace castra {

namespace {
// A function-local static is built on first use, so a provider can be set even from another static
// initialiser.
LanternEventHandler::PlayerStateProvider& Provider() {
  static LanternEventHandler::PlayerStateProvider provider;
  return provider;
}
}  // namespace

void LanternEventHandler::SetPlayerStateProvider(PlayerStateProvider provider) { Provider() = std::move(provider); }

void LanternEventHandler::Awake() {
  LanternInjector::the().SetObject(this);
  // Looked up once, so analytics must be registered before this hub wakes.
  lanternEngineAnalitics = LanternInjector::the().InjectInstance<IAnalytics>();
  // Bound to the analytics, not to the hub: the event is still sent when the hub's scene
  // is unloaded before the main scene starts.
  mainSceneStart.AddSingleCallback([analytics = lanternEngineAnalitics] { SendGameStarted(analytics); });
}

void LanternEventHandler::FirstMainSceneAnalitic() { SendGameStarted(lanternEngineAnalitics); }

IAnalytics::Params LanternEventHandler::GameStartedParams(const PlayerState& s) {
  // Money above seven digits goes out in exponent form: 12,345,678 becomes 1.234568E+07.
  return {
      {"playerSoft", LanternFormatter::FormatGeneral(s.money, 7)},
      {"playerHard", std::to_string(s.gems)},
      {"currentWave", std::to_string(s.wave)},
      {"conqueredCities", std::to_string(s.conqueredCities)},
      {"bankLevel", std::to_string(s.bankLevel)},
  };
}

void LanternEventHandler::SendGameStarted(AnyRef<IAnalytics> analytics) {
  IAnalytics* a = analytics.get();
  if (!a) {
    engine::Log::Error("EVENTS - no analytics service registered when the event hub was created; \"gameStarted\" not sent");
    return;
  }
  // Checked at send time, so the provider may be set after Awake. An empty std::function would
  // throw when called.
  if (!Provider()) {
    engine::Log::Error("EVENTS - no player state provider; \"gameStarted\" not sent");
    return;
  }
  a->SendCustomAnalitic(kGameStartedEvent, GameStartedParams(Provider()()));
}

}  // namespace castra
