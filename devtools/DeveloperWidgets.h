#pragma once
// The developer overlays' building blocks: panels, buttons and labels placed from their
// parent's top-left corner (y grows downward as negative numbers), as the overlays lay
// themselves out.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UIBuilder.h"

namespace castra {

class DeveloperWidgets {
 public:
  static constexpr engine::Color kPanelColor{0.05f, 0.05f, 0.08f, 0.85f};
  // Anchors and pivot at the parent's top-left, at `at`.
  static void PlaceTopLeft(engine::ui::RectTransform* rect, engine::Vec2 at);
  static engine::ui::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                                  engine::Vec2 at, engine::Color color = kPanelColor);
  static engine::ui::Image* Stretched(const std::string& name, engine::GameObject* parent,
                                      engine::Color color = kPanelColor);
  static engine::ui::Button* Button(const std::string& name, engine::GameObject* parent, const std::string& label,
                                    engine::Vec2 size, engine::Vec2 at);
  static engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                                 engine::Vec2 size, engine::Vec2 at, int fontSize = 22);
  static engine::ui::Text* ButtonText(engine::ui::Button* button);
};

}  // namespace castra
