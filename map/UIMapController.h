#pragma once
// The world map's display: money and gems, the empire bar, the banner of the map mode and
// the map's buttons (home, store, inventory, mode switch, hero and mercenary badges). It is
// where a tapped city hands over to the windows that follow (colony upgrade, invasion
// army, colony defence) and it runs the mode-change fade. While a full victory track waits
// to pay, its hand-offs do nothing. A window this build does not have is said once and
// nothing opens.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UIGemCounter.h"
#include "interface/UIMenuHost.h"
#include "tavern/TutorialController.h"
#include "tavern/TutorialMenuButtons.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class CityIcon;
class MapController;
class SfxUIController;
class TutorialController;
class UILayersController;

class UIMapController : public engine::Component, public UIGemCounter, public UIMenuHost, public TutorialMenuButtons {
 public:
  static constexpr const char* kNewCharacterPath = "Canvas/Character/CanvasNewCharacter";

  engine::Ref<engine::ui::Button> buttonMoreGems;
  engine::Ref<engine::GameObject> mapMenuButtons;
  std::array<std::string, 2> spriteBannerMode{"UI/Map/banner_attack", "UI/Map/banner_defend"};
  engine::Ref<engine::GameObject> mainMenu;
  engine::Ref<engine::ui::Text> textMoney, textGems;
  engine::Ref<engine::GameObject> transformGems;
  engine::Ref<engine::ui::Image> imageTransition;
  engine::Ref<engine::ui::Button> buttonDefendColony, buttonAttackColony;
  engine::Ref<engine::ui::Image> imageGlowDefendColony;
  engine::Ref<engine::ui::Image> imageBarEmpire;
  engine::Ref<engine::ui::Text> textBarEmpire;
  engine::Ref<engine::GameObject> transformBannerMode;
  engine::Ref<engine::ui::Image> imageBannerMode;
  engine::Ref<engine::ui::Text> textBannerMode;
  engine::Ref<engine::ui::Button> heroNotificationButton, mercenaryNotificationButton;
  engine::Ref<engine::ui::Text> heroNotificationText, mercenaryNotificationText;

  int heroNotificationCount = 0;
  int mercenaryNotificationCount = 0;
  bool makingTransition = false;

  void UpdateTopStats();
  void UpdateUIGems(bool isAddingNew) override;
  void UpdateNotifications();
  void UpdateEmpireBar();
  void SetMapMode();
  void GiveCrystals(int amountCrystals);
  void CheckAchievements();
  // The offer popup: tried again when a map window closes, slid away before one opens.
  void ShowOffer();
  void HideOffer();

  // What the windows over the map ask of it.
  void OpenStore(int panel, bool unlockingTutorial) override;
  void BackFromUpgradeWindow() override { ShowOffer(); }
  void RefreshUpgradeButtons() override;

  void ButtonCityUpgrade(CityIcon* cityIcon);
  void ButtonCityAttack();
  void ButtonCityDefend(CityIcon* cityIcon);
  void ButtonPressStore(int menuIndexOpen);
  void ButtonPressInventory();
  void ButtonHeroNotification();
  void ButtonMercenaryNotification();
  void ButtonDefendColonyMode();
  void ButtonMainMenu();
  void ButtonCloseMenu();
  // The colony window closed: the colony's look and the money are redrawn.
  void ColonyWindowClosed();

  TutorialController* tutorialController() const { return tutorial_.get(); }

  // The tour's last step brings the menu buttons back.
  void ShowMenuButtons() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool WindowOpen() const;
  void Click();
  void ShowVictories(bool isAddingVictory);
  void AnnounceMercenary();
  // Said once per run for a window this build does not have yet.
  static void NotBuilt(const std::string& what);

  engine::Ref<TutorialController> tutorial_;
  engine::Ref<MapController> map_;
  engine::Ref<SfxUIController> sfx_;
  engine::Ref<UILayersController> layers_;
};

}  // namespace castra
