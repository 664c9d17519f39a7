#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace castra {

class ConfigHeroesData;

// The store's heroes, cheapest first. Each slot remembers which hero it shows, so its
// button buys that hero whatever order the remote prices give.
class UIStoreHeroes : public engine::Component {
 public:
  static constexpr const char* CONFIRM_PATH = "UI/WindowStore/CanvasStoreBuyHero";
  static constexpr int kSlots = 7;
  // The hero-unlock tour: the store stays on this panel until hero index 2 is bought.
  static inline bool IsUnlockingTutorial = false;

  std::shared_ptr<ConfigHeroesData> configHeroesData;
  engine::Ref<engine::ui::Image> imageGlowHero;
  std::array<engine::Ref<engine::ui::Text>, kSlots> textPriceHero;
  std::array<engine::Ref<engine::GameObject>, kSlots> slot, heroTitle, heroUnlockedShow, heroUnlockedHide;
  // The hero index each slot shows (-1: the slot is hidden).
  std::array<int, kSlots> slotHero{-1, -1, -1, -1, -1, -1, -1};

  void Initialize();
  void UpdatePanel();
  void ButtonBuySlot(int slotIndex);
  void ButtonBuyHero(int heroIndex);

 private:
  std::string freeText_;
  engine::TweenHandle glow_;
};

}  // namespace castra
