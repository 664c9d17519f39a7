#pragma once
// The first-time tour of 28 steps (0 to 27). Its progress is the row of 28 tutorial flags of
// the player state; the index the rest of the game compares with is the number of leading
// set flags. Entering a step sets its flags, shows or hides the home controls, lights one
// control's glow and shows the step's window. The flags reach the store only at steps 23
// and 27 and when the final window opens, so a tour cut short starts over.
// Controls that are not set (another scene's, or not built yet) are skipped.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace castra {

class TutorialController : public engine::Component {
 public:
  static constexpr int kFinished = 28;
  static constexpr int kGlowCount = 13;

  std::string pathTutorials = "Canvas/Tutorial/CanvasTutorial_";
  engine::Ref<engine::GameObject> butttonGeneral, butttonTech, butttonMap, butttonWave, menuUpgrades;
  engine::Ref<engine::GameObject> buttonUpgradesWall, buttonUpgradesArcher, buttonUpgradesTowers, buttonUpgradesCatapults;
  engine::Ref<engine::ui::Button> buttonButtonUpgradesWall, buttonButtonUpgradesArcher, buttonButtonUpgradesTower,
      buttonButtonUpgradesWave, buttonButtonGeneral, buttonButtonTech;
  engine::Ref<engine::ui::Image> buttonImageUpgradesWall, buttonImageUpgradesArcher, buttonImageUpgradesTower,
      buttonImageTech;
  engine::Ref<engine::GameObject> buttonAmmoTower, buttonBackMap, buttonCancelAttackWindow;
  // Glows 0 to 5 and 10 to 12 are this object's; 6 to 9 are the technology windows' own
  // (unit technologies: 6 upgrade, 7 close; generals' technologies: 8 upgrade, 9 close).
  std::array<engine::Ref<engine::ui::Image>, kGlowCount> glows;
  engine::Ref<engine::GameObject> objectTutorial;

  // The first unset flag, 28 when every flag is set.
  int GetActualIndex() const { return ActualIndexFromStore(); }
  static int ActualIndexFromStore();
  // Enters step 0 to 27 whatever the current index (callers test it); other numbers do nothing.
  void ActivateStep(int stepIndex);
  void SetGlow(int glowIndex);
  void ClearGlow();
  int activeStep() const { return activeStep_; }
  // The flags a step sets when it starts.
  static std::vector<int> FlagsOf(int step);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::GameObject* ShowWindow(int n, bool keep);
  void DestroyKept();
  int activeStep_ = -1;
};

}  // namespace castra
