#pragma once
// A player's road through the game in a real window: a virtual X server, the SDL window
// castra opens, and mouse events pushed through SDL at the pixels where the controls are
// drawn. A road asks the window where a control is; it presses it only by a click there,
// so a control that is hidden, covered or drawn off screen fails the road. At every stop it
// checks that no text is a raw key and that every text reads at 4.5:1 or better against
// what is drawn under it, and keeps a screenshot under the build folder (road/), where CI
// keeps it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/BattlefieldView.h"
#include "battle/CohortSoldier.h"
#include "engine/GameObject.h"
#include "engine/Plugins.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/LanternInjector.h"
#include "game/GameSetup.h"
#include "game/HeadlessBattle.h"
#include "game/MainController.h"
#include "services/LanternEnginePrivacy.h"
#include "support/VirtualDisplay.h"
#include "tavern/TutorialController.h"

#ifndef CASTRA_ROAD_DIR
#define CASTRA_ROAD_DIR "road"
#endif

namespace castra::test {

namespace fs = std::filesystem;

class PlayerRoad : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;

  void SetUp() override {
    const std::string why = display_.Start("1280x720");
    ASSERT_TRUE(why.empty()) << why;
    setenv("DISPLAY", display_.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    data_ = fs::temp_directory_path() / ("castra-road-" + std::to_string(getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
    setenv("CASTRA_DATA_DIR", data_.c_str(), 1);
    shots_ = fs::path(CASTRA_ROAD_DIR);
    fs::create_directories(shots_);
  }
  void TearDown() override {
    host_.reset();
    world_.reset();
    engine::Prefs::Close();
    display_.Stop();
    if (!data_.empty()) fs::remove_all(data_);
  }

  // The game as castra starts it without options: the boot, the services, the window.
  // `savedGame` writes the store first, as a player's earlier sessions left it.
  void StartGame(const std::function<void()>& savedGame = {}) {
    // A fresh process's state, whatever ran before in this one.
    HeadlessBattle::ResetProcessState();
    LanternEnginePrivacy::acceptOnStart = false;
    engine::Prefs::OpenDefault();
    if (savedGame) savedGame();
    world_ = std::make_unique<engine::World>();
    world_->random().Seed(1);
    SetUpGame(*world_, GameStart::Boot);
    engine::Plugins::SetUpAll(*world_);
    ASSERT_TRUE(world_->scenes().LoadScene("LogoScene"));
    host_ = std::make_unique<engine::DesktopHost>();
    ASSERT_TRUE(host_->Open("Castra", 1280, 720));
    engine::GameObject* view = world_->CreateObject("BattlefieldView");
    view->SetDontDestroyOnLoad(true);
    view->AddComponent<BattlefieldView>();
  }

  engine::World& world() { return *world_; }

  void Frames(int n) { ASSERT_EQ(host_->StepFrames(*world_, n, kFrame), n); }

  // Steps until `done` holds; false after `seconds` of game time.
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      if (!host_->Step(*world_, kFrame)) return false;
    }
    return done();
  }

  engine::GameObject* Find(const std::string& name) { return world_->Find(name); }

  // A click where the control is drawn: down, a frame, up, a few frames for what it opens.
  void Click(engine::GameObject* go, const std::string& what) {
    ASSERT_NE(go, nullptr) << what << " is not in the scene";
    auto box = host_->DrawnBox(*world_, go);
    ASSERT_TRUE(box.has_value()) << what << " is not drawn";
    const engine::Vec2 at{box->x + box->width / 2, box->y + box->height / 2};
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < host_->width() && at.y < host_->height())
        << what << " is drawn off the window at " << at.x << "," << at.y;
    ASSERT_TRUE(host_->HitsAt(*world_, go, at)) << what << " is covered where it is drawn (" << at.x << "," << at.y << ")";
    host_->PushMouseDown(at);
    Frames(1);
    host_->PushMouseUp(at);
    Frames(3);
  }
  void Click(const std::string& name) { Click(Find(name), name); }


  // What a player reads now: every active text's string.
  std::vector<std::string> VisibleTexts() {
    std::vector<std::string> out;
    for (auto* t : world_->FindObjectsOfType<engine::ui::Text>())
      if (t->enabled() && t->gameObject()->activeInHierarchy() && !t->text.empty()) out.push_back(t->text);
    return out;
  }

  // A stop of the road: a screenshot, and no raw text key on screen.
  void Stop(const std::string& name) {
    Frames(1);
    const std::string shot = (shots_ / (prefix_ + std::to_string(++stop_) + "-" + name + ".bmp")).string();
    EXPECT_TRUE(host_->SaveScreenshot(shot)) << shot;
    static const std::regex key(R"(\b[A-Z][A-Z_]+/[a-z][a-z0-9_]*\b)");
    for (const std::string& t : VisibleTexts()) EXPECT_FALSE(std::regex_search(t, key)) << name << ": a raw key on screen: " << t;
    // Every text reads against what is drawn under it (4.5:1, the accessibility rule); a
    // text fading in or out is judged once it has settled, and the battlefield's letters
    // are figures, not texts.
    const std::vector<std::string> texts = VisibleTexts();
    for (const auto& issue : host_->ContrastBelow(21.0f)) {
      if (issue.color.a < 0.99f || std::find(texts.begin(), texts.end(), issue.text) == texts.end()) continue;
      lowest_ = std::min(lowest_, issue.ratio);
      if (issue.ratio < 4.5f)
        ADD_FAILURE() << name << ": \"" << issue.text << "\" (" << issue.object << ") reads at " << issue.ratio << ":1";
    }
  }

  // CASTRA_ROAD_TRACE=1 lists what a player could press now (writing the road).
  void Trace(const std::string& where) {
    if (!std::getenv("CASTRA_ROAD_TRACE")) return;
    auto* tutorial = LanternInjector::the().InjectInstance<TutorialController>();
    std::printf("== %s: scene %s, tutorial %d, time scale %.2f, game time %.1f\n", where.c_str(),
                world_->scenes().activeSceneName().c_str(), tutorial ? tutorial->GetActualIndex() : -9,
                engine::Time::timeScale(), world_->time().time);
    int mine = 0, theirs = 0;
    for (auto* c : world_->FindObjectsOfType<CohortSoldier>()) (c->gameObject()->tag() == "CohortDefence" ? mine : theirs)++;
    std::printf("   soldiers: %d defence, %d other; worldScreen %d\n", mine, theirs, static_cast<int>(MainController::worldScreen));
    for (auto* b : world_->FindObjectsOfType<engine::ui::Button>()) {
      if (!b->gameObject()->activeInHierarchy() || !b->IsInteractable()) continue;
      auto box = host_->DrawnBox(*world_, b->gameObject());
      if (!box) continue;
      const engine::Vec2 at{box->x + box->width / 2, box->y + box->height / 2};
      std::string label;
      if (auto* t = b->gameObject()->GetComponentInChildren<engine::ui::Text>()) label = t->text;
      engine::GameObject* parent = b->gameObject()->parent();
      std::printf("   %s/%s '%s' at %.0f,%.0f%s\n", parent ? parent->name().c_str() : "", b->gameObject()->name().c_str(),
                  label.c_str(), at.x, at.y, host_->HitsAt(*world_, b->gameObject(), at) ? "" : " (covered)");
    }
  }

  int TutorialIndex() {
    auto* t = LanternInjector::the().InjectInstance<TutorialController>();
    return t ? t->GetActualIndex() : -1;
  }

  // The control a glow lights: every glow is a halo drawn just before its control.
  engine::GameObject* GlowingControl() {
    auto* t = LanternInjector::the().InjectInstance<TutorialController>();
    if (!t) return nullptr;
    std::vector<engine::GameObject*> lit;
    for (auto& g : t->glows)
      if (engine::ui::Image* img = g.get(); img && img->enabled() && img->gameObject()->activeInHierarchy())
        lit.push_back(img->gameObject());
    for (auto* o : world_->FindObjectsOfType<engine::ui::Image>())
      if (o->gameObject()->name() == "TutorialGlow" && o->enabled() && o->gameObject()->activeInHierarchy())
        lit.push_back(o->gameObject());
    for (engine::GameObject* glow : lit) {
      const auto& siblings = glow->parent()->children();
      const auto next = static_cast<size_t>(glow->siblingIndex() + 1);
      auto* b = next < siblings.size() ? siblings[next]->GetComponent<engine::ui::Button>() : nullptr;
      if (b && b->IsInteractable()) return siblings[next];
    }
    return nullptr;
  }

  // A pressable control by name: active, live, drawn in the window and on top there.
  engine::GameObject* Pressable(const std::string& name) {
    engine::GameObject* go = Find(name);
    if (!go) return nullptr;
    auto* b = go->GetComponent<engine::ui::Button>();
    if (b && !b->IsInteractable()) return nullptr;
    auto box = host_->DrawnBox(*world_, go);
    if (!box) return nullptr;
    const engine::Vec2 at{box->x + box->width / 2, box->y + box->height / 2};
    if (at.x < 0 || at.y < 0 || at.x >= host_->width() || at.y >= host_->height()) return nullptr;
    return host_->HitsAt(*world_, go, at) ? go : nullptr;
  }

  engine::GameObject* TutorialMessageButton() {
    for (auto* b : world_->FindObjectsOfType<engine::ui::Button>())
      if (b->gameObject()->name() == "CloseButton" && b->gameObject()->parent() &&
          b->gameObject()->parent()->name() == "MessageWindow" && b->gameObject()->activeInHierarchy())
        return b->gameObject();
    return nullptr;
  }

  // Plays as a player until `done`: closes the tour's messages, presses what glows, sends
  // soldiers whenever the troop meter allows in a battle, and starts the next wave when
  // nothing else asks for a press at home.
  bool Play(const std::function<bool()>& done, float seconds, bool startWaves = true) {
    int last = -2;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      if (HasFatalFailure()) return false;
      if (TutorialIndex() != last) {
        last = TutorialIndex();
        Stop("tutorial-" + std::to_string(last));
        Trace("tutorial");
      }
      engine::GameObject* press = TutorialMessageButton();
      if (!press) press = GlowingControl();
      const bool battle = static_cast<int>(MainController::worldScreen) % 2 == 1;
      if (!press && battle && i % 15 == 0)
        for (const char* spawn : {"ButtonSpawnSword", "ButtonSpawnSpear", "ButtonSpawnArcher", "ButtonSpawnCavalry"})
          if ((press = Pressable(spawn))) break;
      if (!press && !battle && startWaves && i % 30 == 29) press = Pressable("ButtonNextWave");
      if (press) {
        if (std::getenv("CASTRA_ROAD_TRACE")) std::printf("   press %s\n", press->name().c_str());
        Click(press, press->name());
      } else {
        Frames(1);
        if (i % 900 == 0) Trace("waiting");
      }
    }
    return done();
  }

  // A press at `from` dragged to `to` over `moveFrames`, held there `holdFrames`, then
  // released: a draw, a swipe, an aim.
  void Drag(engine::Vec2 from, engine::Vec2 to, int moveFrames, int holdFrames) {
    host_->PushMouseDown(from);
    Frames(1);
    for (int i = 1; i <= moveFrames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(moveFrames);
      host_->PushMouseMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      Frames(1);
    }
    if (holdFrames > 0) Frames(holdFrames);
    host_->PushMouseUp(to);
    Frames(1);
  }

  VirtualDisplay display_;
  fs::path data_, shots_;
  std::string prefix_;  // of this road's screenshots
  int stop_ = 0;
  float lowest_ = 21;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::DesktopHost> host_;
};

}  // namespace castra::test
