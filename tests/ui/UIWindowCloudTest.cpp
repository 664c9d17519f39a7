// The cloud-save windows against a scriptable engine: confirm, bar, result by status;
// late, failing, never answered and signed-out requests; the back key under a bar; a reset
// that also empties the state in memory.
#include "ui/UIWindowCloud.h"

#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "state/PrefsKeys.h"
#include "ui/WindowFixture.h"

namespace castra {
namespace {

class UIWindowCloudTest : public test::WindowFixture {
 protected:
  // The reader is static and one test stores a lambda that captures its own locals by reference,
  // so it is cleared before it can be called after they are gone.
  ~UIWindowCloudTest() override { UIWindowCloud::readCloudText = nullptr; }
  // The window on top, when it is a cloud window opened from `path`.
  bool TopIs(const char* path) {
    engine::GameObject* top = Top();
    // The window's name is compared with what follows the first slash of the path: "A/B" must be
    // named "B". A path without a slash is compared whole, because npos + 1 wraps to 0.
    return top && top->GetComponent<UIWindowCloud>() && top->name() == std::string(path).substr(std::string(path).find('/') + 1);
  }
  // The menu, its save prompt, confirmed.
  UIWindowCloud* ConfirmSave() {
    // Each press puts the next window on top at once, so the prompt can be fetched from the stack
    // without running a frame.
    menu = UIWindowCloud::OpenWindow(UIWindowCloud::PATH_MENU, nullptr);
    menu->ButtonPressSaveCloud();
    auto* prompt = Top()->GetComponent<UIWindowCloud>();
    prompt->ConfirmCloudSave();
    return prompt;
  }
  // A successful save destroys the menu, and the Ref then reads null, which is how the test tells
  // whether the menu stayed.
  engine::Ref<UIWindowCloud> menu;
};

TEST_F(UIWindowCloudTest, ASavedGameLeavesOnlyItsResultAndAFailureItsErrorOverTheMenu) {
  struct Case {
    CloudStatus answer;
    int late;
    const char* result;
    bool menuStays;
  };
  // The second value is the delay of the answer in frames. Success and failure are both tried with
  // an immediate and a late answer, and must end in the same window either way.
  const Case cases[] = {
      {CloudStatus::SUCCESS, 0, UIWindowCloud::PATH_RESULT_SAVE_OK, false},
      {CloudStatus::SUCCESS, 45, UIWindowCloud::PATH_RESULT_SAVE_OK, false},
      {CloudStatus::ERROR, 0, UIWindowCloud::PATH_RESULT_ERROR, true},
      {CloudStatus::ERROR, 20, UIWindowCloud::PATH_RESULT_ERROR, true},
  };
  StartGame();
  const int base = stack().currentLayerIndex;
  for (const Case& c : cases) {
    fake->answer = c.answer;
    fake->answerAfterFrames = c.late;
    fake->status = CloudStatus::SUCCESS;  // an earlier save's answer must not count
    UIWindowCloud* prompt = ConfirmSave();
    EXPECT_TRUE(TopIs(UIWindowCloud::PATH_BAR_SAVING));
    Step();  // the request goes out a frame later
    EXPECT_EQ(fake->calls.back(), "Save");
    // Two frames beyond the delay: an answer 45 frames late gets 47 frames, counted after the one
    // that sent the request.
    Run(c.late + 2);
    EXPECT_TRUE(TopIs(c.result)) << c.result << " after " << c.late;
    Step();
    EXPECT_EQ(menu.get() != nullptr, c.menuStays);
    (void)prompt;
    // One slot above the menu's place: the result (and the menu when it stays).
    EXPECT_EQ(stack().currentLayerIndex, base + (c.menuStays ? 2 : 1));
    // The base depth was read once before the loop, so the layers must be emptied before the next
    // case.
    stack().CloseAllLayers();
    Run(2);
  }
}

TEST_F(UIWindowCloudTest, SignedOutASaveFailsAtOnceAndAnUnansweredOneFailsAfterThirtySeconds) {
  StartGame();
  fake->signedIn = false;
  ConfirmSave();
  Run(3);
  EXPECT_TRUE(TopIs(UIWindowCloud::PATH_RESULT_ERROR));
  stack().CloseAllLayers();
  Run(2);

  fake->signedIn = true;
  fake->answerAfterFrames = -1;  // never
  ConfirmSave();
  // At 29 seconds the bar must still stand; the 2 more below pass the limit of 30.
  RunSeconds(29);
  EXPECT_TRUE(TopIs(UIWindowCloud::PATH_BAR_SAVING));
  // Nothing closes under a bar.
  PressBack();
  EXPECT_TRUE(TopIs(UIWindowCloud::PATH_BAR_SAVING));
  RunSeconds(2);
  EXPECT_TRUE(TopIs(UIWindowCloud::PATH_RESULT_ERROR));
}

TEST_F(UIWindowCloudTest, ALoadReadsTheCloudTextAndAMissingSnapshotSaysSo) {
  StartGame();
  std::string read;
  bool legacyRead = false;
  // This stands in for the real reading of the text: returning true reports it as accepted, so the
  // load ends in its success window without touching the player state.
  UIWindowCloud::readCloudText = [&](const std::string& text, bool legacy) {
    read = text;
    legacyRead = legacy;
    return true;
  };
  fake->cloudText = "{\"playerWave\":7}";
  fake->legacy = true;
  auto* m = UIWindowCloud::OpenWindow(UIWindowCloud::PATH_MENU, nullptr);
  m->ButtonPressLoadCloud();
  Top()->GetComponent<UIWindowCloud>()->ConfirmCloudLoad();
  EXPECT_TRUE(TopIs(UIWindowCloud::PATH_BAR_LOADING));
  Run(3);
  EXPECT_EQ(fake->calls.back(), "Load");
  EXPECT_EQ(read, fake->cloudText);
  EXPECT_TRUE(legacyRead);
  EXPECT_TRUE(TopIs(UIWindowCloud::PATH_RESULT_LOAD_OK));
  stack().CloseAllLayers();
  Run(2);

  // Emptied because the reader is still installed: text appearing here again would mean it was
  // called although no snapshot exists.
  read.clear();
  fake->answer = CloudStatus::NO_SAVE_GAME;
  m = UIWindowCloud::OpenWindow(UIWindowCloud::PATH_MENU, nullptr);
  m->ButtonPressLoadCloud();
  Top()->GetComponent<UIWindowCloud>()->ConfirmCloudLoad();
  Run(3);
  EXPECT_TRUE(TopIs(UIWindowCloud::PATH_RESULT_ERROR_EXIST));
  EXPECT_TRUE(read.empty());
}

TEST_F(UIWindowCloudTest, ALoadedGameReplacesThePlayerStateAndABrokenOneLeavesItAlone) {
  StartGame();
  using P = PlayerPrefsController;
  P::playerWave(9);
  P::playerGems(321);
  // The text is written while the wave is 9 and the gems 321, before the loop changes the wave.
  const std::string saved = P::CloudSaveWrite();
  struct Case {
    std::string text;
    int wave;  // after the load
    const char* result;
  };
  // The last two texts, one cut off inside an array and one empty, must end in the error window
  // and keep wave 2.
  const Case cases[] = {{saved, 9, UIWindowCloud::PATH_RESULT_LOAD_OK},
                        {"{\"playerWave\": [broken", 2, UIWindowCloud::PATH_RESULT_ERROR},
                        {"", 2, UIWindowCloud::PATH_RESULT_ERROR}};
  for (const Case& c : cases) {
    // Wave 2 differs from the saved 9, so a load that took effect and one that did not can be told
    // apart.
    P::playerWave(2);
    fake->cloudText = c.text;
    auto* m = UIWindowCloud::OpenWindow(UIWindowCloud::PATH_MENU, nullptr);
    m->ButtonPressLoadCloud();
    Top()->GetComponent<UIWindowCloud>()->ConfirmCloudLoad();
    Run(3);
    EXPECT_EQ(P::playerWave(), c.wave) << c.text.substr(0, 20);
    EXPECT_TRUE(TopIs(c.result)) << c.text.substr(0, 20);
    if (c.wave == 9) {
      EXPECT_EQ(P::playerGems(), 321);
      // Playing on saves the loaded game.
      P::SaveFinishedWave();
      EXPECT_EQ(engine::Prefs::GetInt(keys::kPlayerWave, 0), 9);
    }
    stack().CloseAllLayers();
    Run(2);
  }
}

TEST_F(UIWindowCloudTest, AResetWipesTheStoreAndTheStateInMemoryEvenWhenTheCloudFails) {
  StartGame();
  for (CloudStatus answer : {CloudStatus::SUCCESS, CloudStatus::ERROR}) {
    fake->answer = answer;
    fake->answerAfterFrames = 5;
    PlayerPrefsController::playerMoney(5000.0f);
    // The checkpoint puts the money into the store as well, so the reset has something to wipe
    // both there and in memory.
    PlayerPrefsController::CheckpointSave();
    auto* prompt = UIWindowCloud::OpenWindow(UIWindowCloud::PATH_PROMPT_RESET, nullptr);
    prompt->ButtonPressReset();
    auto* confirm = Top()->GetComponent<UIWindowCloud>();
    ASSERT_NE(confirm, nullptr);
    confirm->ConfirmReset();
    // The delete request goes out with the confirmation itself, whereas a save waits for the next
    // frame.
    EXPECT_EQ(fake->calls.back(), "Delete");
    // Eight frames cover the answer's delay of five.
    Run(8);
    EXPECT_TRUE(TopIs(answer == CloudStatus::SUCCESS ? UIWindowCloud::PATH_RESULT_RESET : UIWindowCloud::PATH_RESULT_ERROR));
    EXPECT_EQ(PlayerPrefsController::playerMoney(), 0.0f);
    // Playing on saves nothing of the wiped game.
    PlayerPrefsController::CheckpointSave();
    // If the 5000 had survived in memory, this second checkpoint would have written it back to the
    // store.
    EXPECT_EQ(engine::Prefs::GetFloat(keys::kPlayerMoney, 0.0f), 0.0f);
    stack().CloseAllLayers();
    Run(2);
  }
}

}  // namespace
}  // namespace castra
