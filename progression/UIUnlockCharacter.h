#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/UILayer.h"
#include "state/ArmyType.h"

namespace castra {

class ConfigHeroesData;
class UILayersController;

// The window that presents a hero or a mercenary just within reach and leads to the store
// panel where it is bought; a hero won in the tavern (index above 3) is already owned, so
// its window only shows the hero's ability and closes, running the tavern's callback once.
// Each character's window is recorded as shown ("tutorial_hero_" / "tutorial_mercenary_").
class UIUnlockCharacter : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> imageCharacter;
  engine::Ref<engine::ui::Text> textTitle, textName, textDescription;
  engine::Ref<engine::ui::Image> imageButtonStore;
  std::vector<std::string> spriteHeroes, spriteMercenaries;
  std::string spriteButtonMercenaries, spriteButtonHeroes;
  engine::Ref<engine::ui::Button> buttonChest, buttonClose;
  engine::Ref<engine::GameObject> tavernHeroObject;
  std::shared_ptr<ConfigHeroesData> heroesData;

  ArmyType characterType = ArmyType::Heroe;
  int characterIndex = 0;
  bool isTavernHero = false;
  UILayer layer;

  void Initialize(ArmyType type, int index, std::function<void()> onClose = {});
  void ButtonPressStore();
  void ButtonPressClose();

  void Update() override;

 private:
  void CloseTop();
  std::function<void()> onCloseAction_;
  engine::Ref<UILayersController> layers_;
  bool closed_ = false;
};

}  // namespace castra
