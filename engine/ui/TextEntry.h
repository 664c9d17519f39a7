#pragma once
// Typing on the desktop: the keyboard goes to the input field last focused (by a click).
// A newly focused field ends the edit of the one before, so only one takes the keys.
// Backspace takes one character off (a whole UTF-8 sequence), Enter ends the edit.
#include <string>

#include "engine/Object.h"
#include "engine/ui/InputField.h"

namespace engine {
class World;
}

namespace engine::ui {

class TextEntry {
 public:
  // Looks for a newly focused field; call after a frame in which the pointer clicked.
  void Refresh(World& world);
  void Type(const std::string& text);
  void Backspace();
  void Enter();
  InputField* editing() const { return editing_.get(); }

 private:
  InputField* Current();
  Ref<InputField> editing_;
};

}  // namespace engine::ui
