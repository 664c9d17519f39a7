#pragma once
// One ammunition kind's panel in the tower and catapult windows: its level, the damage now
// and at the next level, the price of the next level and the buy button. Prices come from a
// table where level n costs entry n - 1; past the table the kind is at its maximum.
#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace castra {

struct AmmoPanel {
  engine::Ref<engine::ui::Text> textLvl, textDamageOld, textDamageNew, textPrice;
  engine::Ref<engine::ui::Button> buttonLvl;

  static bool AtMax(const std::vector<int>& table, int level);
  // The next level's price; 0 at the maximum.
  static int Price(const std::vector<int>& table, int level);
  // (base + perLevel n) (1 + techPerLevel techLevel): the damage of one shot at level n.
  static float Damage(float base, float perLevel, int n, float techPerLevel, int techLevel);
  // Buys one level for money (the level button's state is the guard): nothing at the
  // maximum; else the click, the money, the level and the spend event. True when bought.
  static bool BuyLevel(int& level, const std::vector<int>& table, const std::string& analyticsSource);
  // Redraws the panel; `damageEnding` is the pattern's ending for both damage texts.
  void Draw(int level, const std::vector<int>& table, float base, float perLevel, float techPerLevel, int techLevel,
            const char* damageEnding) const;
};

// On a notched phone an ammunition window stands at x -40 (-50 on a colony's set-up),
// keeping its height; elsewhere it stays where it is.
void PlaceForNotch(engine::ui::RectTransform* window);

// The choice of the kind an opened slot fires: two buttons (the kind in use is not
// pressable) and a banner over the kind in use (index 0 big, 1 small).
struct AmmoKindChoice {
  engine::Ref<engine::ui::Button> selectBig, selectSmall;
  std::array<engine::Ref<engine::ui::Image>, 2> banners;

  void Draw(bool firesBig) const;
  // On the colony-defence set-up: no banner, no choice.
  void HideForColony() const;
  void ShowButtons() const;
  // Shows only the colony slot's kind: `big` for the big kind, else the small one.
  static void ShowOnly(engine::ui::RectTransform* bigPanel, engine::ui::RectTransform* smallPanel, bool big);
};

}  // namespace castra
