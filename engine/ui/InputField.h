#pragma once
// A one-line text entry. The desktop backend (or a test) types into it with SetText and
// ends the edit with EndEdit, which sends onEndEdit. Text beyond `characterLimit` (0: no
// limit) is cut. The text element shows the text, or the placeholder while it is empty.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  // Focus comes from a click (or here); EndEdit drops it and reports the text.
  void ActivateInputField();
  void EndEdit();
  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Set(const std::string& t, bool notify);
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
