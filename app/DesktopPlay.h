#pragma once
// The desktop's way into the game until the heads-up display exists: a small panel with
// the wave, money, gems and gate, the next-wave and speed buttons, and coloured markers
// on every soldier and the gate so the battle can be watched. It only calls the
// operations the display's buttons will call; it never changes game state itself.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace castra {

class DesktopPlay : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  void BuildPanel();
  void MarkBattlefield();
  void RefreshTexts();

  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::ui::Text> status_;
  float markTimer_ = 0;
};

}  // namespace castra
