/*
 * Builds the language window and applies a choice as soon as its button is pressed. Create makes
 * the frame, scroll area and close button; Start notes the language in force, then adds the
 * language buttons and marks the current one. A press goes to TranslationsController and refreshes
 * the marking. Closing compares the current language with the one noted at the start and reloads
 * the active scene only if they differ.
 */
#include "state/UISelectLanguage.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/LanternInjector.h"
#include "state/IGameAnalytics.h"
#include "state/PlayerPrefsController.h"
#include "state/TranslationsController.h"

namespace castra {

namespace {
// Sends nothing once tutorial flag 26 is set, or when no analytics object is registered.
void SendTutorialStep(const char* event) {
  if (PlayerPrefsController::tutorialSteps[26]) return;
  if (auto* a = LanternInjector::the().InjectInstance<IGameAnalytics>()) a->SendUniqueAnalitic(event);
}
}  // namespace

engine::GameObject* UISelectLanguage::Create(engine::GameObject* parent) {
  using engine::ui::UIBuilder;
  engine::GameObject* root = UIBuilder::CreateCanvas("CanvasLanguage", 800, parent)->gameObject();
  auto* window = root->AddComponent<UISelectLanguage>();
  auto* scroll = UIBuilder::CreateScrollRect("Scroll", root, {420, 420}, {420, 420});
  window->scrollRect = scroll;
  window->scrollContent = scroll->content;
  auto* close = UIBuilder::CreateButton("ButtonClose", root, {60, 60}, engine::Localization::Get("NORMAL/close_x"));
  close->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({240, 240});
  close->onClick.AddListener(window, [window] { window->ButtonPressClose(); });
  return root;
}

void UISelectLanguage::Start() {
  SendTutorialStep("TutorialStep_1");
  translations_ = LanternInjector::the().InjectInstance<TranslationsController>();
  // Must come before BuildButtons, which scrolls to this language; ButtonPressClose later compares
  // against it.
  if (TranslationsController* t = translations_.get(); t && t->currentLanguage)
    initialLanguage = t->currentLanguage->languageKey;
  BuildButtons();
  UpdateFlags();
  if (hooks.addLayer) hooks.addLayer(gameObject());
}

void UISelectLanguage::BuildButtons() {
  TranslationsController* t = translations_.get();
  engine::ui::RectTransform* content = scrollContent.get();
  if (!t || !content || built_) return;
  // Set only after the controller and the content are known to exist, so a call that came too
  // early does not block a later one.
  built_ = true;
  const float step = buttonHeight + padding;
  const float height = heightPadding + step * static_cast<float>(t->languages.size());
  content->SetSizeDelta({content->sizeDelta().x, height});
  for (size_t i = 0; i < t->languages.size(); ++i) {
    GameLanguage* l = t->languages[i].get();
    if (!l) continue;
    auto* button = engine::ui::UIBuilder::CreateButton("Language_" + l->languageKey, content->gameObject(),
                                                       {380, buttonHeight}, l->flagLabel);
    auto* rect = button->GetComponent<engine::ui::RectTransform>();
    // Rows are placed by index in the full list, so a null entry leaves its slot empty and the
    // height computed above still fits.
    const float y = -(step * static_cast<float>(i) + offset);
    rect->SetAnchoredPosition({0, y});
    engine::ui::Text* text = button->gameObject()->GetComponentInChildren<engine::ui::Text>();
    if (text) text->font = l->languageWindowFont;
    // The listener captures its own copy of the key, so it does not depend on the language object
    // when pressed.
    const std::string key = l->languageKey;
    button->onClick.AddListener(this, [this, key] { ButtonPressLanguage(key); });
    buttons.push_back({button->gameObject(), rect, text, l});
    // Brings the starting language into view. With a step of 100, an offset of 50 and a height of
    // 1020, index 4 gives 1 - 450 / 1020, about 0.56; earlier rows give values nearer 1. The clamp
    // keeps the result a valid scroll position.
    if (key == initialLanguage && scrollRect)
      scrollRect->SetVerticalNormalizedPosition(std::clamp(1 - (step * static_cast<float>(i) + offset) / height, 0.0f, 1.0f));
  }
}

void UISelectLanguage::UpdateFlags() {
  TranslationsController* t = translations_.get();
  if (!t) return;
  // One selector is made on first use and then moved from button to button; if no factory is
  // registered for it, an empty object stands in.
  if (!selector) {
    selector = engine::Resources::HasFactory("UI/WindowTechs/SelectorLanguage")
                   ? engine::Resources::Instantiate("UI/WindowTechs/SelectorLanguage", gameObject())
                   : engine::CreateObject("SelectorLanguage", gameObject());
  }
  for (LanguageButton& b : buttons) {
    const bool current = b.language && t->currentLanguage && b.language.get() == t->currentLanguage.get();
    if (engine::ui::Text* text = b.text.get()) text->color = current ? colorTextSelected : colorTextNormal;
    if (current && selector && b.button) {
      selector->SetParent(b.button.get());
      selector->SetAsFirstSibling();
    }
  }
}

void UISelectLanguage::ButtonPressLanguage(const std::string& languageKey) {
  if (TranslationsController* t = translations_.get()) t->ChangeLanguageByKey(languageKey);
  if (hooks.clickSound) hooks.clickSound();
  UpdateFlags();
}

// Picking another language and then the first one again counts as no change: opened on "en", "fr"
// then "en" closes without a reload. The choice is saved before the scene is reloaded or the
// window closed.
void UISelectLanguage::ButtonPressClose() {
  if (hooks.clickSound) hooks.clickSound();
  TranslationsController* t = translations_.get();
  const std::string current = t && t->currentLanguage ? t->currentLanguage->languageKey : initialLanguage;
  engine::Prefs::SetString(TranslationsController::SELECTED_LANGUAGE, current);
  PlayerPrefsController::CheckpointSave();
  if (current != initialLanguage) {
    ChangedLanguage = true;
    world().scenes().LoadScene(world().scenes().activeSceneName());
  } else if (hooks.closeLayer) {
    hooks.closeLayer();
  } else {
    world().Destroy(gameObject());
  }
  // Runs after the window may have been closed, so it uses none of its members; keep it that way.
  SendTutorialStep("TutorialStep_2");
}

void UISelectLanguage::Update() {
  // The back key takes the same path as the close button, including the save and the possible
  // reload.
  if (engine::Input::GetBackKeyDown()) ButtonPressClose();
}

}  // namespace castra
