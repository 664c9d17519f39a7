#pragma once
// The game as castra starts it, with the engine facade replaced by a scriptable one: the
// player signed in or out, cloud answers at once, late, failing or never.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "framework/LanternEventHandler.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "interface/UILayersController.h"
#include "services/CloudStatus.h"
#include "state/ILanternEngine.h"
#include "state/PlayerPrefsController.h"
#include "support/TestWorld.h"

namespace castra::test {

class FakeCloudEngine : public engine::Component, public ILanternEngine {
 public:
  // Scripting.
  bool signedIn = true;
  int answerAfterFrames = 0;  // frames until a request is answered; -1 never
  CloudStatus answer = CloudStatus::SUCCESS;
  std::string cloudText = "{}";
  bool legacy = false;
  // What the game asked.
  std::vector<std::string> calls;
  CloudStatus status = CloudStatus::SUCCESS;  // as a past operation left it

  void Awake() override { LanternInjector::the().SetObject<ILanternEngine>(this); }
  void OnDestroy() override {
    if (LanternInjector::the().InjectInstance<ILanternEngine>() == this) LanternInjector::the().RemoveObject<ILanternEngine>();
  }
  void Update() override {
    if (pending_ > 0 && --pending_ == 0) status = answer;
  }

  void AutoSave() override { calls.push_back("AutoSave"); }
  bool IsVideoRewardLoaded() override { return false; }
  bool ShowMediationInterstitial() override { return false; }
  void SubmitToLeaderboard(long long, int) override {}
  bool GameServicesIsLogged() const override { return signedIn; }
  void GameServicesLogIn() override { calls.push_back("LogIn"); }
  void GameServicesLogInOut() override { calls.push_back("LogInOut"); }
  void ShowLeaderboard(int index, bool logAnyway) override { calls.push_back("Leaderboard " + std::to_string(index)); }
  void ShowAchievement() override { calls.push_back("Achievements"); }
  // A request is marked when taken, so no earlier answer reads as this one's; signed out
  // it fails at once.
  void CloudSaveGame(const std::string&) override { Take("Save", CloudStatus::SAVING); }
  void CloudLoadGameAsked() override { Take("Load", CloudStatus::LOADING); }
  void DeleteSave() override {
    PlayerPrefsController::ResetStats(true);
    Take("Delete", CloudStatus::SAVING);
  }
  CloudStatus GetCloudStatus() const override { return status; }
  std::string GetCloudText() const override { return cloudText; }
  bool CloudLegacyTry() const override { return legacy; }

 private:
  void Take(const std::string& call, CloudStatus running) {
    calls.push_back(call);
    if (!signedIn && call != "Delete") {
      status = CloudStatus::ERROR;
      return;
    }
    status = running;
    pending_ = answerAfterFrames < 0 ? -1 : answerAfterFrames + 1;
    if (answerAfterFrames == 0) status = answer;
  }
  int pending_ = -1;
};

class WindowFixture : public TestWorld {
 protected:
  WindowFixture() { HeadlessBattle::ResetProcessState(); }
  ~WindowFixture() override {
    HeadlessBattle::ResetProcessState();
    MainController::OnLoadInitialComplete.RemoveAllCallbacks();
    LanternEventHandler::mainSceneStart.RemoveAllCallbacks();
  }

  // The home scene past the tutorial, with the scriptable engine.
  void StartGame(bool tutorialDone = true) {
    SetUpGame(world);
    if (tutorialDone) HeadlessBattle::WriteVeteranStore();
    ASSERT_TRUE(world.scenes().LoadScene("MainScene"));
    Run(3);
    engine::GameObject* go = world.CreateObject("FakeEngine");
    go->SetDontDestroyOnLoad(true);
    fake = go->AddComponent<FakeCloudEngine>();
  }
  UILayersController& stack() { return *LanternInjector::the().InjectInstance<UILayersController>(); }
  template <class W>
  W* Open(const char* path) {
    engine::GameObject* go = engine::Resources::Instantiate(path);
    return go ? go->GetComponent<W>() : nullptr;
  }
  // The window on top of the stack.
  engine::GameObject* Top() { return stack().currentLayer().instance.get(); }
  engine::AudioSystem& audio() { return engine::AudioSystem::Of(world); }
  void PressBack() {
    engine::Input::InjectBackKey();
    Step();
  }

  FakeCloudEngine* fake = nullptr;
};

}  // namespace castra::test
