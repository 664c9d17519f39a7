/*
 * Assembles widgets from smaller pieces: NewObject picks the world, CreateRect adds the rect,
 * CreateImage and CreateText add a graphic to it, and the interactive widgets put their component
 * on a background image and link the child parts to it. A part is created before the reference to
 * it is assigned, and calls that refresh a widget's look come after that.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {
GameObject* NewObject(const std::string& name, GameObject* parent) {
  // A child has to live in its parent's world, which need not be the current one; only a
  // parentless object goes to the current world.
  return parent ? parent->world().CreateObject(name, parent) : World::Current().CreateObject(name);
}
}  // namespace

Canvas* UIBuilder::CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
  GameObject* go = NewObject(name, parent);
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UIBuilder::CreateRect(const std::string& name, GameObject* parent, Vec2 size, Vec2 anchoredPosition) {
  GameObject* go = NewObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  // Passes the rect's own anchors back, so only size and position change.
  rt->SetLayout(rt->anchorMin(), rt->anchorMax(), size, anchoredPosition);
  return rt;
}

RectTransform* UIBuilder::CreateStretched(const std::string& name, GameObject* parent) {
  GameObject* go = NewObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
  return rt;
}

Image* UIBuilder::CreateImage(const std::string& name, GameObject* parent, Vec2 size, const std::string& sprite) {
  auto* rt = CreateRect(name, parent, size);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->sprite = sprite;
  return img;
}

Text* UIBuilder::CreateText(const std::string& name, GameObject* parent, const std::string& text, Vec2 size) {
  auto* rt = CreateRect(name, parent, size);
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = text;
  return t;
}

Button* UIBuilder::CreateButton(const std::string& name, GameObject* parent, Vec2 size, const std::string& label) {
  Image* img = CreateImage(name, parent, size);
  auto* b = img->gameObject()->AddComponent<Button>();
  b->targetGraphic = img;
  Text* t = CreateText("Text", img->gameObject(), label, size);
  // Replaces the fixed size given above: with anchors at the corners and no size delta, the label
  // follows the button when it is resized.
  t->rectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Comes last, once targetGraphic is set, as the tint needs a graphic to act on.
  b->RefreshTint();
  return b;
}

Toggle* UIBuilder::CreateToggle(const std::string& name, GameObject* parent, Vec2 size) {
  Image* bg = CreateImage(name, parent, size);
  auto* t = bg->gameObject()->AddComponent<Toggle>();
  t->targetGraphic = bg;
  Image* check = CreateImage("Checkmark", bg->gameObject(), size);
  // Keeps the check mark out of the hit test, so the background behind it is what gets hit.
  check->raycastTarget = false;
  t->graphic = check;
  // The toggle already starts on, so the value does not change, but Set still enables the newly
  // assigned graphic before it returns early.
  t->SetIsOnWithoutNotify(true);
  return t;
}

Slider* UIBuilder::CreateSlider(const std::string& name, GameObject* parent, Vec2 size) {
  Image* bg = CreateImage(name, parent, size);
  auto* s = bg->gameObject()->AddComponent<Slider>();
  s->targetGraphic = bg;
  Image* fill = CreateImage("Fill", bg->gameObject(), {0, 0});
  fill->raycastTarget = false;
  RectTransform* f = fill->rectTransform();
  // Both x anchors are 0 and y spans 0 to 1, so with no size delta the fill starts with zero width
  // at the left edge and the full height of the background.
  f->SetAnchors({0, 0}, {0, 1});
  f->SetPivot({0, 0.5f});
  f->SetSizeDelta({0, 0});
  f->SetAnchoredPosition({0, 0});
  s->fillRect = f;
  s->SetValueWithoutNotify(s->value());
  return s;
}

ScrollRect* UIBuilder::CreateScrollRect(const std::string& name, GameObject* parent, Vec2 size, Vec2 contentSize) {
  Image* view = CreateImage(name, parent, size);
  auto* sr = view->gameObject()->AddComponent<ScrollRect>();
  // Sits on the viewport, so hits on the content outside the viewport are dropped by the hit test.
  view->gameObject()->AddComponent<RectMask>();
  RectTransform* content = CreateRect("Content", view->gameObject(), contentSize);
  // Anchor and pivot both at the top centre make position 0 line the top edges up: content 600
  // high in a view 400 high reaches 200 below it.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  sr->content = content;
  return sr;
}

InputField* UIBuilder::CreateInputField(const std::string& name, GameObject* parent, Vec2 size) {
  Image* bg = CreateImage(name, parent, size);
  auto* f = bg->gameObject()->AddComponent<InputField>();
  f->targetGraphic = bg;
  Text* t = CreateText("Text", bg->gameObject(), {}, size);
  t->rectTransform()->SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Links the child text to the field.
  f->textComponent = t;
  return f;
}

}  // namespace engine::ui
