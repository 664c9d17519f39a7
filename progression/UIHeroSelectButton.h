#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace castra {

class HeroUnitData;
class UIHeroesMenu;

// One hero in the heroes window's list: portrait, level and a frame marking the selected
// hero; pressing it selects the hero.
class UIHeroSelectButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> heroPortrait, portraitFrame;
  engine::Ref<engine::ui::Text> heroLevel;
  std::string selectedFrame = "UI/Heroes/frame_selected", normalFrame = "UI/Heroes/frame_normal";
  const HeroUnitData* heroData = nullptr;

  void CreateButton(const HeroUnitData* data, UIHeroesMenu* menu);
  void UpdateButton();
  void Select();

 private:
  engine::Ref<UIHeroesMenu> heroesMenu_;
};

}  // namespace castra
