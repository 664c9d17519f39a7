/*
 * Rewrites a text element's string and font from the current language, on enabling and on each
 * language change between Awake and OnDestroy.
 */
#include "state/TranslationTextUI.h"

#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"

namespace castra {

void TranslationTextUI::Awake() {
  uiText = GetComponent<engine::ui::Text>();
  // Holds a Ref and not `this`, so a call that finds the component gone does nothing.
  listener_ = engine::Localization::AddLanguageChangedListener([self = engine::Ref<TranslationTextUI>(this)](const std::string&) {
    if (TranslationTextUI* t = self.get()) t->UpdateTranslation();
  });
}

void TranslationTextUI::OnDestroy() { engine::Localization::RemoveLanguageChangedListener(listener_); }

void TranslationTextUI::OnEnable() { UpdateTranslation(); }

void TranslationTextUI::UpdateTranslation() {
  engine::ui::Text* text = uiText.get();
  if (!text) return;
  // An empty label leaves the element's own text alone.
  if (translateText && !textLabel.empty()) text->text = textPrevious + engine::Localization::Get(textLabel) + textPost;
  if (translateFont && engine::Localization::Has(fontName)) text->font = engine::Localization::Get(fontName);
}

}  // namespace castra
