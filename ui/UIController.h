#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "interface/UIGemCounter.h"
#include "interface/UIMenuHost.h"
#include "state/PlayerPrefsTypes.h"
#include "state/WorldScreen.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class CardPanelsUI;
class UIBankIcon;
class MainController;
class UpgradesController;

class WaveController;

// The heads-up display of "MainScene", one per scene, on the main controller's object:
// the canvases of the six world screens with their bars (gate, level, money, gems, wave),
// the battle controls (tower volley, catapults, powers, spawns and their meter, speed) with
// the aiming they start and finish, the enemy city's towers, catapults and sallies during
// an invasion (which it drives for the enemy), the home screen's purchases, shortcuts and
// menu buttons, the wave start buttons, the outcome banners, and the pause after a loss of
// focus or the back key. Its buttons only call the battle and the flow; texts are
// rewritten only when their value changed. It keeps no battle state beyond the aiming.
class UIController : public engine::Component, public UIMenuHost, public UIGemCounter {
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

  // --- Screens, bars and pause (UIControllerDisplay.cpp) ----------------------------------
  engine::Ref<engine::GameObject> canvasInvasion, canvasDefendColony, canvasUpgrade;
  engine::Ref<engine::GameObject> canvasUpgradeBank, canvasUpgradeTower, canvasUpgradeCatapult, canvasUpgradeHeroes;
  engine::Ref<engine::GameObject> transformOptionsUpgrade, transformOptionsBattle, transformOptionsInvasionDefense;
  engine::Ref<engine::GameObject> transformMoreCrystalsAttack, transformMoreCrystalsDefence;
  engine::Ref<engine::GameObject> transformExp;
  engine::Ref<engine::ui::Text> gateLifeText, playerLevelText, playerMoneyTextAttack, playerMoneyTextDefence;
  engine::Ref<engine::ui::Image> gateLifeImage, playerLevelImage, playerWaveImage;
  engine::Ref<engine::ui::Text> playerGemsAttack, playerGemsDefence;
  engine::Ref<engine::GameObject> transformGemDefence;
  float lastGateLife = -1;
  int lastPlayerLevel = -1;
  float lastPlayerMoney = -1;
  int lastPlayerGems = -1;
  float timeToEnableButtons = 1;

  // Shown when any option panel is; setting it shows or hides the battle one alone.
  bool pauseEnabled() const;
  void pauseEnabled(bool on);
  void ChangeScreen(WorldScreen screenToLoad, bool isComingFromVictory);
  void UpdateMainUI();
  void ButtonPressPause();
  // The pause a focus loss or the back key asks for, unless the tutorial or a video
  // stands in the way.
  void TryPauseAfterFocusLoss();
  void ShowVictories(bool isAddingVictory);
  void HideVictories();
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  // --- Battle controls (UIControllerBattle.cpp) --------------------------------------------
  engine::Ref<engine::ui::Button> buttonSpeed;
  std::array<std::string, 2> spriteSpeed{"UI/Battle/speed_x1", "UI/Battle/speed_x2"};
  std::array<engine::Ref<engine::ui::Button>, 4> buttonDefenceUnits;  // sword, spear, archer, mounted
  engine::Ref<engine::ui::Image> playerSpawnImage;
  engine::Ref<engine::ui::Text> playerSpawnText;
  engine::Ref<engine::GameObject> tutorialSpeedLabel;
  bool tutorialSpeedLabelShown = false, tutorialScrollLabelShown = false;

  void ButtonPressSpeed();
  void UpdateSpeedButton();
  void ButtonPressSpawnDefenceMeelee();
  void ButtonPressSpawnDefenceSpear();
  void ButtonPressSpawnDefenceArrow();
  void ButtonPressSpawnDefenceCavalry();
  void UpdateSoldierSpawns();
  void UpdateUIDefence();
  void UpdateUIAttack();
  void RemoveTutorialLabels();
  // The catapult fire buttons' pictures by their ammunition (the colony's on its screens).
  void UpdateCatapultsImage();
  std::array<std::string, 2> spriteCatapultAmmoButton{"UI/Battle/catapult_big", "UI/Battle/catapult_small"};
  void ShowSpeedLabel();
  void ShowScrollHand();
  // The text of the spawn meter for a budget: "II", "I" or "-".
  static const char* SpawnMeterText(float timeSpawn, float perUnit);
  // Whether the boulder shower's button shows: by the player level and the effective level.
  static bool BouldersOwned();

  // --- Home screen (UIControllerHome.cpp) ---------------------------------------------------
  std::array<engine::Ref<engine::ui::Button>, 4> upgradeButtons;  // wall, archers, towers, catapults
  std::array<engine::Ref<engine::ui::Text>, 4> upgradeTextLvl, upgradeTextPrice;
  engine::Ref<engine::GameObject> subCanvasTowers, subCanvasCatapults;
  std::vector<engine::Ref<engine::GameObject>> canvasTowerTransform;
  std::array<engine::Ref<engine::ui::Button>, 6> buttonUpgradeTower;
  std::array<engine::Ref<engine::ui::Button>, 2> buttonUpgradeCatapult, buttonUpgradeHeroe;
  engine::Ref<engine::GameObject> upgradeHeroExclamation, upgradeUnitsExclamation;
  // Placement transforms of the tower, catapult and hero shortcuts, and their turned parents.
  std::array<engine::Ref<engine::GameObject>, 6> buttonTransformUpgradeTower, buttonTransformMainUpgradeTower;
  std::array<engine::Ref<engine::GameObject>, 2> buttonTransformUpgradeCatapult, buttonTransformMainUpgradeCatapult;
  std::array<engine::Ref<engine::GameObject>, 2> buttonTransformUpgradeHeroe, buttonTransformMainUpgradeHeroe;
  // Pictures of the tower and catapult shortcuts by ammunition (big, small).
  std::vector<std::string> spriteTowerAmmo{"UI/Upgrade/tower_ammo_big", "UI/Upgrade/tower_ammo_small"};
  std::vector<std::string> spriteCatapultAmmo{"UI/Upgrade/catapult_ammo_big", "UI/Upgrade/catapult_ammo_small"};
  engine::Ref<UIBankIcon> uiBankIcon;

  void ButtonPressUpgradeWall();
  void ButtonPressUpgradeArcher();
  void ButtonPressUpgradeBallista();
  void ButtonPressUpgradeCatapult();
  void ButtonPressUpgradeBank();
  void ButtonPressUpgradeBallistaAmmo(int towerIndex);
  void ButtonPressUpgradeCatapultAmmo(int catapultIndex);
  void ButtonPressUpgradeHeroe(int heroIndex);
  void ButtonPressUpgradeGeneral();
  void ButtonPressUpgradeUnits();
  void ButtonPressInventory();
  void ButtonPressStore(int menuIndexOpen);
  void ButtonPressMap();
  void BackFromUpgradeWindow() override;
  // What the windows over the display ask of it.
  void OpenStore(int panel, bool unlockingTutorial) override;
  void RefreshUpgradeButtons() override;
  void UpdateUIUpgrade();
  // The hero shortcuts by the heroes owned (swapped on a colony's screens).
  void UpdateHeroeIcons();
  void UpdateExclamationGeneral();
  void UpdateExclamationUnits();
  void UpdateUIGems(bool isAddingNew) override;
  void SetInitialBankStatus();
  void SetUpgradeButtonsDependingWallHeight(int levelWall);
  // The price of the next level of a defence (0 wall, 1 archers, 2 towers, 3 catapults),
  // or -1 at its maximum.
  static int UpgradePrice(int row);
  // The shortcuts' pictures by the ammunition of their slot (the colony's on its set-up).
  void UpdateAmmoPictures();
  // One highlight at a time: the new one shows, the last one goes.
  void HighlightSelectedButton(engine::GameObject* highlight);
  void TryClearHighlight();
  void DisableGlow() { TryClearHighlight(); }
  // Only while the bank has nothing to pay now.
  void TryHighlightBankButton(engine::GameObject* highlight);
  void CloseAllLayers();
  // The colony set-up's shortcuts over its towers, catapults and heroes.
  void PlaceShortcutsOverColony();
  // The marks of a bar cut into `amountSeparators` parts, drawn behind its fill.
  // Returns how many it made.
  static constexpr const char* kSeparatorName = "Separator";
  static int SetProgressBarSeparators(engine::GameObject* progressBar, int amountSeparators, const std::string& objectPath,
                                      float sizeOffset);
  engine::GameObject* previousHighlightedElement() const { return _previousHighlightedElement.get(); }

  // --- Card slots of the battle set-ups (UIControllerCards.cpp) ------------------------------
  engine::Ref<CardPanelsUI> cardSelectionUI;
  engine::Ref<engine::GameObject> transformLife, transformMoney_Attack, transformWarcry;
  // Makes the card slot bar (once).
  void SetupCardsUI();
  // Opens the card picker for a slot.
  void ButtonPressCardsActivation(int selectedSlot);

  // --- Wave start (UIControllerWave.cpp) ----------------------------------------------------
  void ButtonPressNextWave();
  void ButtonPressStartInvasion();
  void ButtonPressStartDefend();
  // Once the tutorial is done, the slotted cards become the battle's multipliers and are
  // used up.
  void ActivateShowCardResume();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // UIControllerHud.cpp: the display's screens, bars and buttons, built in code.
  void BuildDisplay();
  // The menu window of that path: made once, later shown again; null (said once) while
  // the game has no such window.
  engine::GameObject* OpenMenuWindow(const char* path);
  void Purchase(int row);
  // The set-up screens of a battle away from home lay the top panels out for the card bar.
  void MovePanelsForBattleSetUp(WorldScreen screen);
  // A menu press keeps the colonies' income paying.
  static void ResetIncomeIdleGuard();
  void PressSpawn(int buttonIndex, UnitType type);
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
  std::vector<std::string> saidMissing_;  // windows not in the game yet, said once each
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> menuWindows_;
  int levelUIShown_ = 0;
  engine::Ref<engine::GameObject> _previousHighlightedElement;
  // The display's controls the first-time tour hides, greys and lights.
  struct TutorialButtons {
    engine::Ref<engine::ui::Button> wave, general, units, map;
    std::array<engine::Ref<engine::ui::Button>, 4> upgrades;  // wall, archers, towers, catapults
    engine::Ref<engine::GameObject> menuUpgrades, ammoTower;
  } tutorialButtons_;
  std::array<engine::Ref<engine::ui::Image>, 13> tutorialGlows_;
  void HandTutorialItsControls();
  // Cancels the object's tweens and pulses it to `scale` and back (cycles, or without end).
  static void Pulse(engine::GameObject* go, float scale, int cycles);
};

}  // namespace castra
