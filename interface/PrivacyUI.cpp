/*
 * Builds the consent window in one of two forms and carries out its buttons. Create wires each
 * button to a PrivacyUI method through AddButton; Start then looks up the services and claims a
 * layer, by which Update tells whether the back key is meant for this window. Accept, close and an
 * allowed back key end in ButtonClose, which gives the layer back and destroys the root; decline
 * and revoke end in the info panel. The service pointers are null until Start has run, so the
 * methods test them before use.
 */
#include "interface/PrivacyUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBuilder.h"
#include "framework/IAnalytics.h"
#include "framework/LanternInjector.h"
#include "interface/SfxUIController.h"
#include "interface/UILayersController.h"
#include "services/LanternEngine.h"
#include "services/LanternEnginePrivacy.h"

namespace castra {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::UIBuilder;
using L = engine::Localization;

// The listener holds a Ref, not the raw pointer, and looks the window up at press time, so a press
// after the window is gone does nothing. `op` picks the method, which lets one helper serve both
// windows.
Button* AddButton(GameObject* parent, const char* name, const char* key, Vec2 at, PrivacyUI* ui,
                  void (PrivacyUI::*op)()) {
  Button* b = UIBuilder::CreateButton(name, parent, {220, 60}, L::Get(key));
  b->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(at);
  engine::Ref<PrivacyUI> self(ui);
  b->onClick.AddListener(ui->gameObject(), [self, op] {
    if (PrivacyUI* p = self.get()) (p->*op)();
  });
  return b;
}

}  // namespace

GameObject* PrivacyUI::Create(GameObject* parent, bool post) {
  GameObject* root = UIBuilder::CreateCanvas(post ? kPostPath : kStartupPath, 950, parent)->gameObject();
  auto* blocker = UIBuilder::CreateStretched("Blocker", root);
  blocker->gameObject()->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0.6f};
  auto* box = UIBuilder::CreateImage("Window", root, {720, 420}, "UI/Dialog/box");
  GameObject* b = box->gameObject();
  auto* ui = root->AddComponent<PrivacyUI>();
  ui->startupWindow = !post;
  auto* text = UIBuilder::CreateText("Text", b, L::Get(post ? "PRIVACY/post_terms" : "PRIVACY/terms"), {640, 160});
  text->rectTransform()->SetAnchoredPosition({0, 90});
  ui->acceptText = text;
  if (post) {
    // Buttons are 220 wide and stand 240 apart, which leaves gaps of 20: with Accept in the middle
    // the row takes 3 x 220 + 2 x 20 = 700 of the window's 720.
    AddButton(b, "ButtonRevoke", "PRIVACY/revoke", {-240, -130}, ui, &PrivacyUI::ButtonRevoke);
    AddButton(b, "ButtonClose", "PRIVACY/close", {240, -130}, ui, &PrivacyUI::ButtonClose);
  } else {
    // This form gets no close button: ButtonClose does not check the consent itself, so one would
    // let the start-up window go unanswered.
    AddButton(b, "ButtonDoNotAccept", "PRIVACY/decline", {-240, -130}, ui, &PrivacyUI::ButtonDoNotAccept);
  }
  AddButton(b, "ButtonAccept", "PRIVACY/accept", {0, -130}, ui, &PrivacyUI::ButtonAccept);
  AddButton(b, "ButtonPolicy", "PRIVACY/policy", {0, -40}, ui, &PrivacyUI::ShowPrivacy);

  auto* info = UIBuilder::CreateImage("WindowInfo", root, {680, 380}, "UI/Dialog/box");
  GameObject* i = info->gameObject();
  UIBuilder::CreateText("Text", i, L::Get("PRIVACY/info"), {620, 180})->rectTransform()->SetAnchoredPosition({0, 70});
  AddButton(i, "ButtonCloseInfo", "PRIVACY/close", {0, -120}, ui, &PrivacyUI::ButtonCloseInfo);
  if (post) AddButton(i, "ButtonRevokeDefinitive", "PRIVACY/revoke_definitive", {0, -40}, ui,
                      &PrivacyUI::ButtonRevokeDefinitive);
  i->SetActive(false);
  ui->windowInfo = i;
  return root;
}

void PrivacyUI::Start() {
  LanternInjector& inj = LanternInjector::the();
  uiLayersController = inj.InjectInstance<UILayersController>();
  lanternEngine = inj.InjectInstance<LanternEngine>();
  lanternEnginePrivacy = inj.InjectInstance<LanternEnginePrivacy>();
  lanternEngineAnalitics = inj.InjectInstance<IAnalytics>();
  sfxUIController = inj.InjectInstance<SfxUIController>();
  if (UILayersController* stack = uiLayersController.get()) layer = stack->AddLayer(gameObject(), false);
}

void PrivacyUI::Update() {
  if (!engine::Input::GetBackKeyDown()) return;
  UILayersController* stack = uiLayersController.get();
  if (stack && !stack->BackKeyFor(layer)) return;  // another window is on top
  // A missing privacy service counts as not accepted, so the start-up window stays open.
  const bool accepted = lanternEnginePrivacy && lanternEnginePrivacy->savedAceptance();
  if (startupWindow && !accepted) {
    // Closing it would leave the start-up waiting for an Accept that can no longer come.
    ShowInfo();
    return;
  }
  // Without a layer stack the back key leaves the window open.
  if (stack) ButtonClose();
}

void PrivacyUI::Click() {
  if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(SfxUI::ClickDefault);
}

void PrivacyUI::ShowInfo() {
  if (GameObject* i = windowInfo.get()) i->SetActive(true);
}

void PrivacyUI::ButtonClose() {
  if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(SfxUI::ClickClose);
  // The layer is handed back before the object goes. The component sits on the canvas root, so
  // destroying its object takes both panels with it.
  if (UILayersController* stack = uiLayersController.get()) stack->CloseOwnLayer(layer);
  world().Destroy(gameObject());
}

void PrivacyUI::ButtonAccept() {
  Click();
  if (LanternEnginePrivacy* p = lanternEnginePrivacy.get()) p->ChangeAcceptance(true);
  // Before the start-up this lets it go on; after it, it only retries the sign-in.
  if (LanternEngine* e = lanternEngine.get()) e->TryGameServicesConnection(true);
  if (lanternEngineAnalitics) lanternEngineAnalitics->SendNamedAnalitic("Accepted_GDPR");
  ButtonClose();
}

void PrivacyUI::ButtonDoNotAccept() {
  Click();
  ShowInfo();
}

void PrivacyUI::ButtonRevoke() {
  Click();
  ShowInfo();
}

void PrivacyUI::ButtonCloseInfo() {
  Click();
  if (GameObject* i = windowInfo.get()) i->SetActive(false);
}

void PrivacyUI::ShowPrivacy() {
  Click();
  if (LanternEnginePrivacy* p = lanternEnginePrivacy.get()) p->ShowPrivacyPolicy();
}

// Create puts the button for this only on the info panel of the post window, so a revoke takes two
// presses: ButtonRevoke, which changes nothing stored, then this one.
void PrivacyUI::ButtonRevokeDefinitive() {
  Click();
  if (LanternEnginePrivacy* p = lanternEnginePrivacy.get()) p->ChangeAcceptance(false);
  engine::Log::Info("PRIVACY - the consent is revoked; the game quits");
  world().Quit();
}

}  // namespace castra
