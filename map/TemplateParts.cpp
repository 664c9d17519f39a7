/*
 * Creates canvases, pictures, texts and buttons through UIBuilder and returns the new part so that
 * the caller can go on setting it up. Pictures, texts and buttons are created first and then
 * placed through At. The helpers keep no state.
 */
#include "map/TemplateParts.h"

namespace castra {

using engine::ui::UIBuilder;

void TemplateParts::At(engine::GameObject* go, engine::Vec2 p) {
  // An object without a RectTransform is left where it is, without an error.
  if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) rt->SetAnchoredPosition(p);
}

engine::GameObject* TemplateParts::Canvas(const std::string& name, int order, engine::GameObject* parent) {
  return UIBuilder::CreateCanvas(name, order, parent)->gameObject();
}

engine::ui::Image* TemplateParts::Pic(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                      engine::Vec2 size, const std::string& sprite) {
  engine::ui::Image* i = UIBuilder::CreateImage(name, parent, size, sprite);
  // Keeps decoration from catching taps meant for what lies under it; a caller that wants taps
  // switches this on afterwards.
  i->raycastTarget = false;
  At(i->gameObject(), at);
  return i;
}

engine::ui::Text* TemplateParts::Label(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                       engine::Vec2 size) {
  engine::ui::Text* t = UIBuilder::CreateText(name, parent, {}, size);
  At(t->gameObject(), at);
  return t;
}

engine::ui::Button* TemplateParts::Btn(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                       engine::Vec2 size, const std::string& label) {
  engine::ui::Button* b = UIBuilder::CreateButton(name, parent, size, label);
  At(b->gameObject(), at);
  return b;
}

engine::ui::Image* TemplateParts::Blocker(engine::GameObject* root, float alpha) {
  engine::ui::Image* img = UIBuilder::CreateImage("Blocker", root);
  // Anchors in opposite corners and a size delta of zero make the image exactly as large as its
  // parent, whatever the screen size.
  img->rectTransform()->SetAnchors({0, 0}, {1, 1});
  img->rectTransform()->SetSizeDelta({0, 0});
  img->color = {0, 0, 0, alpha};
  return img;
}

std::vector<std::string> TemplateParts::Sprites(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

}  // namespace castra
