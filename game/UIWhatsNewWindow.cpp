/*
 * Builds the what's-new window in code and lists one localized line per changelog key. Create
 * makes the canvas, the text container and the close button, and SetChangelog then fills the
 * container. Start enters the window in the UI layer stack if a controller exists, and CloseWindow
 * relies on that same controller to take it off again.
 */
#include "game/UIWhatsNewWindow.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "interface/UILayersController.h"

namespace castra {

engine::GameObject* UIWhatsNewWindow::Create(engine::GameObject* parent) {
  using engine::ui::UIBuilder;
  engine::GameObject* root = UIBuilder::CreateCanvas("CanvasWhatsNew", 700, parent)->gameObject();
  auto* window = root->AddComponent<UIWhatsNewWindow>();
  window->textContainer = UIBuilder::CreateRect("TextContainer", root, {600, 400}, {0, 0});
  // Half the container's height of 400: the first line's y, from which the later ones step down.
  window->lastPositionY = 200;
  auto* close = UIBuilder::CreateButton("ButtonClose", root, {160, 60}, engine::Localization::Get("NORMAL/ok"));
  close->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, -250});
  close->onClick.AddListener(window, [window] { window->CloseWindow(); });
  return root;
}

void UIWhatsNewWindow::SetChangelog(const ChangelogData& data) {
  engine::ui::RectTransform* container = textContainer.get();
  // The empty check also keeps the line height below from dividing by zero.
  if (!container || data.whatsNewKeys.empty()) return;
  const engine::Vec2 size = container->size();
  // The lines share the height equally: four keys in 400 give 100 each, placed at y 200, 100, 0
  // and -100.
  const float lineHeight = size.y / static_cast<float>(data.whatsNewKeys.size());
  for (const std::string& key : data.whatsNewKeys) {
    auto* line = engine::ui::UIBuilder::CreateText("Line", container->gameObject(), engine::Localization::Get(key),
                                                   {size.x, lineHeight});
    line->rectTransform()->SetAnchoredPosition({line->rectTransform()->anchoredPosition().x, lastPositionY});
    lastPositionY -= lineHeight;
  }
}

void UIWhatsNewWindow::Start() {
  uiLayersController = LanternInjector::the().InjectInstance<UILayersController>();
  if (UILayersController* layers = uiLayersController.get()) layers->AddLayer(gameObject(), false);
}

void UIWhatsNewWindow::CloseWindow() {
  // Without a layers controller the window was never put on the stack, so it destroys itself.
  if (UILayersController* layers = uiLayersController.get())
    layers->CloseLastLayer(true);
  else
    world().Destroy(gameObject());
}

}  // namespace castra
