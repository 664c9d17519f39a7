/*
 * Offers the player two ways on after a failed sign-in and passes the choice to
 * LanternEngineGameServices. Create builds the canvas and wires both buttons to the component on
 * its root. Either button closes the window and then makes its one call on the service, so the
 * window answers once and a new one has to be created for another question.
 */
#include "services/UIGameServicesError.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "services/LanternEngineGameServices.h"

namespace castra {

void UIGameServicesError::Start() { services_ = LanternInjector::the().InjectInstance<LanternEngineGameServices>(); }

void UIGameServicesError::RetryConnection() {
  // Looked up again in case Start has not run yet or found nothing. If there is still no service,
  // the window just closes.
  if (!services_) services_ = LanternInjector::the().InjectInstance<LanternEngineGameServices>();
  CloseWindow();
  if (LanternEngineGameServices* s = services_.get()) s->RetryGameServicesConnection();
}

void UIGameServicesError::ContinueGame() {
  if (!services_) services_ = LanternInjector::the().InjectInstance<LanternEngineGameServices>();
  CloseWindow();
  if (LanternEngineGameServices* s = services_.get()) s->EndGameServicesConnection();
}

// The component sits on the canvas root, so destroying its own object takes the text and both
// buttons with it.
void UIGameServicesError::CloseWindow() { world().Destroy(gameObject()); }

engine::GameObject* UIGameServicesError::Create(engine::GameObject* parent) {
  using engine::ui::UIBuilder;
  engine::GameObject* root = UIBuilder::CreateCanvas("CanvasGPGError", 900, parent)->gameObject();
  auto* window = root->AddComponent<UIGameServicesError>();
  auto* text = UIBuilder::CreateText("Text", root, engine::Localization::Get("GAMESERVICES/error"), {500, 80});
  text->rectTransform()->SetAnchoredPosition({0, 60});
  auto* retry = UIBuilder::CreateButton("ButtonRetry", root, {180, 60}, engine::Localization::Get("GAMESERVICES/retry"));
  // The buttons are 180 wide with centres 220 apart (-110 and 110), which leaves a gap of 40
  // between them.
  retry->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({-110, -40});
  retry->onClick.AddListener(window, [window] { window->RetryConnection(); });
  auto* go = UIBuilder::CreateButton("ButtonContinue", root, {180, 60}, engine::Localization::Get("GAMESERVICES/continue"));
  go->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({110, -40});
  go->onClick.AddListener(window, [window] { window->ContinueGame(); });
  return root;
}

}  // namespace castra
