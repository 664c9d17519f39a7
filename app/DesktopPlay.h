#pragma once
// The desktop's way into the game until the heads-up display exists: a small panel with
// the wave, money, gems and gate, the next-wave and speed buttons, and coloured markers
// on every soldier and the gate so the battle can be watched; a press on the battlefield's
// background drags the battle camera (the display's tower, catapult and power buttons sit
// above the spawn buttons, and its aiming zone reads the mouse). It only calls the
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
  void DragCamera();
  void MarkBattlefield();
  void RefreshTexts();

  engine::Ref<engine::GameObject> panel_;
  engine::Ref<engine::ui::Text> status_;
  float markTimer_ = 0;
};

}  // namespace castra
