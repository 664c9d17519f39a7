#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "map/UIStoreConfirmWindow.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class HeroUnitData;
class SfxUIController;
class UIStoreMenu;
class UILayersController;

// Confirms the purchase of a hero. The gems are checked at confirmation, with the remote
// price of that moment; short of them, the store shows the gem packs instead.
class UIWindowStoreHero : public UIStoreConfirmWindow {
 public:
  engine::Ref<engine::ui::Image> imageHero;
  engine::Ref<engine::ui::Text> textHeroTitle, textHeroPrice, textHeroDescription;
  engine::Ref<engine::ui::Text> textStatsHp, textStatsAttack, textStatsDefence;
  std::array<std::string, 7> spriteHero{};
  HeroUnitData* heroData = nullptr;

  void Initialize(HeroUnitData& data);
  void ButtonOk();

};

}  // namespace castra
