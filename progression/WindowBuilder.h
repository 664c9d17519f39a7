#pragma once
// Small helpers the progression window templates are built with: a root canvas, texts,
// images and buttons placed at an anchored position, with a click bound to a component's
// operation. Layout only; no window logic lives here.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UIBuilder.h"

namespace castra {

class WindowBuilder {
 public:
  // Sorting order of the progression windows and overlays (under the dialogs).
  static constexpr int kWindowSortingOrder = 50;

  // A screen canvas named `name`, with a dimmed full-screen background when `dim` is set
  // (named "UIBackgroundCheck", the object a tap outside the panel lands on).
  static engine::GameObject* Root(const std::string& name, engine::GameObject* parent, bool dim);
  static engine::ui::Image* Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                                  engine::Vec2 at = {}, const std::string& sprite = "UI/Dialog/box");
  static engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 engine::Vec2 size = {200, 40}, const std::string& text = {});
  static engine::ui::Image* Picture(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                    engine::Vec2 size, const std::string& sprite = {});
  static engine::ui::Button* Press(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                   engine::Vec2 size, std::function<void()> onClick, const std::string& label = {});
  // The text child of a button made by Press.
  static engine::ui::Text* ButtonText(engine::ui::Button* button);
};

}  // namespace castra
