#pragma once
// The tavern window ("Tavern/TavernChallenges"): where the player stands in the tavern's
// three weeks, and the day's action. It shows the weekly bar with its day marker, the five
// day slots (gem chests, then the week's hero), the gems of each day, the next run's
// faction and, by the state of the day, the mission and its progress, the Play button,
// the Claim button or the countdown. The claim of the day's reward lives here.
// Closing destroys the window; all its motion runs on unscaled time.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace castra {

class TavernController;

class TavernUIController : public engine::Component {
 public:
  static constexpr const char* progressBarSeparatorPath = "UI/ProgressBarSeparator";
  static constexpr const char* kHeroPopupPath = "Canvas/Character/CanvasNewCharacter";
  static constexpr int kDays = 5;

  engine::Ref<engine::ui::Text> challengeText, descriptionText;
  engine::Ref<engine::GameObject> descriptionSection;
  engine::Vec2 challengeActiveTextPos{0, 20}, challengeInActiveTextPos{0, 0};
  engine::Vec2 descriptionTextDefault{0, -40}, descriptionTextNotification{0, -60};
  engine::Color completedColor{0.3f, 0.8f, 0.3f, 1}, defaultColor{1, 1, 1, 1};
  engine::Ref<engine::GameObject> playButton, claimButtonParentObject;
  engine::Ref<engine::ui::Button> claimRewardButton;
  engine::Ref<engine::GameObject> challengeProgressBar;
  engine::Ref<engine::ui::Image> challengeProgressFill, weeklyProgressBarFill;
  engine::Ref<engine::ui::RectTransform> dayMarker;
  float dayMarkerOffset = 0;
  std::array<engine::Ref<engine::ui::Image>, 4> rewardChestsImage;
  std::string rewardChestsOpen = "UI/Tavern/chest_open", rewardChestsClosed = "UI/Tavern/chest_closed";
  std::array<engine::Ref<engine::ui::Text>, 4> gemRewardText;
  std::array<engine::Ref<engine::GameObject>, 4> rewardObject;
  std::array<engine::Ref<engine::ui::Image>, kDays> challengeSlotsFill;
  std::string currentChallengeFill = "UI/Tavern/slot_current", challengeCompletedFill = "UI/Tavern/slot_won",
              currentChallengeHeroFill = "UI/Tavern/slot_hero_current", challengeCompletedHeroFill = "UI/Tavern/slot_hero_won";
  std::array<engine::Ref<engine::GameObject>, kDays> rewardGlow, rewardGlowSilver, rewardGlowGold, currentChallengeGlow;
  engine::Ref<engine::ui::Image> heroSilhoutteImage;
  std::array<std::string, 3> heroSilhoutte = {"UI/Tavern/hero_week1", "UI/Tavern/hero_week2", "UI/Tavern/hero_week3"};
  engine::Ref<engine::ui::Image> factionFlagImage;
  std::array<std::string, 4> factionFlagSprite = {"UI/Tavern/flag_italian", "UI/Tavern/flag_gallic", "UI/Tavern/flag_iberian",
                                                  "UI/Tavern/flag_carthaginian"};
  engine::Ref<engine::GameObject> notificationObject;
  engine::Ref<engine::ui::Image> notificationTick;

  int gemsRewarded = 0;
  int unlockedHeroIndex = 0;
  int claimedDay = 0;  // the day the last claim paid, 1 to 5
  bool wasTouchMoved = false;
  UILayer layer;
  static inline bool firstTime = true;  // "questStarted" may still be sent in this run

  void PlayButton();
  void ClaimRewardButton();
  void CloseButton();
  void TickNotification();
  void UpdateWindow();
  void OnFinish();
  bool IsPointerOverUIObject(engine::Vec2 screen) const;

  // Marks `parts` equal parts on a bar (parts - 1 separators), replacing earlier ones.
  static int SetProgressBarSeparators(engine::ui::Image* bar, int parts, const std::string& path, float scale);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetWindow();
  void UpdateDayMarker();
  void SetFactionFlag();
  void AnimateChest(int index);
  void AnimateChestGlow(int index);
  void RewardPlayer();
  void AnimateRewardGlowIndicator(int index);
  void ShowTavernHeroReward(int heroUnlockedIndex);
  void SendQuestEvent(const std::string& name, const std::string& questKey, int quest) const;
  engine::Ref<TavernController> tavern_;
  bool closed_ = false;
};

}  // namespace castra
