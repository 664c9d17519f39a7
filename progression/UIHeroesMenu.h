#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "interface/UILayer.h"

namespace engine {
class Camera;
}

namespace castra {

class ConfigHeroesData;
class HeroUnitData;
class UIHeroSelectButton;
class UILayersController;

// The heroes window: the unlocked heroes in asset order, the selected hero's statistics and
// the gem price of its next level, the two hero slots of the home defence, and a stage that
// a preview camera draws into a texture. Its listeners on the heroes being set and on a
// window closing are added once for the window's life.
class UIHeroesMenu : public engine::Component {
 public:
  using TextRef = engine::Ref<engine::ui::Text>;
  std::string buttonTemplate = "UI/Heroes/HeroSelectButton";
  std::shared_ptr<ConfigHeroesData> configHeroesData;
  engine::Ref<engine::ui::RectTransform> contentTransform, viewportContent;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RawImage> heroPreview;
  engine::Ref<engine::ui::Image> heroRibbon, secondHeroSlotImage;
  std::array<std::string, 5> heroFactionRibbons{"UI/Heroes/ribbon_roman", "UI/Heroes/ribbon_italian",
                                                "UI/Heroes/ribbon_gallic", "UI/Heroes/ribbon_iberian",
                                                "UI/Heroes/ribbon_carthaginian"};
  TextRef heroTitle, gemsCounter, heroLevel, hpStatText, attackStatText, defenseStatText, hPStatUpgrade,
      attackStatUpgrade, defenseStatUpgrade, heroAbility, heroUpgradePrice;
  std::vector<engine::Ref<engine::GameObject>> soldierLocks;
  std::vector<TextRef> soldierLvlReq;
  engine::Ref<engine::Camera> cameraPreview;
  engine::Ref<engine::ui::Button> heroShortcutButton, heroSlotButton, secondHeroSlotButton, upgradeButton;
  std::array<engine::Ref<engine::ui::Image>, 2> heroPortrait;
  std::string assignArrow = "UI/Heroes/assign_arrow", assignLock = "UI/Icons/lock", emptyPortait = "UI/Heroes/empty";
  engine::Color upgradeColor{0.3f, 1, 0.3f, 1};

  const HeroUnitData* unitSelected = nullptr;
  std::vector<const HeroUnitData*> heroesUnlocked;
  std::vector<engine::Ref<UIHeroSelectButton>> heroSelectors;
  UILayer layer;
  std::shared_ptr<engine::RenderTexture> targetTexture;
  // The list's vertical position set at the last opening (1 top, 0 bottom).
  float scrollPosition = 1;

  void Initialize(int heroSlotIndex);
  void SelectHero(const HeroUnitData* heroData);
  void UpdateWindow();
  void SetAvailableHeroes();
  void UpgradeCurrentHero();
  void ButtonAssignHero(int slot);
  void ButtonOpenStore();
  void ButtonClose();

  void Update() override;
  void OnDestroy() override;

 private:
  void OnLayerClosed(UILayer closed);
  void RefreshStage();
  engine::Ref<UILayersController> layers_;
  bool listening_ = false;
  bool closing_ = false;
};

}  // namespace castra
