#pragma once
// The window of what is new in this version ("Windows/CanvasWhatsNew/GooglePlay"): the
// changelog's lines, translated, sharing the text area's height top to bottom. It opens
// over the screen without hiding it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "state/ChangelogData.h"

namespace engine::ui {
class RectTransform;
}

namespace castra {

class UILayersController;

class UIWhatsNewWindow : public engine::Component {
 public:
  engine::Ref<UILayersController> uiLayersController;
  engine::Ref<engine::ui::RectTransform> textContainer;
  float lastPositionY = 0;

  void SetChangelog(const ChangelogData& data);
  void CloseWindow();
  void Start() override;

  static engine::GameObject* Create(engine::GameObject* parent);
};

}  // namespace castra
