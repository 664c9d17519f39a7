#pragma once
// The window shown instead of the tavern window once all three weeks are done
// ("Tavern/CanvasTavernCompleted"). Its close button and the back key refresh the icon.
#include "engine/Component.h"
#include "engine/Object.h"
#include "interface/UILayer.h"

namespace engine::ui {
class Button;
}

namespace castra {

class TavernCompletedUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> closeButton;
  UILayer layer;

  void Close();
  void Start() override;
  void Update() override;

 private:
  bool closed_ = false;
};

}  // namespace castra
