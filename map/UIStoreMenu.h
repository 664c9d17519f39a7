#pragma once
#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace castra {

class ConfigHeroesData;
class HeroUnitData;
class SfxUIController;
class UILayersController;

// The store window: five panels chosen by tabs (gem packs, chests, heroes, mercenaries,
// offer packs), the title and the gem counter. Each panel is created from its template
// when selected and destroyed when another is. During the hero-unlock tour it shows only
// the heroes panel and cannot be closed. The purchase windows complete their purchases
// here. Registered in LanternInjector while it exists.
class UIStoreMenu : public engine::Component {
 public:
  enum class WindowPanel : int { Crystals = 0, Chests = 1, Heroes = 2, Mercenaries = 3, OfferPacks = 4 };
  static constexpr const char* STORE_PATH = "UI/Store";

  engine::Ref<engine::ui::Button> buttonClose;
  std::array<engine::Ref<engine::ui::Button>, 5> buttonPanel;
  engine::Ref<engine::ui::Text> textTitle, textSubtitle, textCrystals;
  engine::Ref<engine::ui::RectTransform> transformPanelsBin;
  engine::Ref<engine::ui::VerticalLayoutGroup> CategoriesLayout;
  float CategoriesSpacingOffset = -25;
  engine::Ref<engine::ui::Image> imageGlowSubtitle;
  std::shared_ptr<ConfigHeroesData> configHeroesData;

  UILayer layer;
  WindowPanel panelSelected = WindowPanel::Crystals;
  engine::Ref<engine::GameObject> panelObject;

  // Opens the store on a panel, as every store button does: through the window registry
  // when the scene has one, else from the template, reusing an open store.
  static UIStoreMenu* OpenStore(int indexPanelStart);
  // What the windows' store buttons do: through the scene's display when it has one (it
  // also hides its prompts), else the store directly.
  static void OpenThroughDisplay(int indexPanelStart);

  void Initialize(int indexPanelStart, SfxUIController* sfxUIController);
  void ButtonPanel(int panelIndex);
  void ButtonClose();
  void SetGlow(bool isSet);
  void UpdatePanel();

  void BuyChest(int chestIndex);
  void BuyHero(const HeroUnitData& heroData);
  void BuyMercenary(int mercenaryIndex);
  void UpdateGemsUI();
  // A hero or mercenary bought on the map changes its badges.
  static void UpdateMapBadges();

  // The remote price of a hero type, written into its data (RomanCommander, Gladiator and
  // BarbarianCommander only).
  static void ApplyRemotePrice(HeroUnitData& hero);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<SfxUIController> sfx_;
  engine::Ref<UILayersController> layers_;
  engine::TweenHandle glowTween_;
};

}  // namespace castra
