/*
 * Wraps UIBuilder so that overlay widgets share one look and one way of placing. Panel, Button and
 * Label create the widget and then pass its rectangle to PlaceTopLeft; Stretched instead ties the
 * rectangle to the parent's edges.
 */
#include "devtools/DeveloperWidgets.h"

namespace castra {

using engine::ui::UIBuilder;

void DeveloperWidgets::PlaceTopLeft(engine::ui::RectTransform* rect, engine::Vec2 at) {
  rect->SetAnchors({0, 1}, {0, 1});
  // With the pivot in its own top-left corner, {970, -10} puts that corner 970 right of and 10
  // below the parent's, whatever the rectangle's size.
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition(at);
}

engine::ui::Image* DeveloperWidgets::Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                                           engine::Vec2 at, engine::Color color) {
  auto* image = UIBuilder::CreateImage(name, parent, size);
  image->color = color;
  PlaceTopLeft(image->rectTransform(), at);
  return image;
}

engine::ui::Image* DeveloperWidgets::Stretched(const std::string& name, engine::GameObject* parent,
                                               engine::Color color) {
  auto* image = UIBuilder::CreateImage(name, parent);
  auto* rect = image->rectTransform();
  // Anchors on opposite corners make the size follow the parent; the zero size delta and position
  // leave no margin.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});
  image->color = color;
  return image;
}

engine::ui::Button* DeveloperWidgets::Button(const std::string& name, engine::GameObject* parent,
                                             const std::string& label, engine::Vec2 size, engine::Vec2 at) {
  auto* button = UIBuilder::CreateButton(name, parent, size, label);
  PlaceTopLeft(button->GetComponent<engine::ui::RectTransform>(), at);
  if (auto* text = ButtonText(button)) text->fontSize = 20;
  return button;
}

engine::ui::Text* DeveloperWidgets::Label(const std::string& name, engine::GameObject* parent,
                                          const std::string& text, engine::Vec2 size, engine::Vec2 at, int fontSize) {
  auto* label = UIBuilder::CreateText(name, parent, text, size);
  label->fontSize = fontSize;
  label->alignment = engine::ui::TextAnchor::MiddleLeft;
  label->color = engine::Color::White();
  PlaceTopLeft(label->rectTransform(), at);
  return label;
}

// Finds the label by the child name "Text", so it gives null when the button has no such child or
// the child has no Text component.
engine::ui::Text* DeveloperWidgets::ButtonText(engine::ui::Button* button) {
  engine::GameObject* child = button->gameObject()->FindChild("Text");
  return child ? child->GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace castra
