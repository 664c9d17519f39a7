/*
 * Routes typed text to the focused input field. Refresh picks the field; the typing calls do
 * nothing unless that field still has focus.
 */
#include "engine/ui/TextEntry.h"

#include "engine/World.h"

namespace engine::ui {

void TextEntry::Refresh(World& world) {
  InputField* current = editing_.get();
  for (InputField* f : world.FindObjectsOfType<InputField>())
    if (f->isFocused() && f != current) {
      // The old field reports its text before the new one takes over, so one field is edited at a
      // time.
      if (current && current->isFocused()) current->EndEdit();
      editing_ = f;
      return;
    }
}

InputField* TextEntry::Current() {
  InputField* f = editing_.get();
  return f && f->isFocused() ? f : nullptr;
}

void TextEntry::Type(const std::string& text) {
  if (InputField* f = Current()) f->SetText(f->text() + text);
}

void TextEntry::Backspace() {
  InputField* f = Current();
  if (!f || f->text().empty()) return;
  std::string t = f->text();
  // Steps back over UTF-8 continuation bytes to remove a whole character.
  size_t end = t.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
  t.erase(end);
  f->SetText(t);
}

void TextEntry::Enter() {
  if (InputField* f = Current()) f->EndEdit();
  editing_ = nullptr;
}

}  // namespace engine::ui
