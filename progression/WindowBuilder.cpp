/*
 * Wraps UIBuilder so that a window template creates and places an element in one call. Root makes
 * the canvas whose object can serve as parent for the rest, and the other makers return the new
 * component for further setup.
 */
#include "progression/WindowBuilder.h"

#include "engine/ui/UI.h"

namespace castra {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

GameObject* WindowBuilder::Root(const std::string& name, GameObject* parent, bool dim) {
  GameObject* root = ui::UIBuilder::CreateCanvas(name, kWindowSortingOrder, parent)->gameObject();
  if (dim) {
    auto* bg = ui::UIBuilder::CreateImage("UIBackgroundCheck", root);
    // Anchors on opposite corners tie the image to its parent's edges, and the zero size delta
    // adds nothing to that, so it covers the parent at whatever size.
    bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
    bg->rectTransform()->SetSizeDelta({0, 0});
    bg->color = {0, 0, 0, 0.5f};
  }
  return root;
}

ui::Image* WindowBuilder::Panel(const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                                const std::string& sprite) {
  auto* img = ui::UIBuilder::CreateImage(name, parent, size, sprite);
  img->rectTransform()->SetAnchoredPosition(at);
  return img;
}

ui::Text* WindowBuilder::Label(const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                               const std::string& text) {
  auto* t = ui::UIBuilder::CreateText(name, parent, text, size);
  t->rectTransform()->SetAnchoredPosition(at);
  return t;
}

ui::Image* WindowBuilder::Picture(const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                                  const std::string& sprite) {
  auto* img = ui::UIBuilder::CreateImage(name, parent, size, sprite);
  img->rectTransform()->SetAnchoredPosition(at);
  // A picture takes no raycasts, so an icon laid over a button does not catch its taps.
  img->raycastTarget = false;
  return img;
}

ui::Button* WindowBuilder::Press(const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                                 std::function<void()> onClick, const std::string& label) {
  auto* b = ui::UIBuilder::CreateButton(name, parent, size, label);
  if (auto* rt = b->GetComponent<ui::RectTransform>()) rt->SetAnchoredPosition(at);
  // Calling an empty std::function throws, so a button made without an action gets no listener.
  if (onClick) b->onClick.AddListener(b, std::move(onClick));
  return b;
}

ui::Text* WindowBuilder::ButtonText(ui::Button* button) {
  return button ? ui::UI::FindByName<ui::Text>(button->gameObject(), "Text") : nullptr;
}

}  // namespace castra
