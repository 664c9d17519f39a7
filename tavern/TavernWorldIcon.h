#pragma once
// The icon over the tavern building in the home city: one picture per state of the
// tavern's day, a glow when something awaits the player, a pan of the home camera to the
// tavern when a mission needs the player, and the tavern window (or, once the tavern is
// complete, the completed window) on a tap. Without server time it shows that the
// connection is missing and a tap says so.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace castra {

class ILanternEngineTimeRetriever;
class TavernController;

class TavernWorldIcon : public engine::Component {
 public:
  enum class IconState { None, NoConnection, Complete, Waiting, MissionRunning, RewardPending, MinigamePending };
  static constexpr const char* kWindowPath = "Tavern/TavernChallenges";
  static constexpr const char* kCompletedPath = "Tavern/CanvasTavernCompleted";
  static constexpr float kPanTarget = 50;

  engine::Ref<engine::GameObject> iconCanvas;
  engine::Ref<engine::ui::Image> icon, iconProgressFillBackground, iconProgressFill, glowImage;
  std::string timerProgressFill = "UI/Tavern/timer_fill", missionProgressFill = "UI/Tavern/mission_fill";
  std::string timerIconSprite = "UI/Tavern/icon_timer", noConnectionIconSprite = "UI/Tavern/icon_no_connection",
              chestIconSprite = "UI/Tavern/icon_chest", archerIconSprite = "UI/Tavern/icon_archer",
              missionIconSprite = "UI/Tavern/icon_mission";
  engine::Ref<engine::ui::Button> tavernIconButton;
  engine::Ref<engine::GameObject> bartender;
  engine::Ref<engine::GameObject> tavernIcon;
  engine::Ref<engine::Animator> iconAnimator;
  engine::Ref<engine::GameObject> selectedGlow;

  bool isInitialized = false;
  engine::Ref<engine::GameObject> tavernWindow;
  IconState state = IconState::None;
  int cameraPans = 0;  // pans asked of the home camera

  void UpdateTavernIcon();
  void OpenMissionUI();
  void TryMoveToIcon();
  void TryIconGlow();
  bool CheckTavernGlow();
  void SetBartender();
  void OnChallengeCompleted();
  void DisableGlow();
  bool glowing() const;

  // The bartender's and the icon canvas's places for a wall level (rows tested in order;
  // false when none holds and the template's places stay).
  static bool PlacesFor(int wallLvl, bool unlocked, engine::Vec3& bartenderAt, engine::Vec3& iconAt);
  // Places a stretched rect by its offsets from the parent's corners.
  static void SetOffsets(engine::ui::RectTransform* rect, engine::Vec2 lowerLeft, engine::Vec2 upperRight);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ResetLook();
  void SetNoConnection();
  void SetTavernComplete();
  void SetTimerNotReady();
  void SetMissionIcon();
  void SetClaimReward();
  void SetArcherIcon();
  bool HasServerTime() const;
  engine::Ref<TavernController> tavern_;
  ILanternEngineTimeRetriever* time_ = nullptr;
  engine::ObjectId timeId_{};
};

}  // namespace castra
