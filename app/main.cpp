// The castra executable: boots the engine, loads the first scene and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/BattlefieldView.h"
#include "app/Options.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Plugins.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/desktop/DesktopHost.h"
#include "game/HeadlessBank.h"
#include "framework/LanternInjector.h"
#include "game/HeadlessBattle.h"
#include "game/HeadlessChest.h"
#include "game/GameSetup.h"
#include "game/HeadlessMinigame.h"
#include "game/MainController.h"
#include "game/MainScene.h"
#include "map/Touch_Map.h"
#include "state/PlayerPrefsController.h"
#include "services/LanternEnginePrivacy.h"

namespace {

// The desktop's drawing of the battlefield, kept across scene loads.
void AttachBattlefieldView(engine::World& world) {
  engine::GameObject* view = world.CreateObject("BattlefieldView");
  view->SetDontDestroyOnLoad(true);
  view->AddComponent<castra::BattlefieldView>();
}

// The scripted player of a battle watched in a window: the same presses, once a frame.
class WindowAutoplay : public engine::Component {
 public:
  void Update() override {
    if (auto* main = castra::LanternInjector::the().InjectInstance<castra::MainController>()) player_.Press(*main);
  }

 private:
  castra::BattleAutoplayer player_;
};

int RunHeadless(engine::World& world, const castra::Options& o) {
  const float dt = o.frameTime;
  long long maxFrames = o.frames ? *o.frames : -1;
  if (o.seconds) maxFrames = static_cast<long long>(*o.seconds / dt + 0.5);
  if (maxFrames < 0) maxFrames = 300;  // ten seconds of game when nothing is asked
  for (long long i = 0; i < maxFrames && !world.quitRequested(); ++i) world.Step(dt);
  if (!o.screenshot.empty()) {
    // Without a window the last frame is drawn in memory.
    engine::DesktopHost picture;
    if (!picture.OpenOffscreen(o.width, o.height)) return 1;
    picture.Draw(world);
    if (!picture.SaveScreenshot(o.screenshot)) return 1;
  }
  world.Quit();
  engine::Prefs::Close();
  std::printf("castra: headless run ended after %lld frames (%.2f s of game time)\n",
              static_cast<long long>(world.time().frameCount), world.time().unscaledTime);
  return 0;
}

// The store of a one-shot runner: $CASTRA_DATA_DIR's when that is set, else a fresh one.
void OpenRunnerStore() {
  const char* dir = std::getenv("CASTRA_DATA_DIR");
  if (dir && *dir)
    engine::Prefs::OpenDefault();
  else
    engine::Prefs::UseMemoryStore();
}

// --battle: one home wave to its outcome on a fresh store, or on the store of
// $CASTRA_DATA_DIR when that is set; the report is the one line on standard output.
int RunBattle(const castra::Options& o) {
  OpenRunnerStore();
  if (o.veteran) castra::HeadlessBattle::WriteVeteranStore();
  engine::World world;
  world.random().Seed(o.seed);
  castra::HeadlessBattle::Options battle;
  battle.wave = o.battleWave ? *o.battleWave : 0;
  battle.city = o.invasionCity;
  battle.defendColony = o.defendColony;
  battle.autoplay = o.autoplay;
  battle.frameTime = o.frameTime;
  if (o.seconds) battle.maxBattleSeconds = *o.seconds;
  castra::HeadlessBattle run(battle);
  if (!run.Start()) {
    std::fprintf(stderr, "castra: the battle could not start\n");
    engine::Prefs::Close();
    return 1;
  }
  // With --screenshot the battle is watched in a window as it goes on, for --frames frames.
  if (!o.screenshot.empty()) {
    engine::DesktopHost host;
    if (host.Open("Castra", o.width, o.height)) {
      AttachBattlefieldView(world);
      if (o.autoplay) {
        engine::GameObject* player = world.CreateObject("WindowAutoplay");
        player->SetDontDestroyOnLoad(true);
        player->AddComponent<WindowAutoplay>();
      }
      host.Run(world, o.frames ? *o.frames : -1, o.screenshot);
      world.Quit();
      engine::Prefs::Close();
      return 0;
    }
    std::printf("castra: no display available; the battle runs headless\n");
  }
  while (run.StepFrame()) {
  }
  std::printf("%s\n", run.report().ToJson().c_str());
  std::fflush(stdout);
  if (o.playOn) {
    const auto frames = static_cast<long long>(*o.playOn / o.frameTime + 0.5);
    for (long long i = 0; i < frames && !world.quitRequested(); ++i) world.Step(o.frameTime);
  }
  world.Quit();
  engine::Prefs::Close();
  return 0;
}

// --bank: the bank's check at a fixed server time on the store (fresh, or $CASTRA_DATA_DIR's).
int RunBank(const castra::Options& o) {
  OpenRunnerStore();
  engine::World world;
  world.random().Seed(o.seed);
  const castra::BankReport report = castra::HeadlessBank::Run(*o.serverTime, o.collect);
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  world.Quit();
  engine::Prefs::Close();
  return report.loaded ? 0 : 1;
}

// --headless --autoplay without --battle: home wave after home wave on the store, one JSON
// line per outcome, until --frames or --seconds of game time have passed (else forever).
int RunSession(const castra::Options& o) {
  engine::Prefs::OpenDefault();
  engine::World world;
  world.random().Seed(o.seed);
  castra::HeadlessBattle::Options battle;
  battle.wave = 0;
  battle.autoplay = true;
  battle.frameTime = o.frameTime;
  battle.boot = true;
  castra::HeadlessBattle run(battle);
  long long maxFrames = o.frames ? *o.frames : -1;
  if (o.seconds) maxFrames = static_cast<long long>(*o.seconds / o.frameTime + 0.5);
  if (!run.Start()) {
    std::fprintf(stderr, "castra: the game could not start\n");
    engine::Prefs::Close();
    return 1;
  }
  auto out = [&] { return maxFrames >= 0 && world.time().frameCount >= maxFrames; };
  while (!out() && !world.quitRequested()) {
    if (run.StepFrame()) continue;
    std::printf("%s\n", run.report().ToJson().c_str());
    std::fflush(stdout);
    if (!run.NextWave()) break;
  }
  world.Quit();
  engine::Prefs::Close();
  return 0;
}

// --minigame --headless: the tavern's archery run of the current day on a fresh store (or
// the one of $CASTRA_DATA_DIR), at full speed; the report is the one line on standard output.
int RunMinigame(const castra::Options& o) {
  OpenRunnerStore();
  castra::HeadlessMinigame::Options run;
  run.seed = o.seed;
  run.autoplay = o.autoplay;
  run.frameTime = o.frameTime;
  if (o.seconds) run.maxSeconds = *o.seconds;
  castra::HeadlessMinigame game(run);
  if (!game.Start()) {
    std::fprintf(stderr, "castra: the archery run could not start\n");
    engine::Prefs::Close();
    return 1;
  }
  game.Run();
  std::printf("%s\n", game.report().ToJson().c_str());
  std::fflush(stdout);
  engine::Prefs::Close();
  return 0;
}

// --chest: one store chest bought and opened on the same store as --battle.
int RunChest(const castra::Options& o) {
  OpenRunnerStore();
  engine::World world;
  world.random().Seed(o.seed);
  castra::ChestReport report;
  if (!castra::HeadlessChest::Run(*o.chest, o.frameTime, report)) {
    std::fprintf(stderr, "castra: the chest could not be opened\n");
    engine::Prefs::Close();
    return 1;
  }
  std::printf("%s\n", report.ToJson().c_str());
  std::fflush(stdout);
  world.Quit();
  engine::Prefs::Close();
  return report.shortOfGems ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = castra::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "castra: %s\n%s", error.c_str(), castra::UsageText());
    return 2;
  }
  castra::LanternEnginePrivacy::acceptOnStart = options->acceptTerms;
  if (options->help) {
    std::printf("%s", castra::UsageText());
    return 0;
  }
  engine::Device::ReadDesktop(engine::Paths::DataFolder());
  // Headless runs outpace the network: a pending request holds their clock to the wall's.
  engine::Http::holdClockWhilePending = true;
  if (options->battleWave || options->invasionCity) return RunBattle(*options);
  if (options->minigame && options->headless) return RunMinigame(*options);
  if (options->bank) return RunBank(*options);
  if (options->chest) return RunChest(*options);
  if (options->headless && options->autoplay && options->scene.empty()) return RunSession(*options);
  if (options->minigame && options->scene.empty()) options->scene = "DailyMissionScene";
  engine::Prefs::OpenDefault();
  engine::World world;
  world.random().Seed(options->seed);
  // Without --scene the game boots: the logo, the splash and the services' start-up.
  const bool boot = options->scene.empty();
  castra::SetUpGame(world, boot ? castra::GameStart::Boot : castra::GameStart::SkipBoot);
  // What the build links in optionally (the developer tools) sets itself up here.
  engine::Plugins::SetUpAll(world);
  // A map opened directly shows the stored empire, seen from where the home's map button
  // would open it (the home scene loads the state otherwise).
  if (options->scene == "MapScene") {
    castra::PlayerPrefsController::LoadInitial(false);
    castra::Touch_Map::ResetCameraPosition();
  }
  if (!world.scenes().LoadScene(boot ? "LogoScene" : options->scene)) return 1;
  if (!options->headless) {
    engine::DesktopHost host;
    if (host.Open("Castra", options->width, options->height)) {
      AttachBattlefieldView(world);
      host.Run(world, options->frames ? *options->frames : -1, options->screenshot);
      engine::Prefs::Close();
      return 0;
    }
    std::printf("castra: no display available; running the headless game instead\n");
  }
  return RunHeadless(world, *options);
}
