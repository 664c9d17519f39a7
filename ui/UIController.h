#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class MainController;
class UpgradesController;
class WaveController;

// The heads-up display of "MainScene", one per scene, on the main controller's object.
// So far it holds the battle's part: the tower volley and its shared reload, the catapult
// and power buttons with the aiming they start and finish, the war-cry bar, the enemy
// city's towers and catapults during an invasion (which it fires for the enemy), the
// outcome banners and the level UI after the camera's opening pan. Its buttons only call
// the battle; it keeps no battle state of its own beyond the aiming flags.
class UIController : public engine::Component {
 public:
  // The aiming state, read by the aiming zone and by the showers.
  static inline bool IsShootingPower = false;
  static inline int PowerIndex = 0;  // 0 boulders, 1 arrows
  static inline bool IsShootingCatapult = false;
  static inline int CatapultIndex = 0;

  // --- Widgets (built by BuildBattleCanvases when the scene gives none) --------------------
  engine::Ref<engine::GameObject> canvasDefence, canvasAttack;
  engine::Ref<engine::ui::Button> buttonDefenceTower;
  engine::Ref<engine::ui::Image> buttonTowerImage;
  std::array<engine::Ref<engine::ui::Button>, 2> buttonCatapult;
  std::array<engine::Ref<engine::ui::Image>, 2> imageCatapult;
  std::array<engine::Ref<engine::ui::Button>, 3> buttonDefencePower, buttonAttackPower;
  std::array<engine::Ref<engine::ui::Image>, 3> imageDefencePower, imageAttackPower;
  engine::Ref<engine::GameObject> playerWarcryBar;
  engine::Ref<engine::ui::Image> imageWarcryBar;
  engine::Ref<engine::ui::Text> textWarcryBar;
  engine::Ref<engine::GameObject> warfareZoneObject;  // the aiming zone, active while aiming
  engine::Ref<engine::GameObject> tutorialScrollLabel;  // may be absent
  engine::Ref<engine::GameObject> buttonStartDefend, buttonStartInvasion;

  // Takes the flow controller, the battlefield builder and the wave controller from its
  // own object.
  void SetInitialStructure();

  // --- The towers --------------------------------------------------------------------------
  void ButtonPressShootTower();
  void UpdateTowerButtons();
  // The volley is ready: the reload is full and some tower has a target.
  bool TowerVolleyReady() const;

  // --- Powers and catapults ----------------------------------------------------------------
  void ButtonPressPower(int powerIndex);
  void ButtonPressShootCatapult(int catapultIndex);
  void ButtonPressShootCatapultAI(int catapultIndex);
  void FinishedPowerShoot(bool isCanceled, engine::Vec3 positionTarget);
  void FinishedCatapultShoot(bool isCanceled, engine::Vec3 positionTarget);
  void UpdateWarcryBar();
  void ShowWarcryBar(const std::string& text);
  void HideWarcryBar();
  void UpdatePowerButtons();
  void UpdateCatapultButtons();

  // --- Camera and outcomes -----------------------------------------------------------------
  void ShowLevelUI();
  int levelUIShown() const { return levelUIShown_; }
  void WinWave();
  void LoseWave();
  void WinInvasion();
  void WinWaveDefend();
  void LoseInvasion();
  void LoseWaveDefend();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // UIControllerCanvas.cpp: the display's battle widgets, built in code.
  void BuildBattleCanvases();
  MainController* main();
  UpgradesController* field();
  void ShowBattleCanvas(bool on);
  void Click();
  void CreateBanner(const char* path);
  static void SetLook(engine::ui::Button* button, engine::ui::Image* image, bool ready);

  engine::Ref<MainController> main_;
  engine::Ref<UpgradesController> field_;
  engine::Ref<WaveController> waves_;
  bool battleCanvasHidden_ = false;
  int levelUIShown_ = 0;
};

}  // namespace castra
