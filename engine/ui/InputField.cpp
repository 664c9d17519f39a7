/*
 * Text passes through Set, which cuts it, stores it, updates the visible elements and then
 * notifies. Focus is a plain flag, raised by a click and dropped by EndEdit or disabling.
 */
#include "engine/ui/InputField.h"

namespace engine::ui {

namespace {
// Cuts to `limit` characters, never inside a UTF-8 sequence.
std::string Cut(const std::string& s, int limit) {
  if (limit <= 0) return s;
  int chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Counts bytes that start a character: with limit 2, "aéb" is cut at byte 3, before the b.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == limit) return s.substr(0, i);
      ++chars;
    }
  }
  return s;
}
}  // namespace

void InputField::Set(const std::string& t, bool notify) {
  std::string cut = Cut(t, characterLimit);
  // Compared after the cut, so typing into a full field sends no event.
  if (cut == text_) {
    Show();
    return;
  }
  text_ = std::move(cut);
  Show();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::Show() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::EndEdit() {
  focused_ = false;
  // Focus is dropped first, so a listener may activate the field again.
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) { ActivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Disabling drops focus without sending onEndEdit.
  focused_ = false;
}

}  // namespace engine::ui
