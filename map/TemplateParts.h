#pragma once
// The pieces the map's window templates are built from, in one place.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UIBuilder.h"

namespace castra {

class TemplateParts {
 public:
  static void At(engine::GameObject* go, engine::Vec2 p);
  static engine::GameObject* Canvas(const std::string& name, int order, engine::GameObject* parent);
  // An image that takes no taps.
  static engine::ui::Image* Pic(const std::string& name, engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                                const std::string& sprite = {});
  static engine::ui::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 engine::Vec2 size = {260, 40});
  static engine::ui::Button* Btn(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                 engine::Vec2 size = {160, 60}, const std::string& label = {});
  // A tinted full-screen image: the window below takes no taps.
  static engine::ui::Image* Blocker(engine::GameObject* root, float alpha = 0.5f);
  // prefix + "0" .. prefix + (count - 1).
  static std::vector<std::string> Sprites(const std::string& prefix, int count);
};

}  // namespace castra
